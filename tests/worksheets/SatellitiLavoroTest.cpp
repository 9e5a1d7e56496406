// What the work-sheet editor opens: the customer picker, the attachments, the
// numbering start, help and the fiscal-code check; which launchers close the
// line-items panel first; and how the window looks at the two screen sizes.

#include "Fixture.h"

#include "registers/TrovaClienti.h"
#include "shell/AllegaCartella.h"
#include "shell/CodFisc.h"
#include "shell/Guida.h"
#include "shell/PartitaIVA.h"
#include "worksheet_documents/NumerazioneDoc.h"

#include <QFontMetrics>

using namespace lavoro_test;

namespace {

TEST_F(LavoroTest, TheCustomerPickerFillsTheSheetsCustomerAndVehicle)
{
    // Accented names check that the text passes through Clienti.pro and the picker unchanged, and
    // Note checks that not every field is copied.
    TSchedaCliente c;
    c.imposta(QStringLiteral("Cognome"), QStringLiteral("Perù"));
    c.imposta(QStringLiteral("Nome"), QStringLiteral("Nicolò"));
    c.imposta(QStringLiteral("IndirizzoRes"), QStringLiteral("Via Garibaldi 12"));
    c.imposta(QStringLiteral("ComuneRes"), QStringLiteral("Forlì"));
    c.imposta(QStringLiteral("Recapito"), QStringLiteral("333 1234567"));
    c.imposta(QStringLiteral("CodFisc"), QStringLiteral("PRUNCL80A01D704X"));
    c.imposta(QStringLiteral("Veicolo"), QStringLiteral("Autovettura"));
    c.imposta(QStringLiteral("Marca"), QStringLiteral("Citroën C3"));
    c.imposta(QStringLiteral("Colore"), QStringLiteral("VF7SXHMZ6KT123456"));
    c.imposta(QStringLiteral("Immatricolazione"), QStringLiteral("03/05/2019"));
    c.imposta(QStringLiteral("Alimentazione"), QStringLiteral("Benzina"));
    c.imposta(QStringLiteral("Targa"), QStringLiteral("FG123AB"));
    c.imposta(QStringLiteral("Note"), QStringLiteral("non va nella scheda"));
    writeFile(QStringLiteral("Clienti.pro"), c.dati());

    // The line-items panel is opened first so the test can see that the picker's launcher closes
    // it.
    tst::click(l->btnDettagli);
    bool pannelloChiuso = false;
    // The handler runs while the picker is open, so pannelloChiuso records the panel's state at
    // that moment, not after the dialog ends.
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaClienti*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("lavoro"));
        pannelloChiuso = l->panDettagli->isHidden();
        tst::click(d->btnCerca);
        ASSERT_EQ(d->lstRecords->count(), 1);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    tst::click(l->cmdImporta);
    EXPECT_TRUE(pannelloChiuso);
    // Cognome and Nome are joined by one space, and IndirizzoRes and ComuneRes are joined the same
    // way.
    EXPECT_EQ(l->txtCliente->text(), QStringLiteral("Perù Nicolò"));
    EXPECT_EQ(l->txtIndirizzoRes->text(), QStringLiteral("Via Garibaldi 12 Forlì"));
    EXPECT_EQ(l->txtRecapito->text(), QStringLiteral("333 1234567"));
    EXPECT_EQ(l->txtCodFisc->text(), QStringLiteral("PRUNCL80A01D704X"));
    EXPECT_EQ(l->txtVeicolo->text(), QStringLiteral("Autovettura"));
    EXPECT_EQ(l->txtMarca->text(), QStringLiteral("Citroën C3"));
    EXPECT_EQ(l->txtColore->text(), QStringLiteral("VF7SXHMZ6KT123456"));
    EXPECT_EQ(l->txtImmatricolazione->text(), QStringLiteral("03/05/2019"));
    EXPECT_EQ(l->txtAlimentazione->text(), QStringLiteral("Benzina"));
    EXPECT_EQ(l->txtTarga->text(), QStringLiteral("FG123AB"));
    EXPECT_TRUE(l->txtAnnotazioni->text().isEmpty());
    EXPECT_TRUE(l->lblPosizione->text().isEmpty()); // nothing is saved
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("2024.lav"))));
}

