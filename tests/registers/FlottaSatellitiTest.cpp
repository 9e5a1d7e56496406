// The vehicle register's satellites driven from its editor (and from the customer
// editor): search and picker, for-sale list, customer picker, export, card PDF,
// attachments, code checks, help and the start-menu tile.

#include "report/PdfTools.h"
#include "support/Harness.h"

#include "common/Schede.h"
#include "registers/Clienti.h"
#include "registers/Disponibili.h"
#include "registers/ExpFlotta.h"
#include "registers/Flotta.h"
#include "registers/TrovaClienti.h"
#include "registers/TrovaFlotta.h"
#include "shell/AllegaCartella.h"
#include "app/Avvio.h"
#include "shell/CodFisc.h"
#include "shell/Guida.h"
#include "shell/PartitaIVA.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>

using platform::MsgAnswer;
using platform::MsgKind;

namespace {

// One test vehicle given as raw UTF-8 fields. The last three fields have defaults, so a short
// initialiser such as the "Rimorchio" in the export test gets "No" as its sale flag and an empty
// chassis and colour.
struct Veicolo {
    const char* veicolo;
    const char* marca;
    const char* modello;
    const char* targa;
    const char* conducente;
    const char* recapito;
    const char* note;
    const char* disponibile = "No";
    const char* telaio = "";
    const char* colore = "";
};

// Builds one vehicle card from a Veicolo and returns its bytes. Fuel "Diesel" and the registration
// date are always the same, so the tests expect them in the editor, the customer editor and both
// exported rows. The export test counts two cards as 2 * TSchedaAutomezzo::Dimensione bytes, so
// the returned bytes can be joined one after another to form the archive.
QByteArray scheda(const Veicolo& v)
{
    TSchedaAutomezzo s;
    s.imposta("Veicolo", QString::fromUtf8(v.veicolo));
    s.imposta("Marca", QString::fromUtf8(v.marca));
    s.imposta("Modello", QString::fromUtf8(v.modello));
    s.imposta("Targa", QString::fromUtf8(v.targa));
    s.imposta("Conducente", QString::fromUtf8(v.conducente));
    s.imposta("Recapito", QString::fromUtf8(v.recapito));
    s.imposta("Note", QString::fromUtf8(v.note));
    s.imposta("Disponibile", QString::fromUtf8(v.disponibile));
    s.imposta("Telaio", QString::fromUtf8(v.telaio));
    s.imposta("Colore", QString::fromUtf8(v.colore));
    s.imposta("Alimentazione", QStringLiteral("Diesel"));
    s.imposta("Immatricolazione", QStringLiteral("12/05/2019"));
    return s.dati();
}

// A realistic small fleet.
const std::vector<Veicolo>& parco()
{
    static const std::vector<Veicolo> v = {
        {"Autovettura", "Fiat", "Panda 1.2 Lounge", "FG123AB", "Rossi Mario", "333 1234567",
         "Tagliando a 30.000 km", "Sì", "ZFA31200000123456", "Bianco"},
        {"Furgone", "Iveco", "Daily 35C15", "EZ987CD", "Autotrasporti Bergamaschi S.r.l.",
         "035 998877", "Cinghia sostituita", "No", "ZCFC35A0005123456", "Grigio"},
        {"Autovettura", "Volkswagen", "Golf Variant", "GA456EF", "Niccolò Dell'Acqua",
         "347 7654321", "Vendita al miglior offerente: trattativa privata", "Sì",
         "WVWZZZ1KZAW000111", "Blu notte"},
        {"Camper", "Fiat", "Ducato Maxi", "CR222GH", "rossi maria", "340 1112223", "", "??", "", ""},
        {"Motociclo", "Ducati", "", "AB12345", "Bianchi Luca", "", "", "Sì", "", "Rosso"},
    };
    return v;
}

class FlottaSatellitiTest : public AppTest {
protected:
    // The base SetUp runs first. The vehicle editor is then shown at a fixed normal size and made
    // active, so each test starts with it as the window that owns the buttons the tests click.
    void SetUp() override
    {
        AppTest::SetUp();
        frmFlotta->Show();
        frmFlotta->showNormal();
        frmFlotta->resize(1000, 700);
        tst::activate(frmFlotta);
    }

