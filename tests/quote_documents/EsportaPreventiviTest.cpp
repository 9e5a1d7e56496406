// The quote archive exported from the quote editor to "Preventivi_30_Voci.xls" and
// read back by the spreadsheet program.

#include "ListeFixture.h"
#include "support/FoglioCalcolo.h"

#include "quote_documents/ExpPreventivi_PB.h"

#include <QDir>
#include <QFile>

using platform::MsgKind;
using namespace liste_pb;

namespace {

// The 25 column titles the spreadsheet program is expected to read back as the sheet's first row,
// in export order. "Città" appears twice: first for the issuer's town, then for the customer's.
// The customer-name title here is shorter than the one the grid shows for the same column.
const char* const kIntestazioni[] = {
    "Preventivo n.",     "Data emissione",      "Ditta emittente",      "Città",          "Partita IVA",
    "Codice fiscale",    "Cognome e nome Cliente", "Via e numero civico", "CAP",          "Città",
    "Prov.",             "Partita IVA Cliente", "Codice fiscale Cliente", "Riferimenti",  "Pagamento",
    "Banca d'appoggio",  "IBAN",                "Totale imponibile",    "% IVA",          "Totale imposta",
    "Totale IVA inclusa", "Totale esente",      "TOTALE PREVENTIVO",    "Note",           "In sospeso"};

// The 25 exported values of quote n, in column order; each tells its column apart.
QStringList valori(int n)
{
    const QString k = QString::number(n);
    // Each text carries n, so a value that lands in the wrong row or column fails the comparison.
    // Several also carry ampersands, angle brackets, apostrophes and accented letters, which tests
    // the export's escaping and encoding. The taxable total gives 98,50 for n = 1 and 102,50 for n
    // = 2. The final total gives 465,00 only for n = 3; otherwise it reads, for example, 121,61
    // for n = 1.
    return {QStringLiteral("P-00") + k,
            QStringLiteral("0%1/03/2024").arg(n),
            QStringLiteral("Officina Rossi & Figli ") + k,
            QStringLiteral("Forlì"),
            QStringLiteral("0123456789") + k,
            QStringLiteral("RSSLCU70A01D70") + k,
            QStringLiteral("Niccolò Dell'Acqua ") + k,
            QStringLiteral("Via Cantù <interno ") + k + QLatin1Char('>'),
            QStringLiteral("0712") + k,
            QStringLiteral("Città di Castello"),
            QStringLiteral("PG"),
            QStringLiteral("0987654321") + k,
            QStringLiteral("BNCMRA80B02H29") + k,
            QStringLiteral("Rif. <urgente> ") + k,
            QStringLiteral("Rimessa diretta & contanti"),
            QStringLiteral("Banca d'Italia"),
            QStringLiteral("IT60X054281110100000012345") + k,
            n == 1 ? QStringLiteral("98,50") : QStringLiteral("10%1,50").arg(n),
            QStringLiteral("22"),
            QStringLiteral("2%1,11").arg(n),
            QStringLiteral("12%1,61").arg(n),
            QStringLiteral("0,00"),
            n == 3 ? QStringLiteral("465,00") : QStringLiteral("12%1,61").arg(n),
            QStringLiteral("Prezzo € 80 & IVA < 25% già inclusa ") + k,
            n == 2 ? QStringLiteral("No") : QStringLiteral("Sì")};
}

// These are the record's field names, index for index with valori(). quota() stores valori(n)[c]
// under kCampi[c], so reordering one array without the other mislabels every column.
const char* const kCampi[] = {"NumFatt",       "Data",       "Ditta",         "CittaDitta",    "IvaDitta",
                              "CodFiscDitta",  "Cliente",    "ViaCliente",    "CapCliente",    "CittaCliente",
                              "ProvCliente",   "IvaCliente", "CodFiscCliente", "Riferimenti",  "Pagamento",
                              "Banca",         "Iban",       "TotImponibile", "PercIva",       "TotImposta",
                              "TotIva",        "TotEsente",  "TotFattura",    "Note",          "Saldata"};

// Returns the raw bytes of one quote record holding the 25 exported values. It also fills two
// other fields with text containing "non esportata", which the export must never write.
QByteArray quota(int n)
{
    TSchedaPreventivo s;
    const QStringList v = valori(n);
    // 25 is the length of both kCampi and valori(n).
    for (int c = 0; c < 25; ++c)
        s.imposta(QString::fromLatin1(kCampi[c]), v[c]);
    // What the export leaves out.
    s.imposta(QStringLiteral("ViaDitta"), QStringLiteral("Via non esportata"));
    s.imposta(QStringLiteral("Desc01"), QStringLiteral("Riga non esportata"));
    return s.dati();
}

class EsportaPreventiviTest : public ListeTest {};

} // namespace

