// The quote editor's small dialogs opened from the editor: numbering start, logo, vehicle data.

#include "Fixture.h"

#include "common/IniFile.h"
#include "quote_documents/DatiVeicolo_PB.h"
#include "quote_documents/Logo.h"
#include "quote_documents/Numerazione_PB.h"

using namespace preventivi_test;
using platform::MsgKind;

// Fixture for the editor's small dialogs; ini() reads a key of the "Numerazione Preventivi Brevi"
// section in the test folder's Numerazione.ini, with "<assente>" passed as the default value so
// that a missing key reads differently from an empty one.
class DialoghiPreventivoTest : public EditorTest {
protected:
    QString ini(const QString& chiave = QStringLiteral("Inizio")) const
    {
        return IniFile(path(QStringLiteral("Numerazione.ini")))
            .ReadString(QStringLiteral("Numerazione Preventivi Brevi"), chiave, QStringLiteral("<assente>"));
    }
};

TEST_F(DialoghiPreventivoTest, VehicleDataGoesToTheEditorAndThroughSaveAndLoad)
{
    compila();
    // The blanks around the plate are there so that the dialog's pre-filled "AB123CD" shows the
    // editor text being trimmed on the way in.
    e->memTarga->setText(QStringLiteral(" AB123CD "));
    // Pre-filled trimmed from the editor; Enter goes round the six fields.
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmDatiVeicolo_PB*>(f);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->caption(), QStringLiteral(" Dati veicolo"));
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("preventivi_pb"));
        EXPECT_EQ(QApplication::focusWidget(), d->txtVeicolo);
        EXPECT_EQ(d->txtVeicolo->selectedText(), QStringLiteral("Autovettura"));
        const QList<TEdit*> catena = {d->txtVeicolo, d->txtMarca, d->txtColore,
                                      d->txtImmatricolazione, d->txtAlimentazione, d->txtTarga};
        const QStringList attesi = {QStringLiteral("Autovettura"), QStringLiteral("Fiat Panda 1.2"),
                                    QStringLiteral("ZFA31200000123456"), QStringLiteral("03/04/2015"),
                                    QStringLiteral("Benzina"), QStringLiteral("AB123CD")};
        // Enter moves the focus along the chain and wraps at the end: at i = 5, txtTarga hands the
        // focus to catena[0], txtVeicolo. Each field arrives with its whole text selected, and its
        // focus frame shows only while it holds the focus.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(catena[i]->text(), attesi[i]);
            EXPECT_TRUE(catena[i]->focusFrame->isVisible());
            tst::key(catena[i], Qt::Key_Return);
            EXPECT_FALSE(catena[i]->focusFrame->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), catena[(i + 1) % 6]);
            EXPECT_EQ(catena[(i + 1) % 6]->selectedText(), attesi[(i + 1) % 6]);
        }
        tst::focus(d->txtTarga);
        // Tab from the last field leaves the chain for Applica, unlike Enter, which wraps to the
        // first field.
        tst::key(d->txtTarga, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d->btnApplica);
        // The plate in capitals while typing, blanks and accented letters kept.
        d->txtTarga->clear();
        // Only the plate is uppercased while typing; the later checks show that Applica trims both
        // fields ("AB 12CDè " gives "AB 12CDè", "  gpl " gives "gpl") and keeps the case of the
        // others.
        tst::type(d->txtTarga, QStringLiteral("ab 12cdè "));
        EXPECT_EQ(d->txtTarga->text(), QStringLiteral("AB 12CDè "));
        d->txtAlimentazione->clear();
        tst::type(d->txtAlimentazione, QStringLiteral("  gpl "));
        tst::shot(d, QStringLiteral("dati_veicolo"));
        tst::click(d->btnApplica);
    });
    tst::click(e->cmdDatiComputer);
    EXPECT_EQ(e->memTarga->text(), QStringLiteral("AB 12CDè"));
    EXPECT_EQ(e->memAlimentazione->text(), QStringLiteral("gpl"));
    // The vehicle type was not edited, so it keeps the pre-filled value.
    EXPECT_EQ(e->memVeicolo->text(), QStringLiteral("Autovettura"));

    // Annulla leaves the labels as they are.
    env.drive([](TForm* f) {
        auto* d = qobject_cast<TfrmDatiVeicolo_PB*>(f);
        // Annulla drops this change, so the label keeps "Fiat Panda 1.2".
        d->txtMarca->setText(QStringLiteral("Lancia Ypsilon"));
        tst::click(d->btnAnnulla);
    });
    tst::click(e->cmdDatiComputer);
    EXPECT_EQ(e->memMarca->text(), QStringLiteral("Fiat Panda 1.2"));

    // Saved with the quote, back with it.
    tst::click(e->cmdSalva);
    // The save must raise exactly one message, and it must be informational; the failure text
    // shows the message when it is not.
    ASSERT_EQ(env.messages.size(), 1u);
    ASSERT_EQ(env.messages[0].kind, MsgKind::Information) << env.lastMessage().toStdString();
    // Nuovo empties the plate and Ultimo brings it back, so the vehicle data must have travelled
    // through the stored quote rather than staying in the labels.
    tst::click(e->cmdNuovo);
    EXPECT_TRUE(e->memTarga->text().isEmpty());
    tst::click(e->cmdUltimo);
    EXPECT_EQ(e->memTarga->text(), QStringLiteral("AB 12CDè"));
    EXPECT_EQ(e->memAlimentazione->text(), QStringLiteral("gpl"));
    EXPECT_EQ(e->memColore->text(), QStringLiteral("ZFA31200000123456"));

    // Emptied in the dialog, emptied in the editor.
    env.drive([](TForm* f) {
        auto* d = qobject_cast<TfrmDatiVeicolo_PB*>(f);
        // All six fields are cleared, including the plate, to check that empty values are written
        // to the labels rather than skipped.
        for (TEdit* t : {d->txtVeicolo, d->txtMarca, d->txtColore, d->txtImmatricolazione,
                         d->txtAlimentazione, d->txtTarga})
            t->clear();
        tst::click(d->btnApplica);
    });
    tst::click(e->cmdDatiComputer);
    for (TLabel* l : {e->memVeicolo, e->memMarca, e->memColore, e->memImmatricolazione,
                      e->memAlimentazione, e->memTarga})
        EXPECT_TRUE(l->text().isEmpty());
}