    // Replaces the whole vehicle archive with the given cards in the given order. The order
    // decides the positions the editor later reports. With no argument it writes the full
    // five-card fleet.
    void scriviParco(std::vector<Veicolo> v = parco())
    {
        QByteArray all;
        for (const Veicolo& x : v)
            all += scheda(x);
        writeFile(QString::fromLatin1(FileFlotta), all);
    }

    // Returns the index of the first list line that begins with the prefix, or -1 when none does.
    // The tests check presence with EXPECT_GE(..., 0).
    static int riga(TListBox* l, const QString& inizio)
    {
        for (int i = 0; i < l->count(); ++i)
            if (l->line(i).startsWith(inizio))
                return i;
        return -1;
    }
};

// Two criteria are combined: type "AUTO" and owner "ROSSI", both typed in upper case. Only the
// Panda (Autovettura, Rossi Mario) meets both. The camper's "rossi maria" is not an Autovettura,
// and the Golf's owner is not a Rossi.
TEST_F(FlottaSatellitiTest, SearchWithSeveralCriteriaLoadsTheWholeCard)
{
    scriviParco();
    std::vector<QString> righe;
    QString trovate;
    // The lambda runs on the dialog that the cmdTrova click below opens modally. Results are
    // copied out into righe and trovate so they can be checked after the dialog has closed.
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaFlotta*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Trova automezzi in archivio"));
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("flotta"));
        EXPECT_EQ(QApplication::focusWidget(), d->txtVeicolo);
        tst::type(d->txtVeicolo, QStringLiteral("AUTO"));
        // Return in the type field moves the focus on, and the test expects it to land in
        // txtAlimentazione.
        tst::key(d->txtVeicolo, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->txtAlimentazione);
        tst::type(d->txtConducente, QStringLiteral("ROSSI"));
        tst::shot(d, "trovaflotta_criteri");
        tst::click(d->btnCerca);
        EXPECT_TRUE(d->panContainer->isVisible());
        for (int i = 0; i < d->lstRecords->count(); ++i)
            righe.push_back(d->lstRecords->line(i));
        trovate = d->lblTrovate->text();
        // Double-clicking the single result loads that card into the editor and closes the dialog.
        tst::dblClickListLine(d->lstRecords, 0);
    });
    tst::click(frmFlotta->cmdTrova);
    ASSERT_EQ(righe.size(), 1u);
    // Character positions of the columns.
    const QString& r = righe[0];
    EXPECT_EQ(r.mid(0, 30), QStringLiteral("Fiat Panda 1.2 Lounge").leftJustified(30));
    EXPECT_EQ(r.mid(30, 9), QStringLiteral("  Targa: "));
    EXPECT_EQ(r.mid(39, 12), QStringLiteral("FG123AB     "));
    EXPECT_EQ(r.mid(51, 2), QStringLiteral("  "));
    EXPECT_EQ(r.mid(53, 25), QStringLiteral("Rossi Mario").leftJustified(25));
    EXPECT_EQ(r.mid(78, 7), QStringLiteral("  Tel. "));
    EXPECT_EQ(r.mid(85, 15), QStringLiteral("333 1234567    "));
    EXPECT_EQ(r.mid(100), QStringLiteral("  Tagliando a 30.000 km"));
    EXPECT_EQ(trovate, QStringLiteral("Il presente riepilogo contiene 1 schede."));
    // The editor now points at card 1, where the Panda sits in the archive.
    EXPECT_EQ(frmFlotta->lblPosizione->text(), QStringLiteral("1"));
    EXPECT_EQ(frmFlotta->txtTelaio->text(), QStringLiteral("ZFA31200000123456"));
    EXPECT_EQ(frmFlotta->txtAlimentazione->text(), QStringLiteral("Diesel"));
    // The stored "Sì" ticks the for-sale box.
    EXPECT_TRUE(frmFlotta->chkDisponibile->isChecked());
    // These fields are not set by scheda(). Filling them makes the screenshot a full card and
    // gives the save below something to write.
    frmFlotta->txtImpianti->setText(QStringLiteral("Climatizzatore, gancio traino, sensori di parcheggio posteriori"));
    frmFlotta->txtOfficina->setText(QStringLiteral("Libretto n. AB1234567 del 12/05/2019 - CdP digitale n. 998877"));
    frmFlotta->txtCompagnia->setText(QStringLiteral("Società Reale Mutua"));
    frmFlotta->txtStato->setText(QStringLiteral("Buono"));
    frmFlotta->txtCodFisc->setText(QStringLiteral("RSSMRA80A01H501U"));
    frmFlotta->txtPneumatici->setText(QStringLiteral("175/65 R14 82T Michelin Alpin (invernali)"));
    frmFlotta->txtLitro->setText(QStringLiteral("18"));
    frmFlotta->txtAmbientale->setText(QStringLiteral("Euro 6d-TEMP"));
    tst::shot(frmFlotta->panContainer, "flotta_scheda");
    // Saving now overwrites that very card.
    tst::click(frmFlotta->cmdSalva);
    EXPECT_EQ(env.lastMessage(),
              QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
}

