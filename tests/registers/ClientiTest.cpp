/*
 * Drives the customer editor window through simulated clicks, typing, drops and X11 input, and
 * checks what reaches the archive file Clienti.pro, the message boxes, the opened links and the
 * printed or exported files. The fixture writes sample records straight into the archive with
 * scrivi, then opens the editor; most tests therefore seed first and call apriEditor second.
 * Dialogs are exercised through env.drive: the callback is registered before the click that opens
 * the dialog, and acts on that dialog before the click returns. env.messages, env.opened and
 * env.printedFiles collect what the program showed or opened, and tests clear them wherever only
 * later entries matter. The archive fault hook and the lock wait bound are process-wide, so any
 * test that changes them puts them back before moving on.
 */
#include "support/Harness.h"
#include "support/Fuoco.h"
#include "support/UtenteX11.h"

#include "common/Archivio.h"
#include "common/Cp1252.h"
#include "common/Schede.h"
#include "platform/Controls.h"
#include "registers/Clienti.h"
#include "registers/ExpClienti.h"
#include "registers/Ricontatta.h"
#include "registers/TrovaClienti.h"
#include "shell/AllegaCartella.h"
#include "app/Avvio.h"
#include "shell/Guida.h"
#include "shell/Iban.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <functional>

using platform::MsgKind;

// Lets googletest print a QString in a failure message as quoted text rather than as raw bytes.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Expected texts of the information boxes. The tests show kInserita after a save that appends a
// record, and kModificata after a save that overwrites the record already loaded.
const QString kVuoto = QStringLiteral("L'archivio non contiene nessuna scheda.");
const QString kInserita = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kModificata =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

// Field values that scrivi copies into one archive record. The tests fill it positionally, so the
// member order is part of its use: cognome, nome, recapito, marca, targa, note, ricontatta,
// questioni, comune, ditta. ricontatta is stored as text: "Sì" puts the customer on the recontact
// list, while "No" and " " keep them off it.
struct Cliente {
    QString cognome = {}, nome = {}, recapito = {}, marca = {}, targa = {}, note = {};
    QString ricontatta = QStringLiteral("No");
    QString questioni = {};
    QString comune = {};
    QString ditta = {};
};

// Fixture for the customer editor; frmClienti and env come from AppTest.
class ClientiTest : public AppTest {
protected:
    // The base setup opens the editor maximised, which is checked here. The window is then set to
    // a normal 1015x712 window so that every test starts from the same size.
    void SetUp() override
    {
        AppTest::SetUp();
        EXPECT_TRUE(frmClienti->windowState() & Qt::WindowMaximized);
        frmClienti->setWindowState(Qt::WindowNoState);
        frmClienti->resize(1015, 712);
    }

    // Appends the given customers after the records already stored. It counts the existing records
    // first and writes each one at ++n, so on an empty archive the first customer becomes record
    // 1. TSchedaCliente fields not listed here keep their defaults. Because this is a void
    // function, a failed ASSERT ends only this helper; the calling test then goes on and fails on
    // its own checks.
    void scrivi(const std::vector<Cliente>& clienti)
    {
        Archivio a;
        ASSERT_TRUE(a.Apri(path("Clienti.pro"), TSchedaCliente::Dimensione));
        qint64 n = 0;
        ASSERT_TRUE(a.Conta(&n));
        for (const Cliente& c : clienti) {
            TSchedaCliente s;
            s.imposta("Cognome", c.cognome);
            s.imposta("Nome", c.nome);
            s.imposta("Recapito", c.recapito);
            s.imposta("Marca", c.marca);
            s.imposta("Targa", c.targa);
            s.imposta("Note", c.note);
            s.imposta("Questioni", c.questioni);
            s.imposta("ComuneRes", c.comune);
            s.imposta("Ditta", c.ditta);
            s.imposta("Ricontatta", c.ricontatta);
            ASSERT_TRUE(a.Scrivi(++n, s));
        }
        ASSERT_TRUE(a.Chiudi());
    }

    // Reads record n on a fresh Archivio. It uses EXPECT rather than ASSERT because googletest's
    // ASSERT macros can only be used in functions returning void. On failure it returns whatever s
    // holds at that point.
    TSchedaCliente leggi(qint64 n)
    {
        TSchedaCliente s;
        Archivio a;
        EXPECT_TRUE(a.Apri(path("Clienti.pro"), TSchedaCliente::Dimensione));
        EXPECT_TRUE(a.Leggi(n, &s));
        a.Chiudi();
        return s;
    }

    // Counts records from the file size. For example, 3 records take 3 * Dimensione bytes and give
    // 3. A trailing partial record is dropped by the integer division, and a missing file has size
    // 0, which gives 0.
    qint64 conta() const { return QFileInfo(path("Clienti.pro")).size() / TSchedaCliente::Dimensione; }

    // Activates the window as well as showing it, so that focus checks see a real focus widget.
    void apriEditor()
    {
        frmClienti->Show();
        tst::activate(frmClienti);
    }

    // Records 1 to 3 in this order: Rossi, with no recontact flag; Bianchi, flagged "Sì" with an
    // open question and Roma; Rossetti, with Bolzano and a company name. Tests rely on these
    // record numbers and on Bianchi being the only flagged one.
    std::vector<Cliente> esempio()
    {
        return {
            {"Rossi", "Mario", "333 1234567", "Fiat Panda", "AB123CD", "cliente storico"},
            {"Bianchi", "Lucia", "06 555111", "Lancia Ypsilon", "EF456GH", "pagamento a 30 giorni", "Sì",
             "richiamare per tagliando", "Roma"},
            {"Rossetti", "Giovanni", "0471 99887", "Fiat Tipo", "ZZ999ZZ", "", "No", "", "Bolzano", "Officina Rossetti"},
        };
    }
};

TEST_F(ClientiTest, NewCardSaveChecksAppendThenOverwrite)
{
    apriEditor();
    EXPECT_TRUE(frmClienti->lblPosizione->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtCognome);

    // A surname of blanks only is missing; then the first name is.
    tst::type(frmClienti->txtCognome, QStringLiteral("   "));
    // A surname made only of blanks counts as missing.
    tst::click(frmClienti->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del cliente."));
    EXPECT_EQ(env.messages.back().kind, MsgKind::Warning);
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtCognome);
    frmClienti->txtCognome->clear();
    // Blanks around the surname are trimmed before storing, as leggi(1) shows below.
    tst::type(frmClienti->txtCognome, QStringLiteral("  D'Alessandro  "));
    tst::click(frmClienti->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il nome del cliente."));
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtNome);
    // Neither warning wrote anything. The file may or may not exist yet; only a stored record
    // would fail this check.
    EXPECT_FALSE(QFile::exists(path("Clienti.pro")) && conta() > 0);

    tst::type(frmClienti->txtNome, QStringLiteral("Niccolò")); // the filter keeps accents out
    EXPECT_EQ(frmClienti->txtNome->text(), QStringLiteral("Niccol"));
    tst::click(frmClienti->cmdSalva);
    EXPECT_EQ(env.lastMessage(), kInserita);
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("1"));
    // The first save appends: record 1 of an empty archive, also shown in lblPosizione.
    ASSERT_EQ(conta(), 1);
    TSchedaCliente s = leggi(1);
    EXPECT_EQ(s.testo("Cognome"), QStringLiteral("D'Alessandro"));
    EXPECT_EQ(s.testo("Nome"), QStringLiteral("Niccol"));
    EXPECT_EQ(s.testo("Ricontatta"), QStringLiteral("No"));

    // The stored card is overwritten in place.
    frmClienti->chkRicontatta->setChecked(true);
    // lblPosizione still reads 1, so this save takes the overwrite path and the record count stays
    // at one.
    tst::type(frmClienti->txtNote, QStringLiteral("nota"));
    tst::click(frmClienti->cmdSalva);
    EXPECT_EQ(env.lastMessage(), kModificata);
    ASSERT_EQ(conta(), 1);
    s = leggi(1);
    // The checked box is stored as the text "Sì", just as an unchecked one was stored as "No".
    EXPECT_EQ(s.testo("Ricontatta"), QStringLiteral("Sì"));
    EXPECT_EQ(s.testo("Note"), QStringLiteral("nota"));

    // New empties the card; the next save appends.
    tst::click(frmClienti->cmdNuovo);
    EXPECT_TRUE(frmClienti->txtCognome->text().isEmpty());
    EXPECT_TRUE(frmClienti->lblPosizione->text().isEmpty());
    EXPECT_FALSE(frmClienti->chkRicontatta->isChecked());
    tst::type(frmClienti->txtCognome, QStringLiteral("Verdi"));
    tst::type(frmClienti->txtNome, QStringLiteral("Anna"));
    tst::click(frmClienti->cmdSalva);
    // With record 1 present, the save after New appends as record 2.
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("2"));
    EXPECT_EQ(conta(), 2);
}