TEST_F(LavoroTest, TheAttachmentsDialogWorksOnTheSheet)
{
    // Row 02 is preset on the sheet to check that the dialog loads the sheet's values and that row
    // 02 survives when only row 01 is edited.
    l->lblFile02->setText(QStringLiteral("preventivo.pdf"));
    l->lblDesc02->setText(QStringLiteral("Preventivo firmato"));
    tst::click(l->btnDettagli);
    bool pannelloAperto = false;
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmAllegaCartella*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("lavoro"));
        EXPECT_EQ(d->txtFile02->text(), QStringLiteral("preventivo.pdf"));
        EXPECT_EQ(d->txtDesc02->text(), QStringLiteral("Preventivo firmato"));
        // Unlike the customer picker, the attachments launcher leaves the panel open.
        pannelloAperto = l->panDettagli->isVisible();
        d->txtFile01->setText(QStringLiteral("foto_danno.jpg"));
        d->txtDesc01->setText(QStringLiteral("Foto del paraurti"));
        tst::click(d->btnApplica);
    });
    tst::click(l->cmdAllega);
    EXPECT_TRUE(pannelloAperto);
    EXPECT_TRUE(l->panDettagli->isVisible());
    EXPECT_EQ(l->lblFile01->text(), QStringLiteral("foto_danno.jpg"));
    EXPECT_EQ(l->lblDesc01->text(), QStringLiteral("Foto del paraurti"));
    EXPECT_EQ(l->lblFile02->text(), QStringLiteral("preventivo.pdf"));

    // After obbligatori(), saving writes both attachment rows into the archive's first record.
    obbligatori();
    tst::click(l->cmdSalva);
    EXPECT_EQ(campo(archivio(), 1, QStringLiteral("File01")), QStringLiteral("foto_danno.jpg"));
    EXPECT_EQ(campo(archivio(), 1, QStringLiteral("Desc02")), QStringLiteral("Preventivo firmato"));
    // New clears the attachments.
    tst::click(l->cmdNuovo);
    EXPECT_TRUE(l->lblFile01->text().isEmpty());
    EXPECT_TRUE(l->lblDesc02->text().isEmpty());
}

TEST_F(LavoroTest, NumberingHelpAndFiscalCodeDialogs)
{
    tst::click(l->btnDettagli);
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmNumerazioneDoc*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Impostazione inizio numerazione Schede di Lavoro"));
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("lavoro"));
        // The numbering dialog closes the panel before it appears, unlike help and attachments.
        EXPECT_TRUE(l->panDettagli->isHidden());
        d->txtInizio->setText(QStringLiteral("250"));
        tst::click(d->btnApplica);
    });
    tst::click(l->cmdNumerazione);
    schede(3);
    tst::click(l->cmdNuovo);
    // With start 250, after schede(3) New proposes 253, while lblInizio keeps showing the start
    // 250.
    EXPECT_EQ(l->txtNumScheda->text(), QStringLiteral("253"));
    EXPECT_EQ(l->lblInizio->text(), QStringLiteral("250"));

    tst::click(l->btnDettagli);
    env.drive([&](TForm* f) {
        auto* g = qobject_cast<TfrmGuida*>(f);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->lblTitolo->text(), QStringLiteral("Emissione Schede di Lavoro."));
        EXPECT_TRUE(l->panDettagli->isVisible());
        // The text reads from its start, nothing selected, even when it has the focus.
        g->txtGuida->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(g->txtGuida->textCursor().selectedText().isEmpty());
        EXPECT_EQ(g->txtGuida->textCursor().position(), 0);
    });
    tst::click(l->cmdGuida);

    // The check opens as VAT number for digits only, as fiscal code otherwise.
    struct Caso {
        QString testo;
        bool partitaIva;
    };
    for (const Caso& c : {Caso{QString(), false}, Caso{QStringLiteral("12345678901"), true},
                          Caso{QStringLiteral("RSSMRA80A01H501U"), false}}) {
        l->txtCodFisc->setText(c.testo);
        QString ricevuto;
        bool comePartitaIva = false;
        // The handler only reads the dialog and presses nothing, so txtCodFisc is expected
        // unchanged afterwards.
        env.drive([&](TForm* f) {
            if (auto* p = qobject_cast<TfrmPartitaIva*>(f)) {
                comePartitaIva = true;
                ricevuto = p->txtPartitaIva->text();
            } else if (auto* cf = qobject_cast<TfrmCodFisc*>(f)) {
                ricevuto = cf->txtCodFisc->text();
            }
        });
        tst::click(l->btnCodFisc);
        EXPECT_EQ(comePartitaIva, c.partitaIva) << c.testo.toStdString();
        EXPECT_EQ(ricevuto, c.testo);
        EXPECT_EQ(l->txtCodFisc->text(), c.testo);
    }
    EXPECT_TRUE(l->panDettagli->isVisible());
}