// With no criteria at all, every card in the archive is listed.
TEST_F(FlottaSatellitiTest, SearchResultsOfTheWholeArchive)
{
    scriviParco();
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaFlotta*>(f);
        tst::click(d->btnCerca);
        EXPECT_EQ(d->lstRecords->count(), 5);
        EXPECT_EQ(d->lblTrovate->text(), QStringLiteral("Il presente riepilogo contiene 5 schede."));
        // Make with an empty model: one blank, padded on.
        EXPECT_GE(riga(d->lstRecords, QStringLiteral("Ducati                          Targa: AB12345")), 0);
        // A long owner is cut to its column.
        EXPECT_GE(riga(d->lstRecords, QStringLiteral("Iveco Daily 35C15               Targa: EZ987CD       "
                                                     "Autotrasporti Bergamaschi  Tel.")),
                  0);
        tst::shot(d, "trovaflotta_risultati");
        // A stored type outside the list still shows in the editor.
        tst::dblClickListLine(d->lstRecords, riga(d->lstRecords, QStringLiteral("Fiat Ducato")));
    });
    tst::click(frmFlotta->cmdTrova);
    EXPECT_EQ(frmFlotta->txtVeicolo->text(), QStringLiteral("Camper"));
    EXPECT_EQ(frmFlotta->lblPosizione->text(), QStringLiteral("4"));
    // Its flag is neither "Sì" nor "No": the box keeps its state.
    EXPECT_FALSE(frmFlotta->chkDisponibile->isChecked());
}

// Two Daily cards differ only in their chassis, so their list lines are identical. The card that
// gets loaded must follow the clicked line index, not its text.
TEST_F(FlottaSatellitiTest, EqualLinesEachLoadTheirOwnVehicle)
{
    Veicolo a = parco()[1];
    Veicolo b = a;
    b.telaio = "SECONDO";
    // The Panda comes first, so the two Dailies sit at positions 2 and 3. That is why the check
    // below uses linea + 2.
    scriviParco({parco()[0], a, b});
    // Each pass reopens the search dialog and picks a different one of the two equal lines.
    for (int linea : {0, 1}) {
        env.drive([&](TForm* f) {
            auto* d = qobject_cast<TfrmTrovaFlotta*>(f);
            tst::type(d->txtMarca, QStringLiteral("iveco"));
            tst::click(d->btnCerca);
            ASSERT_EQ(d->lstRecords->count(), 2);
            ASSERT_EQ(d->lstRecords->line(0), d->lstRecords->line(1));
            tst::dblClickListLine(d->lstRecords, linea);
        });
        tst::click(frmFlotta->cmdTrova);
        EXPECT_EQ(frmFlotta->lblPosizione->text(), QString::number(linea + 2));
        EXPECT_EQ(frmFlotta->txtTelaio->text(),
                  linea == 0 ? QStringLiteral("ZCFC35A0005123456") : QStringLiteral("SECONDO"));
    }
}

