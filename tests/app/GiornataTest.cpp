// A workday through the real windows: access, customers, vehicles, warehouse,
// inventory, exports and a card PDF, ending the program from the start menu.

#include "report/PdfTools.h"
#include "support/Harness.h"

#include "app/TraduzioniQt.h"
#include "common/Cp1252.h"
#include "common/Schede.h"
#include "platform/Controls.h"
#include "registers/Clienti.h"
#include "registers/Disponibili.h"
#include "registers/ExpClienti.h"
#include "registers/ExpFlotta.h"
#include "registers/Flotta.h"
#include "registers/TrovaClienti.h"
#include "registers/TrovaFlotta.h"
#include "shell/AllegaCartella.h"
#include "app/Avvio.h"
#include "shell/Crypt.h"
#include "shell/Password.h"
#include "warehouse/ExpMagazzino.h"
#include "warehouse/Giacenza.h"
#include "warehouse/Magazzino.h"
#include "warehouse/MenuRiepilogo.h"
#include "warehouse/Riepilogo.h"
#include "warehouse/Sottoscorta.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using platform::MsgAnswer;

namespace {

// The message each editor shows after saving a card that was not yet in the archive; saving an
// existing card shows a different message about saved changes, so each first save is checked
// against this one.
const QString kInserita = QStringLiteral("La scheda corrente è stata inserita in archivio.");

// Fixture for the whole-day test; its helpers read the files the program writes in the test folder
// and check which top-level window is on screen.
class GiornataTest : public AppTest {
protected:
    // Reads a file from the test folder and decodes it as UTF-8.
    QString testo(const QString& nome) const { return QString::fromUtf8(readFile(nome)); }
    // Reads a file from the test folder and decodes it as Windows-1252; the .xls exports are read
    // with this, so "€" and accented letters compare equal only if the export wrote them in that
    // code page.
    QString latino(const QString& nome) const { return fromCp1252(readFile(nome)); }
    // Fails once for each visible top-level window other than the expected one, naming its class;
    // it does not fail when the expected window itself is hidden, so it only catches extra windows
    // left open.
    void soloVisibile(QWidget* atteso)
    {
        // Pending show and hide events are delivered first, so a window just closed or opened
        // counts by its real state.
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                EXPECT_EQ(w, atteso) << w->metaObject()->className();
            }
        }
    }
};