TEST_F(ClientiTest, DuplicateOnlyAStoredCardAndSaveAppendsACopy)
{
    scrivi(esempio());
    apriEditor();
    // Nothing is loaded yet, so duplication is refused.
    tst::click(frmClienti->cmdDuplica);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire "
                                                "soltanto dopo che questa è stata inserita in archivio."));
    // cmdUltimo loads record 3 (Rossetti). The attachment label is set by hand to check that
    // duplication clears it.
    tst::click(frmClienti->cmdUltimo);
    frmClienti->lblFile01->setText(QStringLiteral("patente.pdf"));
    tst::click(frmClienti->cmdDuplica);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                                                "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                                                "scheda in archivio."));
    // The copy is a new card: no position and no attachment, but the field values are kept.
    EXPECT_TRUE(frmClienti->lblPosizione->text().isEmpty());
    EXPECT_TRUE(frmClienti->lblFile01->text().isEmpty());
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Rossetti"));
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtCognome);
    tst::click(frmClienti->cmdSalva);
    // Saving the copy appends it after the three seeded records, as record 4, together with the
    // company name.
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("4"));
    EXPECT_EQ(leggi(4).testo("Ditta"), QStringLiteral("Officina Rossetti"));
}

TEST_F(ClientiTest, AWarningThatMovesTheFocusLeavesOneFrameLit)
{
    apriEditor();
    TfrmClienti* c = frmClienti;
    // Case 1: an empty surname is flagged and the focus goes to txtCognome. Case 2: the surname is
    // "Rossi" and the name is empty, so the focus goes to txtNome.
    const std::pair<QString, TEdit*> casi[] = {{QString(), c->txtCognome}, {QStringLiteral("Rossi"), c->txtNome}};
    for (const auto& [cognome, avvisato] : casi) {
        SCOPED_TRACE(avvisato->objectName().toStdString());
        // Typing into another field first ensures the focus starts away from the field that will
        // be flagged.
        tst::type(c->txtQuestioni, QStringLiteral("richiamare"));
        c->txtCognome->setText(cognome);
        c->txtNome->clear();
        // The warning box holds the activation while the save moves the focus.
        QWidget box;
        tst::activate(&box);
        // The handler is called directly instead of clicked, so the activation stays with box
        // while the save moves the focus.
        c->cmdSalvaClick();
        tst::activate(c);
        EXPECT_EQ(QApplication::focusWidget(), avvisato);
        // Exactly one frame is visible after reactivation: the one on the flagged field.
        EXPECT_EQ(tst::corniciAccese(c), 1);
        EXPECT_TRUE(avvisato->focusFrame->isVisible());
    }
    // One warning per case. Validation stopped both saves before the archive file was created.
    EXPECT_EQ(env.messages.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(path("Clienti.pro")));
}

TEST_F(ClientiTest, ArrowsOnEmptyAndFilledArchive)
{
    apriEditor();
    // Each navigation button on an empty archive gives one information box with the empty-archive
    // text.
    for (TImage* b : {frmClienti->cmdPrimo, frmClienti->cmdUltimo, frmClienti->cmdIndietro,
                      frmClienti->cmdAvanti}) {
        env.messages.clear();
        tst::click(b);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].text, kVuoto);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Information);
    }
    // The navigation attempts create the archive file even though it stays empty.
    EXPECT_TRUE(QFile::exists(path("Clienti.pro")));

    // Seeding after the editor is open: the editor shows a new card, so Avanti goes to record 1.
    scrivi(esempio());
    env.messages.clear();
    tst::click(frmClienti->cmdAvanti); // a new card goes to record 1
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Rossi"));
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("1"));
    tst::click(frmClienti->cmdIndietro); // nothing before record 1
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("1"));
    tst::click(frmClienti->cmdAvanti);
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Bianchi"));
    EXPECT_TRUE(frmClienti->chkRicontatta->isChecked());
    // Fields that scrivi does not set read back empty.
    EXPECT_EQ(frmClienti->txtProvRes->text(), QString());
    tst::click(frmClienti->cmdUltimo);
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("3"));
    tst::click(frmClienti->cmdAvanti); // nothing after the last
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("3"));
    // Rossetti was seeded with the default "No", so the box is cleared when record 3 is loaded.
    EXPECT_FALSE(frmClienti->chkRicontatta->isChecked());
    tst::click(frmClienti->cmdPrimo);
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Rossi"));
    // Navigating a filled archive, including the presses at either end, shows no message at all.
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(ClientiTest, FieldRulesAndEnterChain)
{
    apriEditor();
    // Lowercase letters are turned to uppercase.
    tst::type(frmClienti->txtSesso, QStringLiteral("m"));
    EXPECT_EQ(frmClienti->txtSesso->text(), QStringLiteral("M"));
    tst::type(frmClienti->txtTarga, QStringLiteral("ab 12 "));
    EXPECT_EQ(frmClienti->txtTarga->text(), QStringLiteral("AB12")); // a blank typed at the end vanishes
    // A letter typed mid-text keeps the caret there.
    tst::key(frmClienti->txtTarga, Qt::Key_Left);
    tst::type(frmClienti->txtTarga, QStringLiteral("xy"));
    // The caret sits between "AB1" and "2", so "XY" is inserted there, uppercased, giving AB1XY2.
    EXPECT_EQ(frmClienti->txtTarga->text(), QStringLiteral("AB1XY2"));
    tst::type(frmClienti->txtCognome, QStringLiteral("Perè&o°"));
    // The accented letter, '&' and '°' are dropped, leaving only "Pero".
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Pero"));
    tst::type(frmClienti->txtCapRes, QStringLiteral("39a100"));
    // Only digits pass, so "39a100" becomes "39100".
    EXPECT_EQ(frmClienti->txtCapRes->text(), QStringLiteral("39100"));
    tst::type(frmClienti->txtProvRes, QStringLiteral("bz"));
    EXPECT_EQ(frmClienti->txtProvRes->text(), QStringLiteral("BZ"));
    // Enter follows the chain and wraps from the last field to the first.
    tst::key(frmClienti->txtIndirizzoRes, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtProvRes);
    tst::key(frmClienti->txtCodiceDest, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtCognome);
    // The province list selection is cleared on entry; the frame follows the focus.
    frmClienti->txtProvNasc->setItemIndex(3);
    frmClienti->txtProvNasc->setText(QStringLiteral("MI"));
    tst::key(frmClienti->txtComuneNasc, Qt::Key_Return);
    // The selection index is -1 while the typed text "MI" is kept.
    EXPECT_EQ(frmClienti->txtProvNasc->itemIndex(), -1);
    EXPECT_EQ(frmClienti->txtProvNasc->text(), QStringLiteral("MI"));
    ASSERT_NE(frmClienti->txtProvNasc->edit()->focusFrame, nullptr);
    EXPECT_TRUE(frmClienti->txtProvNasc->edit()->focusFrame->isVisible());
    tst::key(frmClienti->txtProvNasc, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtTelCasa);
    // Leaving the province hides its focus frame; it went to txtTelCasa.
    EXPECT_FALSE(frmClienti->txtProvNasc->edit()->focusFrame->isVisible());
}