// The same search dialog, opened from the customer editor, is tagged "clienti". Picking a vehicle
// fills only the customer's vehicle fields.
TEST_F(FlottaSatellitiTest, CustomerEditorTakesTheVehicleIdentification)
{
    scriviParco();
    frmFlotta->Hide();
    frmClienti->Show();
    tst::activate(frmClienti);
    frmClienti->txtCognome->setText(QStringLiteral("Verdi"));
    // A position of 7 and a surname are set beforehand, so the test can show that the pick leaves
    // both alone.
    frmClienti->lblPosizione->setText(QStringLiteral("7"));
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaFlotta*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("clienti"));
        tst::type(d->txtMarca, QStringLiteral("duca"));
        tst::click(d->btnCerca);
        tst::dblClickListLine(d->lstRecords, riga(d->lstRecords, QStringLiteral("Ducati")));
    });
    tst::click(frmClienti->impAutomezzo);
    EXPECT_EQ(frmClienti->txtVeicolo->text(), QStringLiteral("Motociclo"));
    // Make and model are joined by a blank, so a vehicle with no model arrives as "Ducati ".
    EXPECT_EQ(frmClienti->txtMarca->text(), QStringLiteral("Ducati "));
    EXPECT_EQ(frmClienti->txtTarga->text(), QStringLiteral("AB12345"));
    EXPECT_EQ(frmClienti->txtColore->text(), QString()); // the chassis, not the colour "Rosso"
    EXPECT_EQ(frmClienti->txtImmatricolazione->text(), QStringLiteral("12/05/2019"));
    EXPECT_EQ(frmClienti->txtAlimentazione->text(), QStringLiteral("Diesel"));
    EXPECT_EQ(frmClienti->txtCognome->text(), QStringLiteral("Verdi"));
    EXPECT_EQ(frmClienti->lblPosizione->text(), QStringLiteral("7"));

    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaFlotta*>(f);
        // The lower-case "wvw" still finds the Golf's chassis "WVWZZZ1KZAW000111".
        tst::type(d->txtTelaio, QStringLiteral("wvw"));
        tst::click(d->btnCerca);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    tst::click(frmClienti->impAutomezzo);
    EXPECT_EQ(frmClienti->txtColore->text(), QStringLiteral("WVWZZZ1KZAW000111"));
    // A second pick overwrites the vehicle fields that the first pick filled.
    EXPECT_EQ(frmClienti->txtMarca->text(), QStringLiteral("Volkswagen Golf Variant"));
    // Nothing reached the vehicle editor.
    EXPECT_TRUE(frmFlotta->txtMarca->text().isEmpty());
}

// A dialog built by hand with the tag "Flotta" matches neither "flotta" nor "clienti" as written.
// The test expects the double-click to deliver the card to no editor.
TEST_F(FlottaSatellitiTest, UnknownTagDeliversNothing)
{
    scriviParco();
    auto* d = new TfrmTrovaFlotta(frmFlotta);
    d->lblMemory->setText(QStringLiteral("Flotta"));
    env.drive([&](TForm*) {
        tst::click(d->btnCerca);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    d->ShowModal();
    // The dialog was made with new here, so the test deletes it once ShowModal returns.
    delete d;
    EXPECT_TRUE(frmFlotta->txtMarca->text().isEmpty());
    EXPECT_TRUE(frmFlotta->lblPosizione->text().isEmpty());
}

TEST_F(FlottaSatellitiTest, ForSaleListShowsTickedVehiclesAndLoadsOne)
{
    scriviParco();
    QStringList righe;
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmDisponibili*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Riepilogo automezzi in vendita"));
        // The search field gets the focus when the dialog opens, so typing can start at once.
        EXPECT_EQ(QApplication::focusWidget(), d->txtTrova);
        for (int i = 0; i < d->lstRecords->count(); ++i)
            righe << d->lstRecords->line(i);
        tst::type(d->txtTrova, QStringLiteral("golf"));
        tst::click(d->btnTrova);
        tst::shot(d, "disponibili");
        // btnTrova moves the selection to a line that matches "golf". Double-clicking the selected
        // index loads that vehicle, as the owner and position 3 checked below confirm.
        tst::dblClickListLine(d->lstRecords, d->lstRecords->itemIndex());
    });
    tst::click(frmFlotta->cmdDisponibili);
    ASSERT_EQ(righe.size(), 3);
    // Sorted by text, A-Z folded.
    EXPECT_TRUE(righe[0].startsWith(QStringLiteral("Ducati ")));
    EXPECT_TRUE(righe[1].startsWith(QStringLiteral("Fiat Panda")));
    EXPECT_TRUE(righe[2].startsWith(QStringLiteral("Volkswagen Golf Variant")));
    EXPECT_EQ(frmFlotta->txtConducente->text(), QStringLiteral("Niccolò Dell'Acqua"));
    EXPECT_EQ(frmFlotta->lblPosizione->text(), QStringLiteral("3"));
    EXPECT_TRUE(frmFlotta->chkDisponibile->isChecked());
}