TEST_F(EsportaPreventiviTest, TheSpreadsheetProgramReadsEveryQuoteWithAllItsColumns)
{
    // The archive holds three records, so grid row r shows quote r + 1.
    scrivi({quota(1), quota(2), quota(3)});
    // The steps are handed to env.drive before the export button below is clicked, and they act on
    // the window that click opens.
    env.drive([&](TForm* form) {
        auto* d = qobject_cast<TfrmExpPreventivi_PB*>(form);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->caption(), QStringLiteral(" Esporta archivio preventivi in Microsoft Excel"));
        ASSERT_EQ(d->grdRecords->rowCount(), 3);
        // The grid has 26 columns: column 0 holds the record number and columns 1 to 25 the
        // exported values. The file itself carries only those 25.
        ASSERT_EQ(d->grdRecords->columnCount(), 26);
        EXPECT_EQ(d->grdRecords->horizontalHeaderItem(7)->text(),
                  QStringLiteral("Cognome e nome o ragione sociale Cliente"));
        for (int r = 0; r < 3; ++r) {
            // Column 0 counts from 1: row 0 shows "1".
            EXPECT_EQ(d->grdRecords->cell(0, r), QString::number(r + 1));
            for (int c = 1; c <= 25; ++c)
                EXPECT_EQ(d->grdRecords->cell(c, r), valori(r + 1)[c - 1]) << r << ":" << c;
        }
        // The first twenty columns are read-only; the last six take a change.
        EXPECT_FALSE(d->grdRecords->item(0, 19)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(d->grdRecords->item(0, 20)->flags() & Qt::ItemIsEditable);
        tst::shot(d, "exp_preventivi");
        tst::click(d->cmdEsporta);
    });
    tst::click(e->cmdEsporta);
    // The second message is the export's confirmation, and the file is opened exactly once, by its
    // local URL.
    ASSERT_EQ(env.messages.size(), 2u);
    EXPECT_EQ(env.messages[1].kind, MsgKind::Confirmation);
    ASSERT_EQ(env.opened.size(), 1u);
    const QString xls = path(QStringLiteral("Preventivi_30_Voci.xls"));
    EXPECT_EQ(env.opened[0], QUrl::fromLocalFile(xls));
    const QByteArray grezzo = readFile(QStringLiteral("Preventivi_30_Voci.xls"));
    // The raw file is checked directly: markup characters arrive as entities, and the excluded
    // fields are absent.
    EXPECT_TRUE(grezzo.contains("<x:Name>Riepilogo preventivi</x:Name>"));
    EXPECT_TRUE(grezzo.contains("Rif. &lt;urgente&gt; 2"));
    EXPECT_FALSE(grezzo.contains("non esportata"));
    // The amounts are number cells, each with the decimals of its text.
    EXPECT_TRUE(grezzo.contains("x:num=\"465.00\" sdnum=\"1040;1040;0,00\">465,00</td>"));
    EXPECT_TRUE(grezzo.contains("x:num=\"22\" sdnum=\"1040;1040;0\">22</td>"));

    // Without the spreadsheet program the read-back part is reported as needing a tool rather than
    // failing, and the test stops here.
    if (!tst::foglioDiCalcoloPresente())
        return tst::richiedeStrumento("LibreOffice (soffice) is not installed: the export cannot be read back");
    const QList<QStringList> foglio = tst::comeFoglio(xls);
    // The sheet holds the title row plus one row per quote.
    ASSERT_EQ(foglio.size(), 4);
    QStringList intestazione;
    for (const char* t : kIntestazioni)
        intestazione << QString::fromUtf8(t);
    EXPECT_EQ(foglio[0], intestazione);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const QStringList& r = foglio[n];
        const QStringList v = valori(n);
        ASSERT_EQ(r.size(), 25);
        // The amounts and the VAT rate are numbers shown as stored: 98,50, 0,00, 465,00.
        for (int c = 0; c < 25; ++c)
            EXPECT_EQ(r[c], v[c]) << c;
    }
}

TEST_F(EsportaPreventiviTest, AGridReadOnlyInPartIsNotExported)
{
    // The archive folder exists, but this test writes no record into it.
    ASSERT_TRUE(QDir().mkpath(archivio()));
    env.drive([&](TForm* form) {
        auto* d = static_cast<TfrmExpPreventivi_PB*>(form);
        EXPECT_FALSE(d->grigliaCompleta());
        tst::click(d->cmdEsporta);
    });
    tst::click(e->cmdEsporta);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Preventivi_30_Voci.xls"))));
    // No file is written and nothing is opened. The first and third of the three messages are the
    // archive message.
    ASSERT_EQ(env.messages.size(), 3u);
    EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
    EXPECT_EQ(env.messages[2].text, MessaggioArchivio());
    EXPECT_TRUE(env.opened.empty());
}