// Text dragged from another program into a field obeys its key filter and length.
TEST_F(ClientiTest, ADropIntoAFieldPassesItsFilterAndLength)
{
    apriEditor();
    TfrmClienti* c = frmClienti;
    const struct {
        QWidget* campo;
        QString dato;
        QString atteso;
    } casi[] = {
        {c->txtCapRes, QStringLiteral("12ab34cd5678"), QStringLiteral("12345")},
        {c->txtTelCasa, QString(200, QLatin1Char('3')), QString(30, QLatin1Char('3'))},
        {c->txtProvRes, QStringLiteral("bzx"), QStringLiteral("BZ")},
    };
    for (const auto& k : casi) {
        EXPECT_TRUE(tst::drop(k.campo, k.dato)) << k.atteso.toStdString();
        // The province field is read through its own text() rather than through the TEdit cast
        // used for the others.
        const QString testo = k.campo == c->txtProvRes ? c->txtProvRes->text() : static_cast<TEdit*>(k.campo)->text();
        EXPECT_EQ(testo, k.atteso);
    }
}

TEST_F(ClientiTest, RestoringAMinimisedWindowKeepsTheCard)
{
    apriEditor();
    tst::type(frmClienti->txtCognome, QStringLiteral("Bianchi"));
    // Minimising and restoring go through the event loop so that the window-system events are
    // delivered.
    frmClienti->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Bianchi"));
    // Restoring sends the window a show event from the window system.
    frmClienti->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Bianchi"));
    // Opening the window again from the start menu starts on a new card.
    frmClienti->Hide();
    frmClienti->Show();
    // Unlike a restore, Hide followed by Show starts on an empty card.
    EXPECT_TRUE(frmClienti->txtCognome->text().isEmpty());
}

TEST_F(ClientiTest, SearchWithSeveralCriteriaFindNextAndLoadIntoTheEditor)
{
    scrivi(esempio());
    apriEditor();
    // Set inside the callback, this proves later that the dialog was actually shown and driven.
    bool guidato = false;
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaClienti*>(f);
        ASSERT_NE(d, nullptr);
        guidato = true;
        EXPECT_EQ(d->tag(), QStringLiteral("clienti"));
        EXPECT_TRUE(d->panAvvio->isVisible());
        EXPECT_FALSE(d->panContainer->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d->txtCognome);
        // Enter runs the ring of criteria and wraps.
        tst::key(d->txtNote, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->txtCognome);
        // Both criteria must match. "ROSS" matches Rossi and Rossetti regardless of case, and
        // "fiat" matches both Fiat cars; Bianchi fails both, so 2 records are found.
        tst::type(d->txtCognome, QStringLiteral("ROSS"));
        tst::type(d->txtMarca, QStringLiteral("fiat"));
        tst::type(d->txtNote, QStringLiteral("   ")); // blank only: no part in the search
        // Pressing and releasing separately lets the test see the wait label while the button is
        // held. The results are checked only after the release.
        QTest::mousePress(d->btnCerca, Qt::LeftButton);
        EXPECT_TRUE(d->lblAttendere->isVisible());
        QTest::mouseRelease(d->btnCerca, Qt::LeftButton);
        EXPECT_EQ(d->lblConta->text(), QStringLiteral("2"));
        EXPECT_TRUE(d->panContainer->isVisible());
        EXPECT_FALSE(d->panAvvio->isVisible());
        ASSERT_EQ(d->lstRecords->count(), 2);
        // Sorted: Rossetti before Rossi.
        const QString attesa = QStringLiteral("Rossetti Giovanni").leftJustified(30) + QStringLiteral("  Tel. ")
            + QStringLiteral("0471 99887").leftJustified(16) + QStringLiteral("  ")
            + QStringLiteral("Fiat Tipo").leftJustified(20) + QStringLiteral("  Targa: ")
            + QStringLiteral("ZZ999ZZ").leftJustified(10) + QStringLiteral("  ");
        EXPECT_EQ(d->lstRecords->line(0), attesa);
        // Index 55 is 30 for the name, 7 for "  Tel. ", 16 for the phone and 2 blanks; that is
        // column 56 counting from 1.
        EXPECT_EQ(d->lstRecords->line(0).mid(55, 9), QStringLiteral("Fiat Tipo")); // columns 56-75
        // Index 84 is 55, plus 20 for the make and model, plus 9 for "  Targa: ".
        EXPECT_EQ(d->lstRecords->line(0).mid(84, 7), QStringLiteral("ZZ999ZZ"));   // columns 85-94
        EXPECT_TRUE(d->lstRecords->line(1).startsWith(QStringLiteral("Rossi Mario")));
        // Rossi's line ends with the plate padded to 10 characters and 2 blanks, followed by the
        // notes; Rossetti has no notes, so his line ends in blanks.
        EXPECT_TRUE(d->lstRecords->line(1).endsWith(QStringLiteral("  Targa: AB123CD     cliente storico")));
        EXPECT_EQ(d->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 2 schede."));
        // Find-next.
        tst::type(d->txtTrova, QStringLiteral("fiat"));
        tst::click(d->btnTrova);
        EXPECT_EQ(d->lstRecords->itemIndex(), 0);
        tst::click(d->btnTrova);
        EXPECT_EQ(d->lstRecords->itemIndex(), 1);
        tst::click(d->btnTrova);
        EXPECT_EQ(d->lstRecords->itemIndex(), 0);
        tst::dblClickListLine(d->lstRecords, 1);
        EXPECT_FALSE(d->isVisible());
    });
    tst::click(frmClienti->cmdTrova);
    EXPECT_TRUE(guidato);
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Rossi"));
    EXPECT_EQ(frmClienti->txtNote->text(), QStringLiteral("cliente storico"));
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("1"));
    // A later save overwrites that very record.
    frmClienti->txtNome->setText(QStringLiteral("Mario Luigi"));
    tst::click(frmClienti->cmdSalva);
    EXPECT_EQ(env.lastMessage(), kModificata);
    EXPECT_EQ(leggi(1).testo("Nome"), QStringLiteral("Mario Luigi"));
    // The save after the load overwrote record 1 rather than appending, so the count stays at 3.
    EXPECT_EQ(conta(), 3);
}