// The customer archive holds one card, and the vehicle archive is never written. The pick fills
// the owner, the fiscal code and the phone. The make and the empty position stay as they were, and
// no vehicle file is created.
TEST_F(FlottaSatellitiTest, CustomerPickerFillsTheOwner)
{
    TSchedaCliente c;
    c.imposta("Cognome", QStringLiteral("Dell'Acqua"));
    c.imposta("Nome", QString());
    c.imposta("CodFisc", QStringLiteral("DLLNCC80A01F205X"));
    c.imposta("Recapito", QStringLiteral("347 7654321"));
    writeFile(QString::fromLatin1(FileClienti), c.dati());
    frmFlotta->txtMarca->setText(QStringLiteral("Fiat"));
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaClienti*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("flotta"));
        tst::click(d->btnCerca);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    tst::click(frmFlotta->impAutomezzo);
    // Surname and first name are joined by a blank, so the empty first name leaves "Dell'Acqua ".
    EXPECT_EQ(frmFlotta->txtConducente->text(), QStringLiteral("Dell'Acqua "));
    EXPECT_EQ(frmFlotta->txtCodFisc->text(), QStringLiteral("DLLNCC80A01F205X"));
    EXPECT_EQ(frmFlotta->txtRecapito->text(), QStringLiteral("347 7654321"));
    EXPECT_EQ(frmFlotta->txtMarca->text(), QStringLiteral("Fiat"));
    EXPECT_TRUE(frmFlotta->lblPosizione->text().isEmpty());
    EXPECT_FALSE(QFile::exists(path(QString::fromLatin1(FileFlotta))));
}

// The notes contain "<" and "&" to check HTML escaping. The second card has only its type set, so
// most of its cells are empty.
TEST_F(FlottaSatellitiTest, ExportWritesTheSheetOfASmallArchive)
{
    Veicolo a = parco()[0];
    a.note = "Prezzo < 5.000 & trattabile";
    Veicolo vuoto{"Rimorchio", "", "", "", "", "", ""};
    scriviParco({a, vuoto});
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmExpFlotta*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Esporta archivio parco automezzi in Microsoft Excel"));
        // The grid has 26 columns and the file has 25 headings. Grid header 18 is the 18th file
        // heading, so grid column c shows file column c - 1.
        ASSERT_EQ(d->grdRecords->rowCount(), 2);
        ASSERT_EQ(d->grdRecords->columnCount(), 26);
        EXPECT_EQ(d->grdRecords->horizontalHeaderItem(18)->text(),
                  QStringLiteral("Libretto circolazione e Certificato proprietà"));
        // Worked mapping: grid column 11 is file column 10, "Acquisto". The grid keeps the
        // trailing blank, while the file row below expects "Data:   Prezzo:" without it.
        EXPECT_EQ(d->grdRecords->cell(11, 1), QStringLiteral("Data:   Prezzo: "));
        // The empty make and model still give their joining blank " " in the grid. The file
        // expects an empty cell.
        EXPECT_EQ(d->grdRecords->cell(2, 1), QStringLiteral(" "));
        // The phone column takes typing; what is typed goes to the file only.
        d->grdRecords->setCell(24, 1, QStringLiteral("0471 000111"));
        tst::shot(d, "expflotta");
        tst::click(d->cmdEsporta);
    });
    tst::click(frmFlotta->cmdEsporta);
    // The test expects two messages, the second being the success prompt. With the harness answer
    // it gets, the file is then opened, as the check on env.opened shows.
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[1].text,
              QStringLiteral("Le schede in archivio sono state esportate con successo.\r\n\r\n"
                             "Si vuole aprire il file di Excel?"));
    ASSERT_EQ(env.opened.size(), 1u);
    EXPECT_EQ(env.opened[0], QUrl::fromLocalFile(path(QStringLiteral("Flotta_Automezzi.xls"))));

    // The expected file is one line of HTML with Excel worksheet markup, declared as windows-1252.
    // Accented headings are therefore written as the single bytes \xE0. Each heading cell is bold,
    // is forced to text format and carries its own width.
    const QByteArray xls = readFile(QStringLiteral("Flotta_Automezzi.xls"));
    const char* const testata[][2] = {
        {"Tipo veicolo", "250"}, {"Marca e modello", "250"}, {"Colore", "250"},
        {"Alimentazione", "250"}, {"Targa", "250"}, {"Impianti e accessori", "300"},
        {"Telaio", "250"}, {"Data immatricolazione", "200"}, {"Cilindrata", "200"},
        {"Cavalli fiscali / kW", "250"}, {"Acquisto", "250"}, {"Apparato Telepass", "250"},
        {"Numero posti", "150"}, {"Tessera Viacard", "250"}, {"Destinazione ed uso", "250"},
        {"Pneumatici", "250"}, {"Compatibilit\xE0 ambientale", "200"},
        {"Libretto circolazione e Certificato propriet\xE0", "300"},
        {"Compagnia assicurazione", "250"}, {"Incidenti subiti", "300"},
        {"Stato veicolo", "250"}, {"Proprietario o responsabile", "250"},
        {"Codice fiscale", "200"}, {"Telefono preferenziale", "250"}, {"Note", "350"}};
    QByteArray atteso =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\"><head>"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
        "<!--[if gte mso 9]><xml><x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
        "<x:Name>Flotta Automezzi</x:Name><x:WorksheetOptions><x:Selected/><x:Panes><x:Pane>"
        "<x:Number>1</x:Number><x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
        "<x:ProtectContents>False</x:ProtectContents><x:ProtectObjects>False</x:ProtectObjects>"
        "<x:ProtectScenarios>False</x:ProtectScenarios></x:WorksheetOptions></x:ExcelWorksheet>"
        "</x:ExcelWorksheets></x:ExcelWorkbook></xml><![endif]--></head><body><table x:str><tr>";
    for (const auto& t : testata)
        atteso += QByteArray("<td style=\"text-align: left; font-weight: bold; mso-number-format:'\\@';\" sdnum=\"1040;0;@\" width=") + t[1] + ">" +
                  t[0] + "</td>";
    atteso += "</tr>";
    // Builds one data row: every cell is left-aligned and in text format, with no width.
    auto righe = [](std::initializer_list<const char*> celle) {
        QByteArray r = "<tr>";
        for (const char* c : celle)
            r += QByteArray("<td style=\"text-align: left; mso-number-format:'\\@';\" sdnum=\"1040;0;@\">") + c + "</td>";
        return r + "</tr>";
    };
    // The Diesel fuel and the registration date come from scheda(), and the Acquisto cell keeps
    // its labels even with no data. The "<" and "&" in the notes are written as entities.
    atteso += righe({"Autovettura", "Fiat Panda 1.2 Lounge", "Bianco", "Diesel", "FG123AB", "",
                     "ZFA31200000123456", "12/05/2019", "", "", "Data:   Prezzo:", "", "", "", "", "",
                     "", "", "", "", "", "Rossi Mario", "", "333 1234567",
                     "Prezzo &lt; 5.000 &amp; trattabile"});
    // The phone typed into grid column 24 lands in file column 23.
    atteso += righe({"Rimorchio", "", "", "Diesel", "", "", "", "12/05/2019", "", "",
                     "Data:   Prezzo:", "", "", "", "", "", "", "", "", "", "", "", "", "0471 000111",
                     ""});
    atteso += "</table></body></html>";
    EXPECT_EQ(xls, atteso);
    // The archive is unchanged by what was typed in the grid.
    EXPECT_EQ(readFile(QString::fromLatin1(FileFlotta)).size(), 2 * TSchedaAutomezzo::Dimensione);
}

