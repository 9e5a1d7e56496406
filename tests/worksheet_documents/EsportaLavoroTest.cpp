// The year's work sheets exported to "Schede_di_Lavoro.xls" from the editor, read back
// by the spreadsheet program.

#include "Fixture.h"
#include "support/FoglioCalcolo.h"

#include "common/Cp1252.h"
#include "worksheet_documents/ExpLavoro.h"

#include <QDir>
#include <QFile>

using platform::MsgAnswer;
using platform::MsgKind;
using namespace lavoro_test;

namespace {

// The 25 headers in the order the spreadsheet shows them; r[i] below indexes this same order.
const char* const kIntestazioni[] = {
    "Scheda n.", "Data emissione", "Modalità di pagamento", "Marca e modello veicolo", "Targa",
    "Livello carburante", "Km percorsi", "Scadenza tagliando", "Livelli olio", "Cognome e nome Cliente",
    "Codice fiscale", "Telefono preferenziale", "Indirizzo e città", "Data accettazione veicolo",
    "Luogo intervento", "Meccanico esecutore", "Anomalie segnalate dal Cliente", "Controlli effettuati",
    "Lavori eseguiti", "Ricambi e materiali utilizzati", "Raccomandazioni per il Cliente",
    "Stato dei lavori", "Annotazioni", "Estremi ricevuta o fattura", "Data riconsegna veicolo"};

// The invoiced total of sheet n, with the decimals the archive holds.
QString totale(int n)
{
    // Sheet 1 has no invoice text, so its joined cell is the total alone.
    return n == 1 ? QStringLiteral("150,00") : n == 2 ? QStringLiteral("465,00") : QStringLiteral("0,00");
}

// Every field of one sheet, told apart by its number n.
QByteArray foglio(int n)
{
    // Each field holds n, or a character the export must carry through: &, <, >, è, €, à, ù, or a
    // code with leading zeros.
    const QString k = QString::number(n);
    return scheda({{"NumScheda", k},
                   {"Data", QStringLiteral("0%1/03/2024").arg(n)},
                   {"Pagamento", QStringLiteral("Contanti & carta ") + k},
                   {"Marca", QStringLiteral("Fiat <Panda> ") + k},
                   {"Targa", QStringLiteral("AB12%1CD").arg(n)},
                   {"Carburante", QStringLiteral("Metà")},
                   {"Km", QStringLiteral("8500") + k},
                   {"Tagliando", QStringLiteral("90.000 km")},
                   {"Olio", QStringLiteral("Olio ok ") + k},
                   {"Cliente", QStringLiteral("Niccolò Dell'Acqua ") + k},
                   {"CodFisc", QStringLiteral("00123") + k},
                   {"Recapito", QStringLiteral("0347 7654321")},
                   {"IndirizzoRes", QStringLiteral("Via Garibaldi 5, Cantù")},
                   {"DataAccetta", QStringLiteral("13/03/2024")},
                   {"Luogo", QStringLiteral("Sede officina")},
                   {"Meccanico", QStringLiteral("Gianluca Però")},
                   {"Anomalie", QStringLiteral("Rumore < 3 dB")},
                   {"Controlli", QStringLiteral("Freni & sospensioni")},
                   {"Lavori", QStringLiteral("Pastiglie: € 80")},
                   {"Ricambi", QStringLiteral("Brembo")},
                   {"Raccomandazioni", QStringLiteral("Dischi entro 5.000 km")},
                   {"Stato", QStringLiteral("Riparato")},
                   {"Annotazioni", QStringLiteral("Già avvisato")},
                   {"Fattura", n == 1 ? QString() : QStringLiteral("Ricevuta ") + k},
                   {"TotFattura", totale(n)},
                   {"DataRiconsegna", QStringLiteral("15/03/2024")}});
}

class EsportaLavoroTest : public LavoroTest {};

} // namespace