TEST_F(ClientiTest, DoubleClickLoadsTheRecordOfItsLineOnly)
{
    // Two customers with the same line: each line loads its own record.
    std::vector<Cliente> c = esempio();
    // Record 4 is a copy of Rossi. Record 1 then gets Milano, a field absent from the list line,
    // so the two Rossi lines read the same.
    c.push_back(c[0]);
    c[0].comune = QStringLiteral("Milano");
    scrivi(c);
    apriEditor();
    // Each call opens the search dialog and searches with no criteria. primaDelClic, if given,
    // runs between filling the list and the double click.
    auto cerca = [&](int riga, std::function<void()> primaDelClic = {}) {
        env.drive([=](TForm* f) {
            auto* d = qobject_cast<TfrmTrovaClienti*>(f);
            tst::click(d->btnCerca);
            // No criteria match all four records: Bianchi, Rossetti and the two Rossi lines.
            ASSERT_EQ(d->lstRecords->count(), 4);
            if (primaDelClic)
                primaDelClic();
            tst::dblClickListLine(d->lstRecords, riga);
        });
        tst::click(frmClienti->cmdTrova);
    };
    // Lines 2 and 3 (Rossi) carry records 1 and 4, in arrival order.
    cerca(2);
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("1"));
    EXPECT_EQ(frmClienti->txtComuneRes->text(), QStringLiteral("Milano"));
    cerca(3);
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("4"));
    EXPECT_EQ(frmClienti->txtComuneRes->text(), QString());

    // A record changed after the list was filled delivers nothing; the window closes.
    tst::click(frmClienti->cmdNuovo);
    cerca(0, [&] {
        Archivio a;
        ASSERT_TRUE(a.Apri(path("Clienti.pro"), TSchedaCliente::Dimensione));
        TSchedaCliente s;
        ASSERT_TRUE(a.Leggi(2, &s));
        s.imposta("Recapito", QStringLiteral("06 000000"));
        ASSERT_TRUE(a.Scrivi(2, s));
    });
    EXPECT_TRUE(frmClienti->txtCognome->text().isEmpty());
    EXPECT_TRUE(frmClienti->lblPosizione->text().isEmpty());
}

TEST_F(ClientiTest, SearchFailureSaysSoAndStaysOnTheCriteria)
{
    // The folder makes opening the archive fail.
    QDir().mkdir(path("Clienti.pro")); // a folder where the archive should be
    apriEditor();
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaClienti*>(f);
        tst::click(d->btnCerca);
        EXPECT_TRUE(d->panAvvio->isVisible());
        EXPECT_FALSE(d->panContainer->isVisible());
        EXPECT_FALSE(d->lblAttendere->isVisible()); // the wait is over
    });
    tst::click(frmClienti->cmdTrova);
    ASSERT_FALSE(env.messages.empty());
    // The search failure shows a Plain box, unlike the Error boxes of the editor's own commands
    // below.
    EXPECT_EQ(env.messages.back().kind, MsgKind::Plain);
    EXPECT_TRUE(env.lastMessage().startsWith(QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")));
}

TEST_F(ClientiTest, RecontactListShowsFlaggedCustomersAndLoadsOne)
{
    std::vector<Cliente> c = esempio();
    // Zanetti becomes record 4 with the flag "Sì". Neri becomes record 5 with " ", which keeps him
    // off the list.
    c.push_back({"Zanetti", "Marta", "", "", "", "", "Sì", "preventivo gomme"});
    c.push_back({"Neri", "Ugo", "", "", "", "", " ", "non elencato"});
    scrivi(c);
    apriEditor();
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmRicontatta*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->panAvvio->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), d->txtTrova);
        // Only Bianchi and Zanetti are flagged. Rossi and Rossetti were stored with "No".
        ASSERT_EQ(d->lstRecords->count(), 2);
        EXPECT_TRUE(d->lstRecords->line(0).endsWith(QStringLiteral("richiamare per tagliando")));
        EXPECT_TRUE(d->lstRecords->line(1).startsWith(QStringLiteral("Zanetti Marta")));
        tst::click(d->btnStampa);
        EXPECT_EQ(env.printedFiles.size(), 1u);
        tst::type(d->txtTrova, QStringLiteral("gomme"));
        tst::click(d->btnTrova);
        EXPECT_EQ(d->lstRecords->itemIndex(), 1);
        tst::dblClickListLine(d->lstRecords, 1);
    });
    tst::click(frmClienti->cmdRicontatta);
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Zanetti"));
    // The editor holds Zanetti's record 4, with the flag shown as checked.
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("4"));
    EXPECT_TRUE(frmClienti->chkRicontatta->isChecked());

    // An empty list: find-next says there is nothing to search.
    env.messages.clear();
    // Truncating the file to zero empties the archive for the second opening.
    QFile::resize(path("Clienti.pro"), 0);
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmRicontatta*>(f);
        EXPECT_EQ(d->lstRecords->count(), 0);
        tst::click(d->btnTrova);
    });
    tst::click(frmClienti->cmdRicontatta);
    ASSERT_EQ(env.messages.size(), 1u);
    // On an empty list, Trova shows exactly this one box, and opening the list showed none.
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

TEST_F(ClientiTest, RecontactListDeliversNothingOnceTheFlagIsCleared)
{
    scrivi(esempio());
    apriEditor();
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmRicontatta*>(f);
        // Bianchi, record 2, is the only flagged customer in the sample.
        ASSERT_EQ(d->lstRecords->count(), 1);
        Archivio a;
        ASSERT_TRUE(a.Apri(path("Clienti.pro"), TSchedaCliente::Dimensione));
        TSchedaCliente s;
        ASSERT_TRUE(a.Leggi(2, &s));
        // Clearing the flag on disk after the list is filled makes the double click deliver
        // nothing, although the dialog still closes.
        s.impostaFlag("Ricontatta", false);
        ASSERT_TRUE(a.Scrivi(2, s));
        a.Chiudi();
        tst::dblClickListLine(d->lstRecords, 0);
        EXPECT_FALSE(d->isVisible());
    });
    tst::click(frmClienti->cmdRicontatta);
    EXPECT_TRUE(frmClienti->txtCognome->text().isEmpty());
    EXPECT_TRUE(frmClienti->lblPosizione->text().isEmpty());
}

TEST_F(ClientiTest, RecontactListFillFailureSaysSo)
{
    // A folder in place of the archive makes the list fail to fill.
    QDir().mkdir(path("Clienti.pro"));
    apriEditor();
    tst::click(frmClienti->cmdRicontatta);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Plain);
    EXPECT_TRUE(env.lastMessage().startsWith(QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.")));
}

// Each cause the user can act on reaches the editor's and the list's boxes with its
// own text, not the general one about write privileges.
TEST_F(ClientiTest, EachCauseOfAFailedArchiveOperationIsNamedInTheMessage)
{
    scrivi(esempio());
    apriEditor();
    const QString file = path("Clienti.pro");
    // Reads the raw archive bytes, or gives empty bytes when the file cannot be opened.
    const auto contenuto = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Snapshot used after each cause to show that none of the failed commands changed the archive.
    const QByteArray prima = contenuto();
    // Another workstation, hung on the share, holds card 1 (a lock of another open file
    // conflicts as another process's would).
    Archivio altra;
    // Builds a prepare step that installs a fault hook. The hook returns the given errno at one
    // archive step and 0 at every other step.
    const auto guastoA = [](PassoArchivio guasto, int errore) {
        return [=] {
            ImpostaGuastoArchivio([=](PassoArchivio passo, qint64*) { return passo == guasto ? errore : 0; });
        };
    };
    struct Comando {
        TImage* comando;
        MsgKind tipo;
    };
    // Expected box kind per command: Plain for the recontact list, Error for navigation and for
    // Save.
    const Comando ricontatta{frmClienti->cmdRicontatta, MsgKind::Plain}, primo{frmClienti->cmdPrimo, MsgKind::Error},
        salva{frmClienti->cmdSalva, MsgKind::Error};
    struct Causa {
        const char* nome;
        std::function<void()> prepara;
        QString messaggio;
        std::vector<Comando> comandi;
    };
    const Causa cause[] = {
        {"held by another workstation",
         [&] {
             ASSERT_TRUE(altra.Apri(file, TSchedaCliente::Dimensione));
             ASSERT_TRUE(altra.BloccaScheda(1));
             // A short wait bound makes each command give up on the held lock after about 200 ms.
             Archivio::ImpostaAttesaMassimaMs(200);
         },
         MessaggioArchivioBloccato(file), {ricontatta, primo, salva}},
        {"locks refused by the share", guastoA(PassoArchivio::Blocco, ENOLCK), MessaggioArchivioSenzaBlocchi(file),
         {ricontatta, primo, salva}},
        {"disk full", guastoA(PassoArchivio::Riserva, ENOSPC), MessaggioArchivioDiscoPieno(file), {salva}},
    };
    for (const Causa& c : cause) {
        SCOPED_TRACE(c.nome);
        c.prepara();
        for (const Comando& k : c.comandi) {
            // A valid name and surname let Save pass validation and reach the archive.
            frmClienti->txtCognome->setText(QStringLiteral("Verdi"));
            frmClienti->txtNome->setText(QStringLiteral("Anna"));
            env.messages.clear();
            tst::click(k.comando);
            ASSERT_EQ(env.messages.size(), 1u);
            EXPECT_EQ(env.messages[0].kind, k.tipo);
            EXPECT_EQ(env.messages[0].text, c.messaggio);
            // No command loaded or stored a record while it was failing.
            EXPECT_TRUE(frmClienti->lblPosizione->text().isEmpty());
        }
        // Releases the lock, removes the hook and restores the 5000 ms bound, so the next cause
        // and the final navigation start clean.
        altra.Chiudi();
        ImpostaGuastoArchivio(nullptr);
        Archivio::ImpostaAttesaMassimaMs(5000);
        EXPECT_EQ(contenuto(), prima);
    }
    // With everything restored, navigation works again and loads record 1.
    tst::click(frmClienti->cmdPrimo);
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("1"));
}