// The archive is not written here, so the PDF is built from the values on screen. The weight field
// set to "PESONASCOSTO" is checked to be absent from the text.
TEST_F(FlottaSatellitiTest, CardPdfShowsTheCardOnScreen)
{
    frmFlotta->txtVeicolo->setText(QStringLiteral("Autovettura"));
    frmFlotta->txtMarca->setText(QStringLiteral("Fiat"));
    frmFlotta->txtModello->setText(QStringLiteral("Panda"));
    frmFlotta->txtTarga->setText(QStringLiteral("FG123AB"));
    frmFlotta->txtDataAcq->setText(QStringLiteral("03/04/2020"));
    frmFlotta->txtPrezzoAcq->setText(QStringLiteral("9.800,00 €"));
    frmFlotta->txtAmbientale->setText(QStringLiteral("Euro 6"));
    frmFlotta->txtConducente->setText(QStringLiteral("Niccolò Dell'Acqua"));
    frmFlotta->txtPeso->setText(QStringLiteral("PESONASCOSTO"));
    // The open prompt is answered No, so the PDF is written but not opened.
    env.answer(MsgAnswer::No);
    tst::click(frmFlotta->cmdPDF);
    const QString file = path(QStringLiteral("Automezzo.pdf"));
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(env.opened.empty());
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                             "Si vuole aprire il file?"));
    // The written file has to pass the PDF checker with exit code 0 before its flattened text is
    // searched for the card's lines.
    const auto chk = pdftools::check(file);
    EXPECT_EQ(chk.exitCode, 0) << chk.out.toStdString();
    const QString testo = pdftools::flat(pdftools::text(file));
    for (const char* atteso :
         {"SCHEDA AUTOMEZZO", "Marca e modello: Fiat Panda", "Data acquisto: 03/04/2020 - Prezzo: 9.800,00 €",
          "Compatibilità ambientale: Euro 6", "Proprietario o responsabile: Niccolò Dell'Acqua",
          "Stampa eseguita in data 15/03/2024 alle ore 10:30:45"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    EXPECT_FALSE(testo.contains(QStringLiteral("PESONASCOSTO")));

    // A second export overwrites the file without asking, and opens it on Yes.
    frmFlotta->txtMarca->setText(QStringLiteral("Lancia"));
    tst::click(frmFlotta->cmdPDF);
    ASSERT_EQ(env.opened.size(), 1u);
    EXPECT_EQ(env.opened[0], QUrl::fromLocalFile(file));
    EXPECT_TRUE(pdftools::text(file).contains(QStringLiteral("Lancia Panda")));
}

// The editor's file label arrives trimmed in the dialog. Clearing slot 1 empties its file name but
// keeps its description, and the description typed into slot 2 comes back on Apply.
TEST_F(FlottaSatellitiTest, AttachmentsComeBackIntoTheEditor)
{
    frmFlotta->lblFile01->setText(QStringLiteral("  libretto.pdf "));
    frmFlotta->lblDesc01->setText(QStringLiteral("Libretto"));
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmAllegaCartella*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->lblMemory->text(), QStringLiteral("flotta"));
        EXPECT_EQ(d->txtFile01->text(), QStringLiteral("libretto.pdf"));
        d->txtDesc02->setText(QStringLiteral("Polizza RCA"));
        tst::click(d->imgCancella01);
        tst::click(d->btnApplica);
    });
    tst::click(frmFlotta->cmdAllega);
    EXPECT_TRUE(frmFlotta->lblFile01->text().isEmpty());
    EXPECT_EQ(frmFlotta->lblDesc01->text(), QStringLiteral("Libretto"));
    EXPECT_EQ(frmFlotta->lblDesc02->text(), QStringLiteral("Polizza RCA"));
}