TEST_F(EsportaLavoroTest, TheSpreadsheetProgramReadsEverySheetWithAllItsColumns)
{
    // Three sheets in the year archive, in the order 1, 2, 3.
    scrivi({foglio(1), foglio(2), foglio(3)});
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmExpLavoro*>(form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Esporta archivio Schede di Lavoro in Microsoft Excel"));
        ASSERT_EQ(d->grdRecords->rowCount(), 3);
        // Column 0 of grid row 2 holds the third sheet's number.
        EXPECT_EQ(d->grdRecords->cell(0, 2), QStringLiteral("3"));
        // The joined cell keeps its blank in the grid.
        EXPECT_EQ(d->grdRecords->cell(24, 0), QStringLiteral(" € 150,00"));
        // A cell of the last columns may be changed before exporting.
        d->grdRecords->setCell(23, 2, QStringLiteral("Cambiata a mano"));
        // Column 23 of grid row 2 comes back as r[22] of sheet 3, so the export takes the grid's
        // contents, not the archive's.
        tst::shot(d, "exp_lavoro");
        tst::click(d->cmdEsporta);
    });
    tst::click(frmLavoro->cmdEsporta);
    // Of the two messages, the second is the success confirmation, and the export is then opened
    // once.
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[1].kind, MsgKind::Confirmation);
    EXPECT_TRUE(env.messages[1].text.startsWith(QStringLiteral("Le schede in archivio sono state esportate")));
    ASSERT_EQ(env.opened.size(), 1u);

    const QString xls = path(QStringLiteral("Schede_di_Lavoro.xls"));
    // The raw file is checked first: it carries the title, writes < and > as entities, and has no
    // line feed.
    const QByteArray grezzo = readFile(QStringLiteral("Schede_di_Lavoro.xls"));
    EXPECT_TRUE(grezzo.contains("Riepilogo Schede di Lavoro"));
    EXPECT_TRUE(grezzo.contains("Fiat &lt;Panda&gt; 2"));
    EXPECT_FALSE(grezzo.contains('\n'));

    // Without the spreadsheet program the test stops here as needing a tool, after the raw checks
    // have run.
    if (!tst::foglioDiCalcoloPresente())
        return tst::richiedeStrumento("LibreOffice (soffice) is not installed: the export cannot be read back");
    const QList<QStringList> foglioLetto = tst::comeFoglio(xls);
    // A header row plus one row for each sheet.
    ASSERT_EQ(foglioLetto.size(), 4);
    QStringList intestazione;
    for (const char* t : kIntestazioni)
        intestazione << QString::fromUtf8(t);
    EXPECT_EQ(foglioLetto[0], intestazione);
    for (int n = 1; n <= 3; ++n) {
        const QStringList& r = foglioLetto[n];
        // Every row has all 25 columns, sheet 1's too, even though its invoice text is empty.
        ASSERT_EQ(r.size(), 25) << n;
        const QString k = QString::number(n);
        EXPECT_EQ(r[0], k);
        EXPECT_EQ(r[2], QStringLiteral("Contanti & carta ") + k);
        EXPECT_EQ(r[3], QStringLiteral("Fiat <Panda> ") + k);
        EXPECT_EQ(r[5], QStringLiteral("Metà"));
        EXPECT_EQ(r[9], QStringLiteral("Niccolò Dell'Acqua ") + k);
        EXPECT_EQ(r[10], QStringLiteral("00123") + k); // a code keeps its leading zeros
        EXPECT_EQ(r[11], QStringLiteral("0347 7654321"));
        EXPECT_EQ(r[16], QStringLiteral("Rumore < 3 dB"));
        EXPECT_EQ(r[18], QStringLiteral("Pastiglie: € 80"));
        EXPECT_EQ(r[22], n == 3 ? QStringLiteral("Cambiata a mano") : QStringLiteral("Già avvisato"));
        // Sheet 1's cell is the total without the grid's leading blank; sheets 2 and 3 join text
        // and total, as in "Ricevuta 2 € 465,00".
        EXPECT_EQ(r[23], n == 1 ? QStringLiteral("€ 150,00") : QStringLiteral("Ricevuta %1 € %2").arg(n).arg(totale(n)));
        EXPECT_EQ(r[24], QStringLiteral("15/03/2024"));
    }
}

TEST_F(EsportaLavoroTest, AGridReadOnlyInPartIsNotExportedAsTheWholeYear)
{
    // A folder in place of the year file: the grid cannot be filled.
    const QString cartella = path(QStringLiteral("2024.lav"));
    // A directory named 2024.lav: the archive path exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(cartella));
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmExpLavoro*>(form);
        // The grid reports itself incomplete, and pressing export afterwards must write no file.
        EXPECT_FALSE(d->grigliaCompleta());
        tst::click(d->cmdEsporta);
    });
    tst::click(frmLavoro->cmdEsporta);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Schede_di_Lavoro.xls"))));
    // Three messages, the first and last being the archive message; nothing is exported or opened.
    ASSERT_EQ(env.messages.size(), 3u);
    EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
    EXPECT_EQ(env.messages[2].text, MessaggioArchivio());
    EXPECT_TRUE(env.opened.empty());
}