// Another copy (a real process) holds card 1 while Save appends: the window keeps being
// drawn and its timers run during the wait, under a wait cursor; the card is stored once
// the lock goes, and a lock held beyond the wait ends the save all the same.
TEST_F(ClientiTest, ASaveWaitingForAnotherCopysLockKeepsTheWindowAlive)
{
    scrivi(esempio());
    apriEditor();
    const QString file = path("Clienti.pro");
    int giri = 0;
    int conCursore = 0;
    // A 20 ms timer counts its ticks, and the ticks during which the wait cursor is shown, while
    // the save blocks.
    QTimer orologio(frmClienti);
    QObject::connect(&orologio, &QTimer::timeout, frmClienti, [&] {
        ++giri;
        const QCursor* c = QApplication::overrideCursor();
        conCursore += c && c->shape() == Qt::WaitCursor;
    });
    orologio.start(20);
    QProcess altra;
    struct Caso {
        const char* nome;
        const char* tienePerMs;
        QString messaggio;
        qint64 posizione;
    };
    const Caso casi[] = {
        {"released after 1.5 s", "1500", kInserita, 4},
        {"held beyond the wait", "7000", MessaggioArchivioBloccato(file), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The helper program locks card 1 of the archive for the given number of milliseconds and
        // prints "bloccata" once it holds the lock.
        altra.start(QStringLiteral(TV_COPIA_ARCHIVIO),
                    {QStringLiteral("blocca"), file, QStringLiteral("1"), QString::fromLatin1(c.tienePerMs)});
        // Waiting for "bloccata" before clicking ensures the lock is already held when Save
        // starts.
        ASSERT_TRUE(altra.waitForReadyRead(20000));
        ASSERT_EQ(altra.readAllStandardOutput().trimmed(), QByteArray("bloccata"));
        tst::click(frmClienti->cmdNuovo);
        tst::type(frmClienti->txtCognome, QStringLiteral("Verdi"));
        tst::type(frmClienti->txtNome, QStringLiteral("Anna"));
        env.messages.clear();
        giri = conCursore = 0;
        QElapsedTimer tempo;
        tempo.start();
        tst::click(frmClienti->cmdSalva);
        const qint64 attesa = tempo.elapsed();
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].text, c.messaggio);
        // The count is 4 in both cases: the first case appended record 4, and the failed save of
        // the second case added nothing.
        EXPECT_EQ(conta(), 4);
        EXPECT_EQ(frmClienti->lblPosizione->text(), c.posizione ? QString::number(c.posizione) : QString());
        if (c.posizione) {
            EXPECT_EQ(leggi(c.posizione).testo("Cognome"), QStringLiteral("Verdi"));
            EXPECT_GE(attesa, 1000);
        } else {
            // Ended by its own bound (5 s), while the other copy still held the card.
            EXPECT_GE(attesa, 4500);
            EXPECT_EQ(altra.state(), QProcess::Running);
        }
        // The timer kept running through the wait (a loaded machine may slow it down),
        // always under the wait cursor.
        EXPECT_GE(giri, attesa / 20 / 4);
        // At most one tick may fall outside the wait cursor.
        EXPECT_GE(conCursore, giri - 1);
        // The override cursor is removed once the save ends, on success and on failure alike.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // In the second case the holder is still running; killing it leaves the next case, or the
        // next test, an unlocked archive.
        altra.kill();
        altra.waitForFinished();
    }
}

// On a real display: a window laid over the editor during the wait and taken away again
// leaves the editor drawn, not the other window's picture.
class ClientiX11 : public ClientiTest {
protected:
    void SetUp() override
    {
        // Grabbing the screen and covering windows needs the X11 platform plugin.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display";
        ClientiTest::SetUp();
    }
};

TEST_F(ClientiX11, AWindowUncoveredDuringALockWaitIsDrawnAgain)
{
    scrivi(esempio());
    apriEditor();
    // Gives the window time to appear and be drawn before the first capture.
    QTest::qWait(500);
    const QRect zona = frmClienti->geometry();
    // Captures the screen area under the editor's geometry; window id 0 grabs from the whole
    // screen.
    const auto schermo = [&] {
        return QGuiApplication::primaryScreen()->grabWindow(0, zona.x(), zona.y(), zona.width(), zona.height()).toImage();
    };
    const QRgb magenta = qRgb(255, 0, 255);
    // Gives the share of pixels that are exactly magenta, with alpha ignored, or -1 for a null
    // image. A capture skipped because the save had already ended therefore fails both checks.
    const auto quotaMagenta = [&](const QImage& img) {
        qint64 n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xFFFFFF) == (magenta & 0xFFFFFF);
        return img.isNull() ? -1.0 : double(n) / (double(img.width()) * img.height());
    };
    // Before any cover appears, no magenta is on screen.
    EXPECT_EQ(quotaMagenta(schermo()), 0.0);

    QProcess altra;
    // The 2500 ms lock outlasts the three timed steps at 300, 900 and 1600 ms, so all of them fall
    // inside the save's wait.
    altra.start(QStringLiteral(TV_COPIA_ARCHIVIO), {QStringLiteral("blocca"), path("Clienti.pro"), QStringLiteral("1"),
                                                    QStringLiteral("2500")});
    ASSERT_TRUE(altra.waitForReadyRead(20000));
    // A frameless magenta window that bypasses the window manager and stays on top, laid exactly
    // over the editor.
    QWidget copertura(nullptr, Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette pal = copertura.palette();
    pal.setColor(QPalette::Window, QColor(magenta));
    copertura.setPalette(pal);
    copertura.setAutoFillBackground(true);
    copertura.setGeometry(zona);
    bool salvato = false;
    QImage coperto, scoperto;
    QTimer::singleShot(300, frmClienti, [&] { copertura.show(); copertura.raise(); });
    // This capture is taken while the editor is covered, and then the cover is hidden.
    QTimer::singleShot(900, frmClienti, [&] { coperto = salvato ? QImage() : schermo(); copertura.hide(); });
    // This capture is taken 700 ms after uncovering, and should show the editor drawn again.
    QTimer::singleShot(1600, frmClienti, [&] { scoperto = salvato ? QImage() : schermo(); });
    frmClienti->txtCognome->setText(QStringLiteral("Verdi"));
    frmClienti->txtNome->setText(QStringLiteral("Anna"));
    tst::click(frmClienti->cmdSalva);
    salvato = true;
    EXPECT_EQ(env.lastMessage(), kInserita);
    EXPECT_GT(quotaMagenta(coperto), 0.9) << "covered during the wait";
    EXPECT_EQ(quotaMagenta(scoperto), 0.0) << "drawn again during the wait";
    // The uncovered capture is stored, with the screen width in its name.
    QDir().mkpath(tst::outputDir() + QStringLiteral("/screens"));
    scoperto.save(tst::outputDir() + QStringLiteral("/screens/x11-clienti-durante-attesa-%1.png")
                                          .arg(QGuiApplication::primaryScreen()->size().width()));
    altra.waitForFinished();
}