// The content of the field decides which check opens. Empty goes to the fiscal-code window with an
// empty field. Eleven digits with blanks around them go to the VAT window, trimmed. A 16-character
// code goes to the fiscal-code window as it is.
TEST_F(FlottaSatellitiTest, FiscalCodeButtonChoosesTheCheck)
{
    struct Caso {
        QString codice;
        QString finestra;
        QString campo;
    } casi[] = {{QStringLiteral(""), QStringLiteral("TfrmCodFisc"), QStringLiteral("")},
                {QStringLiteral(" 01234567890 "), QStringLiteral("TfrmPartitaIva"), QStringLiteral("01234567890")},
                {QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("TfrmCodFisc"), QStringLiteral("RSSMRA80A01H501U")}};
    for (const Caso& c : casi) {
        frmFlotta->txtCodFisc->setText(c.codice);
        QString visto;
        // Only one of the two windows opens for each case, so whichever cast succeeds records what
        // that window received.
        env.drive([&](TForm* f) {
            if (auto* d = qobject_cast<TfrmCodFisc*>(f))
                visto = d->txtCodFisc->text();
            else if (auto* p = qobject_cast<TfrmPartitaIva*>(f))
                visto = p->txtPartitaIva->text();
        });
        // The record of modal windows is cleared on every pass, so each click must open exactly
        // one window.
        env.modalShown.clear();
        tst::click(frmFlotta->btnCodFisc);
        ASSERT_EQ(env.modalShown.size(), 1u);
        EXPECT_EQ(env.modalShown[0], c.finestra);
        EXPECT_EQ(visto, c.campo);
    }
}

TEST_F(FlottaSatellitiTest, HelpShowsTheEditorsTitleAndParagraphs)
{
    QString titolo, testo;
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmGuida*>(f);
        ASSERT_NE(d, nullptr);
        titolo = d->lblTitolo->text();
        testo = d->txtGuida->text();
    });
    tst::click(frmFlotta->cmdGuida);
    EXPECT_EQ(titolo, QStringLiteral("Applicazione Parco Automezzi."));
    // "\r\n\r\n" does not contain "\n\n", so adding both counts never counts a break twice. Seven
    // breaks mean eight paragraphs, whichever line ending the text uses.
    EXPECT_EQ(testo.count(QStringLiteral("\n\n")) + testo.count(QStringLiteral("\r\n\r\n")), 7);
    EXPECT_TRUE(testo.startsWith(QStringLiteral("Questa applicazione")));
}