// With a start of 150 and two quotes already saved, Nuovo proposes 150 + 2 = 152.
TEST_F(DialoghiPreventivoTest, NumberingStartSetFromTheEditorFeedsNew)
{
    // Two quotes stored already: New proposes the start plus two.
    for (int i = 0; i < 2; ++i) {
        tst::click(e->cmdNuovo);
        compila();
        tst::click(e->cmdSalva);
    }
    env.drive([](TForm* f) {
        auto* d = qobject_cast<TfrmNumerazione_PB*>(f);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->caption(), QStringLiteral(" Impostazione inizio numerazione preventivi"));
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("preventivi_pb"));
        // The dialog is parented to the quote editor's window.
        EXPECT_EQ(d->parentWidget(), frmPreventiviBrevi);
        d->txtInizio->setText(QStringLiteral("150"));
        tst::click(d->btnApplica);
    });
    tst::click(e->cmdNumerazione);
    tst::click(e->cmdNuovo);
    EXPECT_EQ(e->txtNumFatt->text(), QStringLiteral("152"));
    // The start is also persisted as "150" in Numerazione.ini.
    EXPECT_EQ(IniFile(path(QStringLiteral("Numerazione.ini")))
                  .ReadString(QStringLiteral("Numerazione Preventivi Brevi"), QStringLiteral("Inizio"), QString()),
              QStringLiteral("150"));
    // The logo dialog opens over the editor and leaves it as it was.
    env.drive([](TForm* f) {
        ASSERT_TRUE(qobject_cast<TfrmLogo*>(f));
        EXPECT_EQ(f->parentWidget(), frmPreventiviBrevi);
    });
    tst::click(e->btnLogo);
    // modalShown records the class name of each form shown modally, so its last entry is the logo
    // dialog, and the proposed number survives it.
    EXPECT_EQ(env.modalShown.back(), QStringLiteral("TfrmLogo"));
    EXPECT_EQ(e->txtNumFatt->text(), QStringLiteral("152"));
}