// Keys typed through the X server while a save waits for another copy's lock reach no
// field during the wait: the card stored is the one on screen at the click, and the keys,
// held back, reach the field the user left them for once the save is over, in order.
TEST_F(ClientiX11, KeysTypedDuringALockWaitReachTheFieldOnlyAfterIt)
{
    tst::UtenteX11 utente;
    if (!utente.pronto())
        GTEST_SKIP() << "the X server has no XTEST extension";
    scrivi(esempio());
    apriEditor();
    tst::click(frmClienti->cmdNuovo);
    frmClienti->txtCognome->setText(QStringLiteral("Verdi"));
    frmClienti->txtNome->setText(QStringLiteral("Anna"));
    // Waits until the editor is active both for Qt and as the window holding the X input focus.
    ASSERT_TRUE(tst::attendi(
        [&] { return frmClienti->isActiveWindow() && utente.fuoco() == uint32_t(frmClienti->winId()); },
        "the editor active"));
    // A window manager still placing the window may move it under the click: the user
    // clicks again.
    QElapsedTimer clic;
    ASSERT_TRUE(tst::attendi(
        [&] {
            if (QApplication::focusWidget() == frmClienti->txtNote)
                return true;
            // A new click on the notes field is sent at most every 500 ms until it holds the
            // focus.
            if (!clic.isValid() || clic.elapsed() > 500) {
                utente.clic(frmClienti->txtNote);
                clic.start();
            }
            return false;
        },
        "the notes with the keyboard's focus"));

    QProcess altra;
    altra.start(QStringLiteral(TV_COPIA_ARCHIVIO), {QStringLiteral("blocca"), path("Clienti.pro"), QStringLiteral("1"),
                                                    QStringLiteral("2500")});
    ASSERT_TRUE(altra.waitForReadyRead(20000));
    ASSERT_EQ(altra.readAllStandardOutput().trimmed(), QByteArray("bloccata"));
    env.messages.clear();
    // Snapshot of every field's text, compared against the texts seen during the wait.
    const QStringList prima = tst::testiCampi(frmClienti);
    bool battuti = false;
    QElapsedTimer dopoBattuti;
    qint64 attesaDopoBattuti = -1; // how long the wait went on after the keys were typed
    QStringList durante;           // the fields as they were while the wait went on, when changed
    // The user types as soon as the wait has begun (the wait cursor is up).
    QTimer mano;
    // Every 20 ms while the wait cursor is shown: the first such tick types x, y and z through the
    // X server and starts a clock. Later ticks record how long the wait has gone on and keep the
    // first field snapshot that differs from the starting one.
    QObject::connect(&mano, &QTimer::timeout, [&] {
        const QCursor* c = QApplication::overrideCursor();
        if (!c || c->shape() != Qt::WaitCursor)
            return;
        if (!battuti) {
            battuti = true;
            for (const char k : {'x', 'y', 'z'})
                utente.tasto(uint32_t(k));
            utente.sincronizza();
            dopoBattuti.start();
            return;
        }
        attesaDopoBattuti = dopoBattuti.elapsed();
        if (const QStringList ora = tst::testiCampi(frmClienti); ora != prima && durante.isEmpty())
            durante = ora;
    });
    mano.start(20);
    // The click goes through the X server like a real user's, not through a direct Qt event.
    utente.clic(frmClienti->cmdSalva);
    ASSERT_TRUE(tst::attendi([&] { return !env.messages.empty(); }, "the save's message", 20000));
    mano.stop();
    EXPECT_EQ(env.messages[0].text, kInserita);
    ASSERT_TRUE(battuti) << "no wait for the lock";
    // Long enough after the keys for the server to have handed them over.
    EXPECT_GE(attesaDopoBattuti, 500);
    EXPECT_TRUE(durante.isEmpty()) << "fields during the wait: " << qPrintable(durante.join(QLatin1Char('|')));
    // The stored record 4 has the notes as they were at the click, which was empty.
    EXPECT_EQ(leggi(4).testo("Note"), QString());
    // The held-back keys arrive after the save, in order, in the notes field.
    ASSERT_TRUE(tst::attendi([&] { return frmClienti->txtNote->text() == QLatin1String("xyz"); },
                             "the keys typed during the wait in the notes"))
        << qPrintable(frmClienti->txtNote->text());
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtNote);
    altra.waitForFinished();
}

TEST_F(ClientiTest, EmailButtonOpensAnEncodedMailtoLink)
{
    apriEditor();
    // The address is given with surrounding blanks and a query-like tail.
    frmClienti->txtEmail->setText(QStringLiteral(" mario.rossi+officina@example.it?cc=x "));
    tst::click(frmClienti->btnEmail);
    ASSERT_EQ(env.opened.size(), 1u);
    EXPECT_EQ(env.opened[0].scheme(), QStringLiteral("mailto"));
    // The blanks are trimmed. '?' and '=' are percent-encoded, so the tail stays part of the
    // address and is not read as a query.
    EXPECT_EQ(env.opened[0].toString(QUrl::FullyEncoded),
              QStringLiteral("mailto:mario.rossi+officina@example.it%3Fcc%3Dx"));
}

TEST_F(ClientiTest, CardPdfIsWrittenAndOffered)
{
    scrivi(esempio());
    apriEditor();
    tst::click(frmClienti->cmdUltimo);
    // The notes mix brackets, an accented letter and the euro sign.
    frmClienti->txtNote->setText(QStringLiteral("[fattura] è € 100"));
    // Answering No to "open the file?" writes the PDF but opens nothing.
    env.answer(platform::MsgAnswer::No);
    tst::click(frmClienti->cmdPDF);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("L'esportazione della scheda in PDF è terminata con "
                                                "successo.\r\n\r\nSi vuole aprire il file?"));
    EXPECT_TRUE(env.opened.empty());
    const QByteArray pdf = readFile("Cliente.pdf");
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    const RigheScheda righe = frmClienti->RigheCard();
    // The card's PDF has 24 rows. Row 0 joins surname and name; row 15 shows the card-number row
    // with empty fields.
    ASSERT_EQ(righe.size(), 24u);
    EXPECT_EQ(righe[0].valore, QStringLiteral("Rossetti Giovanni"));
    EXPECT_EQ(righe[15].valore, QStringLiteral("N.   -  Scadenza: "));
    EXPECT_EQ(righe[20].titolo, QStringLiteral("Data immatricolazione:"));
    EXPECT_EQ(righe[23].valore, QStringLiteral("[fattura] è € 100"));
    tst::click(frmClienti->cmdPDF); // Yes: opened
    ASSERT_EQ(env.opened.size(), 1u);
    EXPECT_EQ(env.opened[0], QUrl::fromLocalFile(path("Cliente.pdf")));
    // The print goes through the printer dialog.
    tst::click(frmClienti->cmdStampa);
    // Printing produces one printed file that exists on disk.
    ASSERT_EQ(env.printedFiles.size(), 1u);
    EXPECT_TRUE(QFile::exists(env.printedFiles[0]));
}