TEST_F(LavoroTest, LaunchersOfTheSheetsDocumentsCloseTheLineItemsFirst)
{
    // Each of these launchers must close the panel, and the typed 7 becoming 7,00 shows the price
    // field's leave rule ran before it closed.
    for (TImage* b : {l->cmdTrova, l->cmdAnteprima, l->cmdStampa, l->cmdPDF, l->cmdRiconsegnati, l->cmdEsporta}) {
        tst::click(l->btnDettagli);
        // The price is typed again each round, since the field is cleared at the end of the
        // previous one.
        tst::type(l->txtPrezzo04, QStringLiteral("7"));
        tst::click(b);
        EXPECT_TRUE(l->panDettagli->isHidden());
        EXPECT_EQ(l->txtPrezzo04->text(), QStringLiteral("7,00")); // left, so its rule ran
        l->txtPrezzo04->clear();
    }
    // The detailed print and the import pictures leave the panel open.
    tst::click(l->btnDettagli);
    tst::type(l->txtQuant02, QStringLiteral("2"));
    // btnStampa also formats the quantity, "2" to "2,00", yet keeps the panel open, and impMag03
    // does too.
    tst::click(l->btnStampa);
    EXPECT_EQ(l->txtQuant02->text(), QStringLiteral("2,00"));
    tst::click(l->impMag03);
    EXPECT_TRUE(l->panDettagli->isVisible());
    // Opening the panel again starts from the first quantity; closing keeps the rows.
    tst::click(l->btnChiudi);
    tst::click(l->btnDettagli);
    // Reopening puts the focus on the first quantity, while txtQuant02 still holds "2,00" from
    // before closing.
    EXPECT_EQ(focus(), l->txtQuant01);
    EXPECT_EQ(l->txtQuant02->text(), QStringLiteral("2,00"));
}

// Nothing of the window's content is cut off or lies over another control.
void controllaAspetto(QWidget* radice, const std::string& dove)
{
    const QList<QWidget*> tutti = radice->findChildren<QWidget*>();
    for (QWidget* w : tutti) {
        // Hidden widgets and TRectangle widgets are skipped for the containment and text-width
        // checks.
        if (!w->isVisibleTo(radice) || !w->parentWidget() || qobject_cast<TRectangle*>(w))
            continue;
        if (w->parentWidget()->inherits("QComboBox"))
            continue; // the combo's own parts
        // geometry() is in the parent's coordinates, so it is compared with the parent's rect(),
        // which starts at 0,0.
        const QRect dentro = w->parentWidget()->rect();
        EXPECT_TRUE(dentro.contains(w->geometry())) << dove << ": " << w->metaObject()->className() << " "
                                                    << w->parentWidget()->metaObject()->className();
        // Only single-line labels with text are measured: the text's pixel width must fit the
        // label's contents rect.
        if (auto* lbl = qobject_cast<QLabel*>(w); lbl && !lbl->wordWrap() && !lbl->text().isEmpty()
                                                  && !qobject_cast<TImage*>(w)) {
            const int larghezza = QFontMetrics(lbl->font()).horizontalAdvance(lbl->text());
            EXPECT_LE(larghezza, lbl->contentsRect().width()) << dove << ": " << lbl->text().toStdString();
        }
        if (auto* chk = qobject_cast<QCheckBox*>(w); chk && !chk->text().isEmpty()) {
            EXPECT_LE(chk->sizeHint().width(), chk->width()) << dove << ": " << chk->text().toStdString();
        }
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            // Buttons get 8 pixels of slack below their size hint before counting as cut off.
            EXPECT_LE(b->sizeHint().width(), b->width() + 8) << dove << ": " << b->text().toStdString();
        }
    }
    // Fields, boxes, buttons and pictures of one surface never overlap.
    auto attivo = [radice](QWidget* w) {
        if (!w->isVisibleTo(radice) || (w->parentWidget() && w->parentWidget()->inherits("QComboBox")))
            return false;
        return w->inherits("QLineEdit") || w->inherits("QComboBox") || w->inherits("QAbstractButton")
            || qobject_cast<TImage*>(w) != nullptr || qobject_cast<TPanel*>(w) != nullptr
            || qobject_cast<TGroupBox*>(w) != nullptr;
    };
    for (QWidget* a : tutti) {
        if (!attivo(a))
            continue;
        for (QWidget* b : tutti)
            if (a < b && b->parentWidget() == a->parentWidget() && attivo(b)) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << dove << ": " << a->metaObject()->className() << " over " << b->metaObject()->className();
            }
    }
}

TEST_F(LavoroTest, TheWindowAtBothScreenSizesWithAndWithoutTheLineItems)
{
    // Two widths at the same height, each checked once with the line-items panel closed and once
    // with it open.
    for (const QSize dimensione : {QSize(1366, 700), QSize(1024, 700)}) {
        const QString n = QString::number(dimensione.width());
        l->showNormal();
        l->resize(dimensione);
        // Pending events are processed so the new size and the resulting layout are in place
        // before anything is measured.
        QApplication::processEvents();
        EXPECT_GE(l->panContainer->x(), 0);
        // The content must start inside the window, end above panInfo and not pass the window's
        // right edge.
        EXPECT_LE(l->panContainer->geometry().bottom(), l->panInfo->y());
        EXPECT_LE(l->panContainer->geometry().right(), l->width());
        controllaAspetto(l->panContainer, "scheda " + n.toStdString());
        tst::shot(l, QStringLiteral("lavoro_%1").arg(n));
        tst::click(l->btnDettagli);
        controllaAspetto(l->panContainer, "dettagli " + n.toStdString());
        tst::shot(l, QStringLiteral("lavoro_dettagli_%1").arg(n));
        tst::click(l->btnChiudi);
    }
}

} // namespace