// The start-menu tile shows the vehicle editor with a cleared form and hides the menu. Closing the
// editor brings the menu back without ending the application.
TEST_F(FlottaSatellitiTest, StartMenuTileOpensTheRegisterAndClosingReturns)
{
    frmFlotta->Hide();
    frmFlotta->txtMarca->setText(QStringLiteral("resto"));
    frmAvvio->Show();
    tst::click(frmAvvio->imgAutomezzi);
    EXPECT_TRUE(frmFlotta->isVisible());
    EXPECT_FALSE(frmAvvio->isVisible());
    EXPECT_TRUE(frmFlotta->txtMarca->text().isEmpty());
    tst::click(frmFlotta->cmdEsci);
    EXPECT_FALSE(frmFlotta->isVisible());
    EXPECT_TRUE(frmAvvio->isVisible());
    EXPECT_EQ(env.terminateCount, 0);
}

} // namespace

namespace {

// The card preview opens one modal window. Printing hands one PDF to the harness, and its text
// must show the make and model typed on screen.
TEST_F(FlottaSatellitiTest, CardPrintAndPreviewAndListPrint)
{
    scriviParco();
    frmFlotta->txtMarca->setText(QStringLiteral("Iveco"));
    frmFlotta->txtModello->setText(QStringLiteral("Daily"));
    tst::click(frmFlotta->cmdAnteprima);
    ASSERT_EQ(env.modalShown.size(), 1u);
    tst::click(frmFlotta->cmdStampa);
    ASSERT_EQ(env.printedFiles.size(), 1u);
    const QString scheda = pdftools::flat(pdftools::text(env.printedFiles[0]));
    EXPECT_TRUE(scheda.contains(QStringLiteral("SCHEDA AUTOMEZZO"))) << scheda.toStdString();
    EXPECT_TRUE(scheda.contains(QStringLiteral("Marca e modello: Iveco Daily")));

    // Printing from the search dialog adds a second printed file: the list of every card, because
    // no criteria are set.
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaFlotta*>(f);
        tst::click(d->btnCerca);
        tst::click(d->btnStampa);
    });
    tst::click(frmFlotta->cmdTrova);
    ASSERT_EQ(env.printedFiles.size(), 2u);
    // The flattened list text is expected to read "Targa:" with a single blank on each side, where
    // the on-screen line is padded to fixed columns.
    const QString elenco = pdftools::flat(pdftools::text(env.printedFiles[1], true));
    EXPECT_TRUE(elenco.contains(QStringLiteral("Riepilogo parco automezzi"))) << elenco.toStdString();
    EXPECT_TRUE(elenco.contains(QStringLiteral("Volkswagen Golf Variant Targa: GA456EF"))) << elenco.toStdString();
}

} // namespace

namespace {

// With an empty archive the grid has no rows, and the file ends right after the last heading, the
// 350-wide "Note".
TEST_F(FlottaSatellitiTest, ExportOfAnEmptyArchiveWritesTheHeaderRowOnly)
{
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmExpFlotta*>(f);
        EXPECT_EQ(d->grdRecords->rowCount(), 0);
        tst::click(d->cmdEsporta);
    });
    // The first prompt is answered Yes and the second, the offer to open the file, No. That is why
    // nothing is opened.
    env.answers = {MsgAnswer::Yes, MsgAnswer::No};
    tst::click(frmFlotta->cmdEsporta);
    const QByteArray xls = readFile(QStringLiteral("Flotta_Automezzi.xls"));
    EXPECT_TRUE(xls.endsWith("<td style=\"text-align: left; font-weight: bold; mso-number-format:'\\@';\" sdnum=\"1040;0;@\" width=350>Note</td>"
                             "</tr></table></body></html>"));
    // The header row is the only "<tr>" in the file, and the file is written without any line
    // breaks.
    EXPECT_EQ(xls.count("<tr>"), 1);
    EXPECT_FALSE(xls.contains('\n'));
    EXPECT_TRUE(env.opened.empty());
    EXPECT_EQ(readFile(QString::fromLatin1(FileFlotta)).size(), 0);
}

} // namespace