TEST_F(ClientiTest, ExportWritesTheGridAsOneLineOfExcelHtml)
{
    // Müller has no first name and notes with HTML special characters and the euro sign; Bianchi
    // Lucia has only her names.
    std::vector<Cliente> c = {{"Müller", "", "0471 1", "Opel Corsa", "BZ 1", "sconto 10% <vip> & €"},
                              {"Bianchi", "Lucia"}};
    c[0].comune = QStringLiteral("Brunico");
    scrivi(c);
    apriEditor();
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmExpClienti*>(f);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->grdRecords->rowCount(), 2);
        ASSERT_EQ(d->grdRecords->columnCount(), 26);
        // Grid row 0 holds "2", the number of Bianchi's record, so the grid rows do not follow
        // record order.
        EXPECT_EQ(d->grdRecords->cell(0, 1), QStringLiteral("2"));
        EXPECT_EQ(d->grdRecords->cell(1, 0), QStringLiteral("Müller ")); // the join keeps its blank
        EXPECT_EQ(d->grdRecords->horizontalHeaderItem(20)->text(), QStringLiteral("Data immatricolazione"));
        // The notes column takes typing; read-only columns do not.
        EXPECT_TRUE(d->grdRecords->item(1, 24)->flags() & Qt::ItemIsEditable);
        EXPECT_FALSE(d->grdRecords->item(1, 1)->flags() & Qt::ItemIsEditable);
        // Typed into the cell and exported straight away, with the cell editor still open.
        QTableWidgetItem* nota = d->grdRecords->item(1, 24);
        d->grdRecords->scrollToItem(nota);
        const QPoint centro = d->grdRecords->visualItemRect(nota).center();
        // A click selects the cell and a double click opens its editor; the typed text is still in
        // that editor when Esporta is clicked.
        QTest::mouseClick(d->grdRecords->viewport(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(d->grdRecords->viewport(), Qt::LeftButton, {}, centro);
        QWidget* cella = QApplication::focusWidget();
        ASSERT_TRUE(cella && d->grdRecords->isAncestorOf(cella));
        QTest::keyClicks(cella, QStringLiteral("  scritta nella griglia "));
        tst::click(d->cmdEsporta);
    });
    tst::click(frmClienti->cmdEsporta);
    // Two boxes: the question before exporting and the success notice. The default answer opens
    // the exported file.
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[0].text, QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi "
                                                   "minuti a seconda del numero di schede presenti in "
                                                   "archivio.\r\n\r\nSi vuole esportare i dati adesso?"));
    EXPECT_EQ(env.messages[1].text, QStringLiteral("Le schede in archivio sono state esportate con "
                                                   "successo.\r\n\r\nSi vuole aprire il file di Excel?"));
    ASSERT_EQ(env.opened.size(), 1u);
    EXPECT_EQ(env.opened[0], QUrl::fromLocalFile(path("Clienti.xls")));

    // Caption and width of each exported column, in file order: 25 columns against the grid's 26.
    const char* didascalie[][2] = {
        {"Cognome e nome cliente", "250"}, {"Denominazione Ditta", "250"}, {"Sesso", "150"},
        {"Telefono preferenziale", "250"}, {"Indirizzo di residenza", "300"}, {"Comune di residenza", "250"},
        {"CAP", "180"}, {"Tel. casa", "250"}, {"Tel. ufficio", "250"}, {"Tel. cellulare", "250"},
        {"Indirizzo PEC", "250"}, {"E-mail", "250"}, {"Codice fiscale", "250"}, {"Partita IVA", "250"},
        {"Carta di credito n.", "300"}, {"IBAN", "300"}, {"Tipo veicolo", "250"}, {"Marca e modello", "250"},
        {"Telaio", "250"}, {"Anno immatricolazione", "200"}, {"Alimentazione", "250"}, {"Targa", "200"},
        {"Questioni in sospeso", "300"}, {"Note", "300"}, {"Codice Destinatario", "200"}};
    QString atteso = QStringLiteral(
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=windows-1252\"><!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
        "<x:Name>Riepilogo Clienti</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
        "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes><x:ProtectContents>False</x:ProtectContents>"
        "<x:ProtectObjects>False</x:ProtectObjects><x:ProtectScenarios>False</x:ProtectScenarios>"
        "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]-->"
        "</head><body><table x:str><tr>");
    for (const auto& d : didascalie)
        atteso += QStringLiteral("<td style=\"text-align: left; font-weight: bold; mso-number-format:'\\@';\" sdnum=\"1040;0;@\" width=") + QString::fromLatin1(d[1])
            + QLatin1Char('>') + QString::fromUtf8(d[0]) + QStringLiteral("</td>");
    atteso += QStringLiteral("</tr>");
    // '<', '>' and '&' in the notes are escaped as entities. The text typed in the grid arrives
    // trimmed in Bianchi Lucia's notes.
    const QStringList riga1 = {"Müller", "", "", "0471 1", "", "Brunico", "", "", "", "", "", "", "", "", "", "",
                               "", "Opel Corsa", "", "", "", "BZ 1", "", "sconto 10% &lt;vip&gt; &amp; €", ""};
    const QStringList riga2 = {"Bianchi Lucia", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                               "", "", "", "", "", "", "scritta nella griglia", ""};
    for (const QStringList& r : {riga1, riga2}) {
        atteso += QStringLiteral("<tr>");
        for (const QString& cella : r)
            atteso += QStringLiteral("<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">") + cella + QStringLiteral("</td>");
        atteso += QStringLiteral("</tr>");
    }
    atteso += QStringLiteral("</table></body></html>");
    const QByteArray file = readFile("Clienti.xls");
    // The whole file must equal the expected HTML encoded as windows-1252.
    EXPECT_EQ(file, toCp1252(atteso));
    // In windows-1252, ü is the byte 0xFC and the euro sign is the byte 0x80.
    EXPECT_TRUE(file.contains("M\xFCller"));
    EXPECT_TRUE(file.contains("\x80"));
    // The archive keeps its own note.
    EXPECT_EQ(leggi(2).testo("Note"), QString());
}

TEST_F(ClientiTest, ExportFailuresSayItAndKeepThePreviousFile)
{
    scrivi(esempio());
    // The earlier file content must survive every failed or refused export.
    writeFile("Clienti.xls", "precedente");
    apriEditor();
    // The first question answered No writes nothing.
    env.drive([&](TForm* f) {
        // Answering No to the first question writes nothing.
        env.answer(platform::MsgAnswer::No);
        tst::click(qobject_cast<TfrmExpClienti*>(f)->cmdEsporta);
    });
    tst::click(frmClienti->cmdEsporta);
    EXPECT_EQ(readFile("Clienti.xls"), QByteArray("precedente"));

    // A file that cannot be replaced: the failure message, no second question.
    QFile::remove(path("Clienti.xls"));
    // A folder in place of the file makes the write fail.
    QDir().mkdir(path("Clienti.xls"));
    env.messages.clear();
    env.drive([&](TForm* f) { tst::click(qobject_cast<TfrmExpClienti*>(f)->cmdEsporta); });
    tst::click(frmClienti->cmdEsporta);
    // The question, then the Plain failure box. No success question follows, and nothing is
    // opened.
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[1].kind, MsgKind::Plain);
    EXPECT_EQ(env.messages[1].text, QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                                   "Accertarsi che il file di Excel non sia già aperto."));
    EXPECT_TRUE(env.opened.empty());
}