// The sections run in order and depend on one another: the vehicle editor finds the customer saved
// earlier, the customer editor finds that vehicle, and the inventory total comes from the stock
// changed in the warehouse.
TEST_F(GiornataTest, UnaGiornataInOfficina)
{
    // ---- Access with the first-access keyword ----
    writeFile(QStringLiteral("unins000.dll"),
              "[Accesso]\r\nValore=" + Cripta(QStringLiteral("BENVENUTISSIMO")).toLatin1() + "\r\n");
    // The keyword is typed in lower case while the stored value is upper case, so the test expects
    // access not to depend on case.
    frmPassword->Show();
    tst::type(frmPassword->txtPassword, QStringLiteral("benvenutissimo"));
    tst::key(frmPassword->txtPassword, Qt::Key_Return);
    // No message means access was granted; otherwise the last message is printed.
    ASSERT_TRUE(env.messages.empty()) << env.lastMessage().toStdString();
    soloVisibile(frmAvvio);

    // ---- Customers ----
    tst::click(frmAvvio->imgClienti);
    soloVisibile(frmClienti);
    // The window is activated before the focus check, so the focus widget reflects the editor and
    // not whatever had it before.
    tst::activate(frmClienti);
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtCognome);
    tst::type(frmClienti->txtCognome, QStringLiteral("Rossi"));
    tst::type(frmClienti->txtNome, QStringLiteral("Mario"));
    tst::type(frmClienti->txtRecapito, QStringLiteral("333 1234567"));
    tst::click(frmClienti->cmdSalva);
    EXPECT_EQ(env.lastMessage(), kInserita);
    // The position label is 1-based: the first card saved is "1".
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("1"));

    tst::click(frmClienti->cmdNuovo);
    EXPECT_TRUE(frmClienti->txtCognome->text().isEmpty());
    tst::type(frmClienti->txtCognome, QStringLiteral("Dell'Acqua"));
    tst::type(frmClienti->txtNome, QStringLiteral("Lucia"));
    tst::type(frmClienti->txtRecapito, QStringLiteral("347 7654321"));
    tst::type(frmClienti->txtNote, QStringLiteral("Acconto di € 50 già versato, però"));
    // The note must keep "€" and the accented letters exactly as typed.
    EXPECT_EQ(frmClienti->txtNote->text(), QStringLiteral("Acconto di € 50 già versato, però"));
    tst::click(frmClienti->cmdSalva);
    EXPECT_EQ(env.lastMessage(), kInserita);
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("2"));
    // The archive grows by one fixed-size record per card: two cards give 2 × Dimensione bytes.
    EXPECT_EQ(QFileInfo(path(QString::fromLatin1(FileClienti))).size(), 2 * TSchedaCliente::Dimensione);

    // Search the first customer and load it by double click.
    tst::click(frmClienti->cmdNuovo);
    QStringList trovati;
    // The handler is queued before the click and runs when the search dialog opens modally; it
    // stores what it sees in variables the test checks after the click returns. An ASSERT inside
    // only leaves the lambda.
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaClienti*>(f);
        ASSERT_NE(d, nullptr);
        // A lower-case partial surname still finds "Rossi".
        tst::type(d->txtCognome, QStringLiteral("ross"));
        tst::click(d->btnCerca);
        trovati = tst::listLines(d->lstRecords);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    tst::click(frmClienti->cmdTrova);
    // An ASSERT here, because index 0 is read next.
    ASSERT_EQ(trovati.size(), 1);
    EXPECT_TRUE(trovati[0].startsWith(QStringLiteral("Rossi Mario")));
    EXPECT_EQ(frmClienti->txtNome->text(), QStringLiteral("Mario"));
    EXPECT_EQ(frmClienti->txtRecapito->text(), QStringLiteral("333 1234567"));
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("1"));

    // Attach a file and keep it with the card.
    const QString origine = path(QStringLiteral("patente scansionata.pdf"));
    writeFile(QStringLiteral("patente scansionata.pdf"), "%PDF-patente");
    // The path is queued as the answer to the file picker that btnSfoglia01 opens.
    env.fileNames.push_back(origine);
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmAllegaCartella*>(f);
        ASSERT_NE(d, nullptr);
        tst::click(d->btnSfoglia01);
        d->txtDesc01->setText(QStringLiteral("Patente"));
        tst::click(d->btnApplica);
    });
    tst::click(frmClienti->cmdFile);
    EXPECT_EQ(frmClienti->lblFile01->text(), QStringLiteral("patente scansionata.pdf"));
    EXPECT_EQ(frmClienti->lblDesc01->text(), QStringLiteral("Patente"));
    // The attachment is copied into Documenti_Allegati under its own name.
    EXPECT_EQ(readFile(QStringLiteral("Documenti_Allegati/patente scansionata.pdf")), QByteArray("%PDF-patente"));
    tst::click(frmClienti->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    // Saving an existing card rewrites its record in place, so the size stays at two records.
    EXPECT_EQ(QFileInfo(path(QString::fromLatin1(FileClienti))).size(), 2 * TSchedaCliente::Dimensione);

    tst::click(frmClienti->cmdEsci);
    soloVisibile(frmAvvio);

    // ---- Vehicles ----
    const size_t messaggi = env.messages.size();
    tst::click(frmAvvio->imgAutomezzi);
    soloVisibile(frmFlotta);
    tst::activate(frmFlotta);
    // Opening the vehicle editor must show no message.
    EXPECT_EQ(env.messages.size(), messaggi);
    // If the vehicle-type control hands its focus to a proxy, the proxy is the widget expected to
    // have the focus.
    EXPECT_EQ(QApplication::focusWidget(), frmFlotta->txtVeicolo->focusProxy() ? frmFlotta->txtVeicolo->focusProxy()
                                                                                 : frmFlotta->txtVeicolo);
    EXPECT_TRUE(frmFlotta->txtMarca->text().isEmpty());
    frmFlotta->txtVeicolo->setText(QStringLiteral("Autovettura"));
    tst::type(frmFlotta->txtMarca, QStringLiteral("Fiat"));
    tst::type(frmFlotta->txtModello, QStringLiteral("Panda"));
    tst::type(frmFlotta->txtTarga, QStringLiteral("FG123AB"));
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaClienti*>(f);
        ASSERT_NE(d, nullptr);
        tst::type(d->txtCognome, QStringLiteral("dell"));
        tst::click(d->btnCerca);
        ASSERT_EQ(d->lstRecords->count(), 1);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    // The customer picked in the search fills the driver and contact fields and leaves the brand
    // typed before untouched.
    tst::click(frmFlotta->impAutomezzo);
    EXPECT_EQ(frmFlotta->txtConducente->text(), QStringLiteral("Dell'Acqua Lucia"));
    EXPECT_EQ(frmFlotta->txtRecapito->text(), QStringLiteral("347 7654321"));
    EXPECT_EQ(frmFlotta->txtMarca->text(), QStringLiteral("Fiat"));
    // The customer editor, hidden, took nothing.
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Rossi"));
    tst::click(frmFlotta->cmdSalva);
    EXPECT_EQ(env.lastMessage(), kInserita);
    EXPECT_EQ(frmFlotta->lblPosizione->text(), QStringLiteral("1"));

    tst::click(frmFlotta->chkDisponibile);
    EXPECT_TRUE(frmFlotta->chkDisponibile->isChecked());
    tst::click(frmFlotta->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    // One vehicle card, so one record.
    EXPECT_EQ(QFileInfo(path(QString::fromLatin1(FileFlotta))).size(), TSchedaAutomezzo::Dimensione);
    // The card is emptied first, so the double click in the available list must reload it,
    // including its driver.
    tst::click(frmFlotta->cmdNuovo);
    QStringList inVendita;
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmDisponibili*>(f);
        ASSERT_NE(d, nullptr);
        inVendita = tst::listLines(d->lstRecords);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    tst::click(frmFlotta->cmdDisponibili);
    ASSERT_EQ(inVendita.size(), 1);
    EXPECT_TRUE(inVendita[0].startsWith(QStringLiteral("Fiat Panda")));
    EXPECT_TRUE(inVendita[0].contains(QStringLiteral("FG123AB")));
    EXPECT_EQ(frmFlotta->txtTarga->text(), QStringLiteral("FG123AB"));
    EXPECT_EQ(frmFlotta->lblPosizione->text(), QStringLiteral("1"));
    EXPECT_EQ(frmFlotta->txtConducente->text(), QStringLiteral("Dell'Acqua Lucia"));
    tst::type(frmFlotta->txtNote, QStringLiteral("Prezzo € 4.500, però trattabile"));
    tst::click(frmFlotta->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    EXPECT_EQ(QFileInfo(path(QString::fromLatin1(FileFlotta))).size(), TSchedaAutomezzo::Dimensione);

    tst::click(frmFlotta->cmdEsci);
    soloVisibile(frmAvvio);

    // The customer editor takes the vehicle from the vehicle search.
    tst::click(frmAvvio->imgClienti);
    soloVisibile(frmClienti);
    tst::activate(frmClienti);
    // Reopened, the module starts on an empty card with no attachment and no position.
    EXPECT_TRUE(frmClienti->txtCognome->text().isEmpty()); // the module opens on an empty card
    EXPECT_TRUE(frmClienti->lblFile01->text().isEmpty());
    EXPECT_TRUE(frmClienti->lblPosizione->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), frmClienti->txtCognome);
    tst::click(frmClienti->cmdUltimo);
    EXPECT_EQ(frmClienti->txtNote->text(), QStringLiteral("Acconto di € 50 già versato, però"));
    EXPECT_TRUE(frmClienti->lblFile01->text().isEmpty());
    tst::click(frmClienti->cmdPrimo);
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Rossi"));
    EXPECT_TRUE(frmClienti->txtNote->text().isEmpty());
    EXPECT_EQ(frmClienti->lblFile01->text(), QStringLiteral("patente scansionata.pdf"));
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaFlotta*>(f);
        ASSERT_NE(d, nullptr);
        // A lower-case partial plate matches "FG123AB".
        tst::type(d->txtTarga, QStringLiteral("fg123"));
        tst::click(d->btnCerca);
        ASSERT_EQ(d->lstRecords->count(), 1);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    tst::click(frmClienti->impAutomezzo);
    EXPECT_EQ(frmClienti->txtVeicolo->text(), QStringLiteral("Autovettura"));
    // The customer editor's brand field receives brand and model joined by a space.
    EXPECT_EQ(frmClienti->txtMarca->text(), QStringLiteral("Fiat Panda"));
    EXPECT_EQ(frmClienti->txtTarga->text(), QStringLiteral("FG123AB"));
    // Taking a vehicle from the search leaves the vehicle editor hidden.
    EXPECT_TRUE(frmFlotta->isHidden());
    tst::click(frmClienti->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    EXPECT_EQ(QFileInfo(path(QString::fromLatin1(FileClienti))).size(), 2 * TSchedaCliente::Dimensione);

    // Customer export and card PDF.
    env.drive([&](TForm* f) {
        // The two replies are used in order by the dialogs the export opens; the No answers the
        // final question about opening the file, which is the message checked after the click.
        auto* d = qobject_cast<TfrmExpClienti*>(f);
        ASSERT_NE(d, nullptr);
        env.answer(MsgAnswer::Yes);
        env.answer(MsgAnswer::No);
        tst::click(d->cmdEsporta);
    });
    tst::click(frmClienti->cmdEsporta);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Le schede in archivio sono state esportate con "
                                                "successo.\r\n\r\nSi vuole aprire il file di Excel?"));
    const QString xlsClienti = latino(QStringLiteral("Clienti.xls"));
    EXPECT_TRUE(xlsClienti.contains(QStringLiteral("Rossi Mario")));
    EXPECT_TRUE(xlsClienti.contains(QStringLiteral("Acconto di € 50 già versato, però")));
    EXPECT_TRUE(xlsClienti.contains(QStringLiteral("FG123AB")));

    // Declines opening the PDF once it is written.
    env.answer(MsgAnswer::No);
    tst::click(frmClienti->cmdPDF);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("L'esportazione della scheda in PDF è terminata con "
                                                "successo.\r\n\r\nSi vuole aprire il file?"));
    // The PDF text is flattened before the search, so the names are found whatever the layout.
    const QString pdfTesto = pdftools::flat(pdftools::text(path(QStringLiteral("Cliente.pdf"))));
    EXPECT_TRUE(pdfTesto.contains(QStringLiteral("Rossi Mario"))) << pdfTesto.toStdString();
    EXPECT_TRUE(pdfTesto.contains(QStringLiteral("FG123AB"))) << pdfTesto.toStdString();

    tst::click(frmClienti->cmdEsci);
    soloVisibile(frmAvvio);

    // Vehicle export.
    tst::click(frmAvvio->imgAutomezzi);
    soloVisibile(frmFlotta);
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmExpFlotta*>(f);
        ASSERT_NE(d, nullptr);
        env.answer(MsgAnswer::Yes);
        env.answer(MsgAnswer::No);
        tst::click(d->cmdEsporta);
    });
    tst::click(frmFlotta->cmdEsporta);
    const QString xlsFlotta = latino(QStringLiteral("Flotta_Automezzi.xls"));
    EXPECT_TRUE(xlsFlotta.contains(QStringLiteral("FG123AB")));
    EXPECT_TRUE(xlsFlotta.contains(QStringLiteral("Prezzo € 4.500, però trattabile")));
    // With one vehicle card the last is the same card; its note and availability must survive the
    // export.
    tst::click(frmFlotta->cmdUltimo);
    EXPECT_EQ(frmFlotta->txtNote->text(), QStringLiteral("Prezzo € 4.500, però trattabile"));
    EXPECT_TRUE(frmFlotta->chkDisponibile->isChecked());
    tst::click(frmFlotta->cmdEsci);
    soloVisibile(frmAvvio);

    // ---- Warehouse ----
    tst::click(frmAvvio->imgMagazzino);
    soloVisibile(frmMagazzino);
    tst::activate(frmMagazzino);
    TfrmMagazzino* m = frmMagazzino;
    tst::type(m->txtCodice, QStringLiteral("FO-1234"));
    tst::type(m->txtTipologia, QStringLiteral("Filtri olio"));
    tst::type(m->txtMarca, QStringLiteral("Bosch"));
    tst::type(m->txtDescrizione, QStringLiteral("Filtro olio a cartuccia"));
    // Numeric fields are set directly rather than typed; the cost uses a comma as decimal
    // separator.
    m->txtGiacenza->setText(QStringLiteral("4"));
    m->txtSottoscorta->setText(QStringLiteral("3"));
    m->txtCosto->setText(QStringLiteral("6,80"));
    tst::click(m->cmdSalva);
    EXPECT_EQ(env.lastMessage(), kInserita);
    EXPECT_EQ(m->lblPosizione->text(), QStringLiteral("1"));

    // The dialog shows the current stock, 4; the amount field is cleared before typing so only "2"
    // is subtracted: 4 − 2 = 2.
    env.drive([](TForm* f) {
        auto* d = qobject_cast<TfrmGiacenza*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->txtGiacenza->text(), QStringLiteral("4"));
        d->txtAggiunta->clear();
        tst::type(d->txtAggiunta, QStringLiteral("2"));
        tst::click(d->btnAggiorna);
    });
    tst::click(m->btnSottrai);
    EXPECT_EQ(m->txtGiacenza->text(), QStringLiteral("2"));
    tst::click(m->cmdSalva);
    EXPECT_EQ(QFileInfo(path(QString::fromLatin1(FileMagazzino))).size(), TSchedaArticolo::Dimensione);

    tst::click(m->cmdNuovo);
    // Messages are cleared so the check after the under-stock pick sees only messages raised by
    // it.
    env.messages.clear();
    QStringList sotto;
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmSottoscorta*>(f);
        ASSERT_NE(d, nullptr);
        sotto = tst::listLines(d->lstRecords);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    // Stock 2 is below the threshold 3, so the article appears in the under-stock list.
    tst::click(m->cmdSottoscorta);
    ASSERT_EQ(sotto.size(), 1);
    EXPECT_TRUE(sotto[0].startsWith(QStringLiteral("FO-1234")));
    EXPECT_EQ(m->txtCodice->text(), QStringLiteral("FO-1234"));
    EXPECT_EQ(m->txtGiacenza->text(), QStringLiteral("2"));
    EXPECT_TRUE(env.messages.empty()) << env.lastMessage().toStdString();
    tst::type(m->txtCollocazione, QStringLiteral("Scaffale B"));
    tst::type(m->txtNote, QStringLiteral("Più richiesto, € 9 al pezzo"));
    tst::click(m->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    EXPECT_EQ(QFileInfo(path(QString::fromLatin1(FileMagazzino))).size(), TSchedaArticolo::Dimensione);

    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmExpMagazzino*>(f);
        ASSERT_NE(d, nullptr);
        env.answer(MsgAnswer::Yes);
        env.answer(MsgAnswer::No);
        tst::click(d->cmdEsporta);
    });
    tst::click(m->cmdEsporta);
    const QString xlsMagazzino = latino(QStringLiteral("Magazzino.xls"));
    EXPECT_TRUE(xlsMagazzino.contains(QStringLiteral("FO-1234")));
    EXPECT_TRUE(xlsMagazzino.contains(QStringLiteral("Filtro olio a cartuccia")));
    EXPECT_TRUE(xlsMagazzino.contains(QStringLiteral("Più richiesto, € 9 al pezzo")));

    env.answer(MsgAnswer::No);
    tst::click(m->cmdPDF);
    const QString pdfArticolo = pdftools::flat(pdftools::text(path(QStringLiteral("Articolo.pdf"))));
    EXPECT_TRUE(pdfArticolo.contains(QStringLiteral("FO-1234"))) << pdfArticolo.toStdString();
    EXPECT_TRUE(pdfArticolo.contains(QStringLiteral("Più richiesto, € 9 al pezzo"))) << pdfArticolo.toStdString();

    // Closing the window must return to the start menu just as the exit button does.
    m->close(); // the title bar's close button
    soloVisibile(frmAvvio);

    // ---- Inventory of one category ----
    tst::click(frmAvvio->imgInventario);
    soloVisibile(frmMenuRiepilogo);
    tst::activate(frmMenuRiepilogo);
    // A lower-case partial category selects "Filtri olio".
    tst::type(frmMenuRiepilogo->txtTipologia, QStringLiteral("filtri"));
    QStringList inventario;
    QString totale;
    env.drive([&](TForm* f) {
        auto* r = qobject_cast<TfrmRiepilogo*>(f);
        ASSERT_NE(r, nullptr);
        inventario = tst::listLines(r->lstRecords);
        totale = r->lblTotale->text();
        tst::click(r->btnEsci);
    });
    tst::click(frmMenuRiepilogo->btnVisualizza);
    ASSERT_EQ(inventario.size(), 1);
    EXPECT_TRUE(inventario[0].startsWith(QStringLiteral("FO-1234")));
    // The total is stock times cost: 2 × 6,80 = 13,60.
    EXPECT_EQ(totale, QStringLiteral("€ 13,60"));
    tst::click(frmMenuRiepilogo->imgEsci);
    soloVisibile(frmAvvio);

    // ---- End of the day ----
    tst::click(frmAvvio->imgEsci);
    // The exit on the start menu ends the program once.
    EXPECT_EQ(env.terminateCount, 1);
}

// A plain test with no fixture: only the Qt translations are loaded.
TEST(TraduzioniQt, QtDialogsSpeakItalian)
{
    // Installing must succeed, or the translated string below could not be checked.
    ASSERT_TRUE(InstallaTraduzioniQt());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("&Nome del file:"));
}

} // namespace