TEST_F(ClientiTest, ExportOfAnUnreadableArchiveWritesNoFile)
{
    QDir().mkdir(path("Clienti.pro"));
    apriEditor();
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmExpClienti*>(f);
        // The unreadable archive leaves the grid empty.
        EXPECT_EQ(d->grdRecords->rowCount(), 0);
        tst::click(d->cmdEsporta);
    });
    tst::click(frmClienti->cmdEsporta);
    // Said on opening, and again when the export is refused.
    ASSERT_EQ(env.messages.size(), 3u);
    EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
    EXPECT_EQ(env.messages[2].text, MessaggioArchivio());
    EXPECT_FALSE(QFile::exists(path("Clienti.xls")));
}

TEST_F(ClientiTest, Screenshots)
{
    std::vector<Cliente> c = {
        {"Dell'Acqua Bernardini", "Maria Antonietta", "+39 0471 998877", "Alfa Romeo Giulia Quadrifoglio",
         "GA123BC", "Cliente dal 2009: preferisce essere contattata la mattina, mai il sabato", "Sì",
         "Attende preventivo per sostituzione frizione e tagliando dei 60.000 km", "Sant'Antonio di Gallura"},
        {"Rossi", "Mario", "333 1234567", "Fiat Panda 1.2", "AB123CD", "cliente storico", "No", "", "Roma"},
        {"Bianchi", "Lucia", "06 555111", "Lancia Ypsilon", "EF456GH", "pagamento a 30 giorni", "Sì",
         "richiamare per revisione", "Roma"},
    };
    scrivi(c);
    apriEditor();
    // Record 1 is loaded, and the remaining fields are filled on screen only, for the picture;
    // none of them is saved.
    tst::click(frmClienti->cmdPrimo);
    frmClienti->txtDitta->setText(QStringLiteral("Autotrasporti Dell'Acqua & Figli S.r.l."));
    frmClienti->txtSesso->setText(QStringLiteral("F"));
    frmClienti->txtIndirizzoRes->setText(QStringLiteral("Via Giuseppe Garibaldi 128/B, scala C"));
    frmClienti->txtProvRes->setText(QStringLiteral("SS"));
    frmClienti->txtCapRes->setText(QStringLiteral("07020"));
    frmClienti->txtDataNasc->setText(QStringLiteral("12/05/1968"));
    frmClienti->txtComuneNasc->setText(QStringLiteral("Città di Castello"));
    frmClienti->txtProvNasc->setText(QStringLiteral("PG"));
    frmClienti->txtTelCasa->setText(QStringLiteral("079 123456"));
    frmClienti->txtTelCel->setText(QStringLiteral("+39 347 1234567"));
    frmClienti->txtPec->setText(QStringLiteral("DELLACQUA.AUTOTRASPORTI@PEC.IT"));
    frmClienti->txtEmail->setText(QStringLiteral("maria.dellacqua@esempio.it"));
    frmClienti->txtCodFisc->setText(QStringLiteral("DLLMNT68E52C745X"));
    frmClienti->txtCarta->setText(QStringLiteral("4111111111111111"));
    frmClienti->txtScadeCarta->setText(QStringLiteral("09/2027"));
    frmClienti->txtPartitaIva->setText(QStringLiteral("01234567890"));
    frmClienti->txtIban->setText(QStringLiteral("IT60X0542811101000000123456"));
    frmClienti->txtVeicolo->setText(QStringLiteral("Autovettura"));
    frmClienti->txtColore->setText(QStringLiteral("ZAR95200001234567"));
    frmClienti->txtImmatricolazione->setText(QStringLiteral("03/2019"));
    frmClienti->txtAlimentazione->setText(QStringLiteral("Benzina"));
    frmClienti->txtCodiceDest->setText(QStringLiteral("M5UXCR1"));
    tst::focus(frmClienti->txtCognome);
    tst::shot(frmClienti, QStringLiteral("clienti_editor"));
    tst::nienteTagliato(frmClienti, "editor");

    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaClienti*>(f);
        tst::type(d->txtComuneRes, QStringLiteral("Roma"));
        tst::shot(d, QStringLiteral("clienti_trova_criteri"));
        tst::nienteTagliato(d, "ricerca");
        // The criterion is cleared before searching, so the list shows every record.
        d->txtComuneRes->clear();
        tst::click(d->btnCerca);
        d->lstRecords->setItemIndex(0);
        tst::shot(d, QStringLiteral("clienti_trova_elenco"));
        tst::nienteTagliato(d, "elenco");
    });
    tst::click(frmClienti->cmdTrova);
    env.drive([&](TForm* f) {
        tst::shot(f, QStringLiteral("clienti_ricontatta"));
        tst::nienteTagliato(f, "da ricontattare");
    });
    tst::click(frmClienti->cmdRicontatta);
    env.drive([&](TForm* f) {
        tst::shot(f, QStringLiteral("clienti_esporta"));
        tst::nienteTagliato(f, "esporta");
    });
    tst::click(frmClienti->cmdEsporta);
    // One modal dialog per command: search, recontact list and export.
    EXPECT_EQ(env.modalShown.size(), 3u);
}

TEST_F(ClientiTest, StartMenuTileAndLaunchers)
{
    frmAvvio->Show();
    tst::click(frmAvvio->imgClienti);
    EXPECT_TRUE(frmClienti->isVisible());
    EXPECT_FALSE(frmAvvio->isVisible());

    // An 11-digit value in the tax-code field opens TfrmPartitaIva; the 16-character code set next
    // opens TfrmCodFisc, as env.modalShown shows at the end.
    frmClienti->txtCodFisc->setText(QStringLiteral("01234567890"));
    frmClienti->txtIban->setText(QStringLiteral("IT60X0542811101000000123456"));
    frmClienti->lblFile01->setText(QStringLiteral(" patente.pdf "));
    QString prefissati;
    // Empty callbacks: for these dialogs only their class is checked, through env.modalShown.
    env.drive([](TForm*) {});
    tst::click(frmClienti->btnCodFisc);
    frmClienti->txtCodFisc->setText(QStringLiteral("RSSMRA80A01H501U"));
    env.drive([](TForm*) {});
    tst::click(frmClienti->btnCodFisc);
    // The IBAN dialog opens with the editor's IBAN already filled in.
    env.drive([&](TForm* f) { prefissati = qobject_cast<TfrmIban*>(f)->txtIban->text(); });
    tst::click(frmClienti->btnIban);
    EXPECT_EQ(prefissati, QStringLiteral("IT60X0542811101000000123456"));
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmAllegaCartella*>(f);
        prefissati = d->lblMemory->text() + QLatin1Char('|') + d->txtFile01->text();
    });
    tst::click(frmClienti->cmdFile);
    // The attachment dialog gets the tag "clienti" and the file name without its surrounding
    // blanks.
    EXPECT_EQ(prefissati, QStringLiteral("clienti|patente.pdf"));
    env.drive([&](TForm* f) { prefissati = qobject_cast<TfrmGuida*>(f)->lblTitolo->text(); });
    tst::click(frmClienti->cmdGuida);
    EXPECT_EQ(prefissati, QStringLiteral("Applicazione Anagrafica Clienti."));
    EXPECT_EQ(env.modalShown, (std::vector<QString>{"TfrmPartitaIva", "TfrmCodFisc", "TfrmIban",
                                                     "TfrmAllegaCartella", "TfrmGuida"}));

    // Leaving the editor hides it and shows the start menu again.
    tst::click(frmClienti->cmdEsci);
    EXPECT_FALSE(frmClienti->isVisible());
    EXPECT_TRUE(frmAvvio->isVisible());
}

} // namespace
