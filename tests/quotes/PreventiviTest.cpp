// The quote editor driven through its controls: opening from the start menu with the
// stored issuer block, New, the totals typed key by key, Save, browsing, the record
// bytes, the field rules and the six pages.

#include "support/FifoSorvegliata.h"
#include "support/Harness.h"
#include "support/Fuoco.h"
#include "support/UtenteX11.h"

#include "../common/QtPrint.h"

#include "app/Avvio.h"
#include "common/Archivio.h"
#include "common/EditoreArchivio.h"
#include "common/FileSicuro.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "quotes/PreventiviBrevi.h"
#include "registers/TrovaClienti.h"
#include "shell/CodFisc.h"
#include "shell/Guida.h"
#include "shell/PartitaIVA.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <functional>
#include <map>
#include <optional>

using platform::MsgKind;

namespace {

// Tests the short-quote editor through its widgets, with message boxes and answers recorded by env
// and files kept under env.folder. posizioni, campo and scrivi read and write archive records by
// offset, so the expectations do not rest on the editor's own layout code. preventivoCompleto
// builds a filled record whose amounts match the editor's arithmetic. The fixture opens the editor
// from the start window's tile, and PreventiviX11 repeats the closing question with real boxes.
// kRecord comes from the last field: Saldata starts at 4883 with one length byte and two
// characters, so it ends at 4886.
constexpr int kRecord = 4886;

// The record layout written out by hand: offset and capacity of every field.
struct PosCampo {
    int offset;
    int capacita;
};
std::map<QString, PosCampo> posizioni()
{
    std::map<QString, PosCampo> m;
    const std::pair<const char*, PosCampo> singoli[] = {
        {"NumFatt", {0, 30}},        {"Data", {31, 20}},          {"Ditta", {52, 50}},
        {"ViaDitta", {103, 50}},     {"CapDitta", {154, 12}},     {"CittaDitta", {167, 50}},
        {"ProvDitta", {218, 2}},     {"IvaDitta", {221, 30}},     {"CodFiscDitta", {252, 30}},
        {"Libero01", {283, 50}},     {"Libero02", {334, 50}},     {"Cliente", {385, 50}},
        {"ViaCliente", {436, 50}},   {"CapCliente", {487, 12}},   {"CittaCliente", {500, 50}},
        {"ProvCliente", {551, 2}},   {"IvaCliente", {554, 30}},   {"CodFiscCliente", {585, 30}},
        {"Riferimenti", {616, 50}},  {"Pagamento", {667, 50}},    {"Banca", {718, 50}},
        {"Iban", {769, 50}},         {"Veicolo", {820, 50}},      {"Marca", {871, 50}},
        {"Colore", {922, 50}},       {"Immatricolazione", {973, 30}}, {"Alimentazione", {1004, 50}},
        {"Targa", {1055, 30}},       {"TotImponibile", {4566, 10}}, {"PercIva", {4577, 10}},
        {"TotImposta", {4588, 10}},  {"TotIva", {4599, 10}},      {"TotEsente", {4610, 10}},
        {"TotFattura", {4621, 10}},  {"Note", {4632, 250}},       {"Saldata", {4883, 2}}};
    // The names are stored as QString keys, so lookups from campo and scrivi use the same spelling
    // as the record layout.
    for (const auto& [n, p] : singoli)
        m[QString::fromLatin1(n)] = p;
    // Row fields come in families of 30 members, and member k lies (capacita + 1) × (k − 1) after
    // the first. Quant02 is at 1086 + 7 = 1093, and the Quant family spans 30 × 7 = 210 bytes, so
    // Codice starts at 1296. The families chain the same way up to Es, which ends at 4566, where
    // TotImponibile starts.
    const std::pair<const char*, PosCampo> famiglie[] = {
        {"Quant", {1086, 6}}, {"Codice", {1296, 20}},    {"Desc", {1926, 55}}, {"Prezzo", {3606, 10}},
        {"PercSconto", {3936, 6}}, {"Importo", {4146, 10}}, {"Es", {4476, 2}}};
    for (const auto& [n, p] : famiglie)
        for (int k = 1; k <= 30; ++k)
            m[QString::fromLatin1(n) + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'))] =
                {p.offset + (p.capacita + 1) * (k - 1), p.capacita};
    return m;
}

// record is 1-based. The stored length byte is clamped to the capacity, so a damaged length never
// reads past the field, and the bytes are decoded as Latin-1.
QString campo(const QByteArray& archivio, int record, const QString& nome)
{
    // posizioni() is rebuilt on each call, and at() throws for an unknown name, so a misspelt
    // field fails the test instead of reading a wrong offset.
    const PosCampo p = posizioni().at(nome);
    const char* b = archivio.constData() + (record - 1) * kRecord + p.offset;
    return QString::fromLatin1(b + 1, std::min<int>(uchar(b[0]), p.capacita));
}

// Writes the length byte and then the Latin-1 bytes; any bytes after the text keep their old
// value, which is zero in a fresh record.
void scrivi(QByteArray& rec, const QString& nome, const QString& valore)
{
    const PosCampo p = posizioni().at(nome);
    const QByteArray b = valore.toLatin1();
    // A value longer than the field's capacity stops the helper before any byte is written.
    ASSERT_LE(b.size(), p.capacita) << nome.toStdString();
    rec[p.offset] = char(b.size());
    for (int i = 0; i < b.size(); ++i)
        rec[p.offset + 1 + i] = b[i];
}

// Two-digit row suffix: 7 gives "07", the same form as the field names.
QString nn(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A quote written from the table above with every field filled; its amounts and totals
// are those the editor works out, so a save keeps them.
QByteArray preventivoCompleto(const QString& cliente = QStringLiteral("Bianchi Mario"))
{
    // The record starts as all zeros, so any field left unwritten reads back as empty, with a
    // length byte of 0.
    QByteArray r(kRecord, '\0');
    scrivi(r, QStringLiteral("NumFatt"), QStringLiteral("P-2024/0042 bis"));
    scrivi(r, QStringLiteral("Data"), QStringLiteral("14/03/2024"));
    scrivi(r, QStringLiteral("Ditta"), QStringLiteral("Officina Rossi di Rossi Luca"));
    scrivi(r, QStringLiteral("ViaDitta"), QStringLiteral("Via Emilia 12"));
    scrivi(r, QStringLiteral("CapDitta"), QStringLiteral("47121"));
    // toLatin1 turns ì into one byte, so the record keeps single-byte text, which the browsing
    // tests then expect to see on screen as ì.
    scrivi(r, QStringLiteral("CittaDitta"), QStringLiteral("Forl\u00EC"));
    scrivi(r, QStringLiteral("ProvDitta"), QStringLiteral("FC"));
    scrivi(r, QStringLiteral("IvaDitta"), QStringLiteral("01234567890"));
    scrivi(r, QStringLiteral("CodFiscDitta"), QStringLiteral("RSSLCU70A01D704X"));
    scrivi(r, QStringLiteral("Libero01"), QStringLiteral("Tel. 0543 123456"));
    scrivi(r, QStringLiteral("Libero02"), QStringLiteral("officina@example.it"));
    scrivi(r, QStringLiteral("Cliente"), cliente);
    scrivi(r, QStringLiteral("ViaCliente"), QStringLiteral("Corso Garibaldi 3"));
    scrivi(r, QStringLiteral("CapCliente"), QStringLiteral("47922"));
    scrivi(r, QStringLiteral("CittaCliente"), QStringLiteral("Rimini"));
    scrivi(r, QStringLiteral("ProvCliente"), QStringLiteral("RN"));
    scrivi(r, QStringLiteral("IvaCliente"), QStringLiteral("09876543210"));
    scrivi(r, QStringLiteral("CodFiscCliente"), QStringLiteral("BNCMRA80B02H294Y"));
    scrivi(r, QStringLiteral("Riferimenti"), QStringLiteral("Sig.ra Bianchi, cell. 333 1234567"));
    scrivi(r, QStringLiteral("Pagamento"), QStringLiteral("Rimessa diretta"));
    scrivi(r, QStringLiteral("Banca"), QStringLiteral("Banca di Forl\u00EC"));
    scrivi(r, QStringLiteral("Iban"), QStringLiteral("IT60X0542811101000000123456"));
    scrivi(r, QStringLiteral("Veicolo"), QStringLiteral("Autovettura"));
    scrivi(r, QStringLiteral("Marca"), QStringLiteral("Fiat Panda 1.2"));
    scrivi(r, QStringLiteral("Colore"), QStringLiteral("ZFA31200000123456"));
    scrivi(r, QStringLiteral("Immatricolazione"), QStringLiteral("01/06/2015"));
    scrivi(r, QStringLiteral("Alimentazione"), QStringLiteral("Benzina"));
    scrivi(r, QStringLiteral("Targa"), QStringLiteral("EZ123AB"));
    // Every row works out as 2 × 1,50 = 3,00, less 10 %, which gives 2,70. Odd rows are marked
    // exempt with "Sì" and even rows "No".
    for (int k = 1; k <= 30; ++k) {
        scrivi(r, QStringLiteral("Quant") + nn(k), QStringLiteral("2"));
        scrivi(r, QStringLiteral("Codice") + nn(k), QStringLiteral("ART-%1").arg(k));
        scrivi(r, QStringLiteral("Desc") + nn(k), QStringLiteral("Ricambio numero %1 d'uso").arg(k));
        scrivi(r, QStringLiteral("Prezzo") + nn(k), QStringLiteral("1,50"));
        scrivi(r, QStringLiteral("PercSconto") + nn(k), QStringLiteral("10"));
        scrivi(r, QStringLiteral("Importo") + nn(k), QStringLiteral("2,70"));
        scrivi(r, QStringLiteral("Es") + nn(k), k % 2 ? QStringLiteral("S\u00EC") : QStringLiteral("No"));
    }
    // 15 taxable rows and 15 exempt ones of 2,70 each.
    scrivi(r, QStringLiteral("TotImponibile"), QStringLiteral("40,50"));
    scrivi(r, QStringLiteral("PercIva"), QStringLiteral("22"));
    // 22 % of 40,50 is 8,91 exactly, so the total with VAT is 49,41; adding the 40,50 of exempt
    // rows gives a grand total of 89,91.
    scrivi(r, QStringLiteral("TotImposta"), QStringLiteral("8,91"));
    scrivi(r, QStringLiteral("TotIva"), QStringLiteral("49,41"));
    scrivi(r, QStringLiteral("TotEsente"), QStringLiteral("40,50"));
    scrivi(r, QStringLiteral("TotFattura"), QStringLiteral("89,91"));
    scrivi(r, QStringLiteral("Note"), QStringLiteral("Prezzi validi 30 giorni; ricambi originali."));
    // The paid flag is stored as the text "Sì", the same form the exempt flags use.
    scrivi(r, QStringLiteral("Saldata"), QStringLiteral("S\u00EC"));
    return r;
}

// Settings file with CRLF line ends and Latin-1 text, holding the issuer block with the same
// thirteen keys in the same order as the editor writes them. Because of this, a block saved
// unchanged can be compared byte for byte, and Campo Libero 2 is left empty.
const char* const kIni = "[Ditta Emittente]\r\nNome=Officina Rossi\r\nIndirizzo=Via Emilia 12\r\nCAP=47121\r\n"
                         "Comune=Forl\xEC\r\nProvincia=FC\r\nPartita IVA=01234567890\r\n"
                         "Codice Fiscale=RSSLCU70A01D704X\r\nCampo Libero 1=Tel. 0543 123456\r\n"
                         "Campo Libero 2=\r\nPagamento=Bonifico 30 gg\r\nBanca Appoggio=Banca Romagna\r\n"
                         "Iban=IT60X0542811101000000123456\r\nAliquota Iva=22\r\n";

class PreventiviTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Every test works on the same global editor window.
        p = frmPreventiviBrevi;
    }
    // Through the start menu's tile, as the user opens it.
    void apri()
    {
        // Shows the start window and clicks its tile. It then fixes the window state and size, so
        // layout and screenshots do not depend on the desktop, and makes the editor active so the
        // focus checks hold.
        frmAvvio->Show();
        tst::click(frmAvvio->imgPreventivi);
        p->setWindowState(Qt::WindowNoState);
        p->resize(1100, 740);
        tst::activate(p);
    }
    QByteArray archivio() const { return readFile(QStringLiteral("Preventivi_30_Voci.pro")); }
    // Row n, from 1 to 30, as the editor exposes it.
    const VocePreventivo& v(int n) const { return p->Voce(n); }
    // The five totals in the order of the record's total fields: taxable, tax, taxable plus tax,
    // exempt, and grand total.
    std::vector<QString> totali() const
    {
        return {p->txtTotImponibile->text(), p->txtTotImposta->text(), p->txtTotIva->text(),
                p->txtTotEsente->text(), p->txtTotFattura->text()};
    }
    int conta(MsgKind k) const
    {
        // Counts the recorded boxes of one kind, so a test can check that, for example, a refused
        // save raised no Information box.
        return int(std::count_if(env.messages.begin(), env.messages.end(), [k](const auto& m) { return m.kind == k; }));
    }
    TfrmPreventiviBrevi* p = nullptr;
};

// All five totals empty, which is the state that any change to a row or to the rate leaves them
// in.
const std::vector<QString> kVuoti(5, QString());

TEST_F(PreventiviTest, TileOpensTheEditorWithTheStoredIssuerBlock)
{
    writeFile(QStringLiteral("Numerazione.ini"), QByteArray(kIni));
    apri();
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(frmAvvio->isVisible());
    EXPECT_EQ(p->caption(), QStringLiteral(" Tarvolo - Archivio Preventivi"));
    // The editor's Verifica list is expected to be empty; if it is not, its entries are printed
    // joined by spaces.
    EXPECT_TRUE(p->Campi().Verifica().isEmpty()) << p->Campi().Verifica().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(p->txtDitta->text(), QStringLiteral("Officina Rossi"));
    EXPECT_EQ(p->txtCittaDitta->text(), QStringLiteral("Forl\u00EC"));
    EXPECT_EQ(p->txtProvDitta->text(), QStringLiteral("FC"));
    // The province arrives as text with no list item selected: "FC" is shown while itemIndex stays
    // at −1.
    EXPECT_EQ(p->txtProvDitta->itemIndex(), -1);
    EXPECT_EQ(p->txtLibero02->text(), QString());
    EXPECT_EQ(p->txtPagamento->text(), QStringLiteral("Bonifico 30 gg"));
    EXPECT_EQ(p->txtIban->text(), QStringLiteral("IT60X0542811101000000123456"));
    EXPECT_EQ(p->txtPercIva->text(), QStringLiteral("22"));
    // An empty, unnumbered quote on page 1 with the cursor in the customer's name.
    EXPECT_EQ(p->txtNumFatt->text(), QString());
    EXPECT_EQ(totali(), kVuoti);
    EXPECT_EQ(p->txtImporto01->text(), QString());
    EXPECT_TRUE(p->grpPage01->isVisible());
    EXPECT_FALSE(p->grpPage02->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), p->txtCliente);
    EXPECT_EQ(p->lblPosizione->text(), QString());
    // Opening the editor does not create the archive file; New does, as the next test shows.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Preventivi_30_Voci.pro"))));
    // Hints, and the background clears them.
    QTest::mouseMove(p->cmdUltimo, p->cmdUltimo->rect().center());
    EXPECT_EQ(p->panInfo->text(), QStringLiteral("Visualizza l'ultimo preventivo in archivio."));
    QTest::mouseMove(p->panNote, QPoint(2, 2));
    EXPECT_EQ(p->panInfo->text(), QString());
}

TEST_F(PreventiviTest, NewProposesTheNumberFromTheSettingsAndTheCount)
{
    apri();
    tst::click(p->cmdNuovo);
    // With no archive and no Inizio key, the proposed number is 1. The same press creates the
    // empty archive file.
    EXPECT_EQ(p->txtNumFatt->text(), QStringLiteral("1"));
    EXPECT_EQ(p->txtData->text(), QStringLiteral("15/03/2024"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Preventivi_30_Voci.pro"))));

    writeFile(QStringLiteral("Numerazione.ini"), "[Numerazione Preventivi Brevi]\r\nInizio=100\r\n");
    // Seven whole records plus 100 stray bytes: only whole records count, so New proposes Inizio
    // 100 + 7 = 107.
    writeFile(QStringLiteral("Preventivi_30_Voci.pro"), QByteArray(7 * kRecord + 100, '\0'));
    // The page is switched and a customer typed, so the test can see New clear the form, go back
    // to page 1 and put the cursor in the customer field.
    tst::click(p->imgAvanti_A);
    p->txtCliente->setText(QStringLiteral("Da buttare"));
    tst::click(p->cmdNuovo);
    EXPECT_EQ(p->txtNumFatt->text(), QStringLiteral("107"));
    EXPECT_EQ(p->txtCliente->text(), QString());
    EXPECT_TRUE(p->grpPage01->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), p->txtCliente);

    // "1,5" is not a whole number, so New shows the archive error and leaves both number and date
    // empty.
    writeFile(QStringLiteral("Numerazione.ini"), "[Numerazione Preventivi Brevi]\r\nInizio=1,5\r\n");
    tst::click(p->cmdNuovo);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
    EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
    EXPECT_EQ(p->txtNumFatt->text(), QString());
    EXPECT_EQ(p->txtData->text(), QString());
}

// The totals as the user types them: quantity, price, discount, exempt box and rate
// through key events, then "Calcola", then the save.
struct Voce {
    const char* quant;
    const char* prezzo;
    const char* sconto;
    bool esente;
    const char* importo;
};
// One form to fill: its rows, the rate to type, and the five totals expected after Calcola, in
// totali() order.
struct CasoTotali {
    std::vector<Voce> voci;
    const char* aliquota;
    std::vector<QString> totali;
};

TEST_F(PreventiviTest, TotalsAddUpToTheCentAndAreSaved)
{
    auto t = [](std::initializer_list<const char*> l) {
        std::vector<QString> v;
        for (const char* s : l)
            v.push_back(QString::fromLatin1(s));
        return v;
    };
    // In case 1, 91,80 + 108,00 (120 less 10 %) + 29,40 gives 229,20 taxable; 22 % of that is
    // 50,424, shown as 50,42, and 279,62 plus 25,00 exempt gives 304,62. The other cases probe
    // rounding: 0,055 rounds up to 0,06, the 1,005 amount keeps three decimals but totals 1,01, 10
    // % of 1,15 (0,115) gives 0,12, and a 150 % discount turns 10 into −5,00.
    const CasoTotali casi[] = {
        {{{"2", "45,90", "", false, "91,80"}, {"1", "120", "10", false, "108,00"},
          {"4", "7,35", "", false, "29,40"}, {"1", "25", "", true, "25,00"}},
         "22", t({"229,20", "50,42", "279,62", "25,00", "304,62"})},
        {{{"1", "0,25", "", false, "0,25"}}, "22", t({"0,25", "0,06", "0,31", "0,00", "0,31"})},
        {{{"3", "0,335", "", false, "1,005"}}, "22", t({"1,01", "0,22", "1,23", "0,00", "1,23"})},
        {{{"1", "1,15", "", false, "1,15"}}, "10", t({"1,15", "0,12", "1,27", "0,00", "1,27"})},
        {{{"1", "10", "150", false, "-5,00"}}, "22", t({"-5,00", "-1,10", "-6,10", "0,00", "-6,10"})},
        // A negative amount that rounds to nothing shows as zero, never "-0,00".
        {{{"1", "0,0001", "150", false, "-0,0001"}}, "22", t({"0,00", "0,00", "0,00", "0,00", "0,00"})},
    };
    // All cases run in one editor session, and each pass starts with New, so the archive grows by
    // one record per case.
    apri();
    int numero = 0;
    for (const CasoTotali& c : casi) {
        // Each pass is labelled in failure output by its expected grand total.
        SCOPED_TRACE(c.totali[4].toStdString());
        tst::click(p->cmdNuovo);
        tst::type(p->txtCliente, QStringLiteral("Cliente di prova"));
        for (size_t i = 0; i < c.voci.size(); ++i) {
            const VocePreventivo& r = v(int(i) + 1);
            tst::type(r.txtQuant, QString::fromLatin1(c.voci[i].quant));
            tst::type(r.txtPrezzo, QString::fromLatin1(c.voci[i].prezzo));
            // An empty discount is not typed at all, so the field stays blank.
            if (*c.voci[i].sconto)
                tst::type(r.txtPercSconto, QString::fromLatin1(c.voci[i].sconto));
            if (c.voci[i].esente)
                tst::click(r.chkEs);
        }
        tst::type(p->txtPercIva, QString::fromLatin1(c.aliquota));
        tst::click(p->cmdCalcola);
        for (size_t i = 0; i < c.voci.size(); ++i)
            EXPECT_EQ(v(int(i) + 1).txtImporto->text(), QString::fromLatin1(c.voci[i].importo));
        EXPECT_EQ(totali(), c.totali);

        // The save is checked in the file: exactly one more record, lblPosizione showing its
        // 1-based number, and the stored totals, first amount and rate equal to what was on
        // screen.
        tst::click(p->cmdSalva);
        ++numero;
        EXPECT_EQ(env.lastMessage(), QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio."));
        EXPECT_EQ(p->lblPosizione->text(), QString::number(numero));
        const QByteArray a = archivio();
        ASSERT_EQ(a.size(), numero * kRecord);
        const char* nomi[] = {"TotImponibile", "TotImposta", "TotIva", "TotEsente", "TotFattura"};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(campo(a, numero, QString::fromLatin1(nomi[k])), c.totali[k]);
        EXPECT_EQ(campo(a, numero, QStringLiteral("Importo01")), QString::fromLatin1(c.voci[0].importo));
        EXPECT_EQ(campo(a, numero, QStringLiteral("PercIva")), QString::fromLatin1(c.aliquota));
    }
    // No pass may raise a warning, not even the negative or rounding cases.
    EXPECT_EQ(conta(MsgKind::Warning), 0);
}

TEST_F(PreventiviTest, CalculationDefaultsAndStoredAmountsOfSkippedRows)
{
    apri();
    // Quantity empty: 1; price empty: 0,00; a discount alone leaves its row alone; an
    // amount loaded for a row without figures still counts; an empty rate becomes 0.
    tst::type(v(1).txtPrezzo, QStringLiteral("10"));
    tst::type(v(2).txtQuant, QStringLiteral("3"));
    tst::type(v(3).txtPercSconto, QStringLiteral("5"));
    v(4).txtImporto->setText(QStringLiteral("7,25"));
    p->txtPercIva->setText(QString());
    tst::click(p->cmdCalcola);
    EXPECT_EQ(v(1).txtQuant->text(), QStringLiteral("1"));
    EXPECT_EQ(v(1).txtImporto->text(), QStringLiteral("10,00"));
    EXPECT_EQ(v(2).txtPrezzo->text(), QStringLiteral("0,00"));
    EXPECT_EQ(v(2).txtImporto->text(), QStringLiteral("0,00"));
    EXPECT_EQ(v(3).txtImporto->text(), QString());
    EXPECT_EQ(p->txtPercIva->text(), QStringLiteral("0"));
    // 10,00 + 0,00 + 7,25 gives 17,25 taxable. With rate 0 the tax is 0,00, and row 3 adds nothing
    // because its amount stays empty.
    EXPECT_EQ(totali(), (std::vector<QString>{"17,25", "0,00", "17,25", "0,00", "17,25"}));
    // "Es." on that row keeps its stored amount: only the totals wait for Calcola.
    tst::click(v(4).chkEs);
    EXPECT_EQ(v(4).txtImporto->text(), QStringLiteral("7,25"));
    EXPECT_EQ(totali(), kVuoti);
    tst::click(p->cmdCalcola);
    // The exempt tick moves row 4's 7,25 from taxable to exempt, and the grand total stays at
    // 17,25.
    EXPECT_EQ(totali(), (std::vector<QString>{"10,00", "0,00", "10,00", "7,25", "17,25"}));
    // On a row with figures the amount goes, to be worked out again.
    tst::click(v(1).chkEs);
    EXPECT_EQ(v(1).txtImporto->text(), QString());
}

TEST_F(PreventiviTest, TextThatIsNotANumberStopsTheCalculationAndTheSave)
{
    apri();
    // The name is typed before New, which clears it, so it is typed again afterwards.
    tst::type(p->txtCliente, QStringLiteral("Verdi Anna"));
    tst::click(p->cmdNuovo);
    tst::type(p->txtCliente, QStringLiteral("Verdi Anna"));
    tst::type(v(1).txtQuant, QStringLiteral("2"));
    tst::type(v(1).txtPrezzo, QStringLiteral("5"));
    tst::click(p->cmdCalcola);
    ASSERT_EQ(p->txtTotFattura->text(), QStringLiteral("10,00"));
    // A price that reached row 8 by other means than typing (a damaged stored quote).
    v(8).txtPrezzo->setText(QStringLiteral("12.50"));
    v(8).txtQuant->setText(QStringLiteral("1"));
    tst::click(p->cmdCalcola);
    EXPECT_EQ(totali(), kVuoti);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("Attenzione: il campo Prezzo della riga 8 non contiene un numero valido.\r\n\r\n"
                             "Correggere il campo per calcolare i totali del preventivo."));
    // The warning shows the page that holds row 8 (rows 6 to 10) and puts the cursor in the faulty
    // price.
    EXPECT_TRUE(p->grpPage02->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v(8).txtPrezzo);
    EXPECT_EQ(v(1).txtImporto->text(), QStringLiteral("10,00"));

    // Leaving the price applies its rule ("0,00"); an amount that came with a stored
    // quote cannot be fixed that way, and the save stops and stores nothing.
    tst::focus(p->txtCliente);
    // Leaving the field applies the rule of the number table below: "12.50" is not a number, so
    // the price becomes "0,00".
    EXPECT_EQ(v(8).txtPrezzo->text(), QStringLiteral("0,00"));
    v(9).txtImporto->setText(QStringLiteral("12,5a"));
    const QByteArray prima = archivio();
    // A save works out the totals first, so the bad amount on row 9 stops it before anything is
    // written. It raises no Information box, only this second warning.
    tst::click(p->cmdSalva);
    EXPECT_TRUE(archivio() == prima);
    EXPECT_EQ(p->lblPosizione->text(), QString());
    EXPECT_EQ(conta(MsgKind::Information), 0);
    EXPECT_EQ(env.messages.size(), 2u);
    EXPECT_TRUE(env.lastMessage().startsWith(QStringLiteral("Attenzione: il campo Importo tot. della riga 9 non")));
    EXPECT_EQ(totali(), kVuoti);
    EXPECT_EQ(QApplication::focusWidget(), v(9).txtQuant);
    // Row 9 is emptied so that the next check meets only the rate.
    v(9).txtImporto->clear();

    // The rate is checked too, and names its field.
    v(8).txtPrezzo->setText(QStringLiteral("12,50"));
    p->txtPercIva->setText(QStringLiteral("22%"));
    tst::click(p->cmdCalcola);
    EXPECT_EQ(totali(), kVuoti);
    EXPECT_TRUE(env.lastMessage().startsWith(QStringLiteral("Attenzione: il campo IVA non contiene")));
    EXPECT_EQ(QApplication::focusWidget(), p->txtPercIva);
}

TEST_F(PreventiviTest, ANumberTheUserTypedIsStoredAsTypedWhateverTheArchiveDid)
{
    apri();
    tst::click(p->cmdNuovo);
    ASSERT_EQ(p->txtNumFatt->text(), QStringLiteral("1"));
    tst::type(p->txtCliente, QStringLiteral("Rossi"));
    // A number typed over the proposed 1.
    p->txtNumFatt->setText(QStringLiteral("50"));
    // Another workstation stores two quotes meanwhile.
    writeFile(QStringLiteral("Preventivi_30_Voci.pro"), QByteArray(2 * kRecord, '\0'));
    tst::click(p->cmdSalva);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, TestoSchedaInserita());
    EXPECT_EQ(p->txtNumFatt->text(), QStringLiteral("50"));
    // The quote is appended as record 3, after the two blank ones, and keeps the typed 50 instead
    // of a number worked out from the new count.
    EXPECT_EQ(campo(archivio(), 3, QStringLiteral("NumFatt")), QStringLiteral("50"));

    // A proposal ends with the quote it was made for: typed by hand on the cleared editor
    // of the next opening, the same number is kept.
    tst::click(p->cmdNuovo);
    // The proposal now counts three records: 1 + 3 gives 4.
    ASSERT_EQ(p->txtNumFatt->text(), QStringLiteral("4"));
    // Esci and a fresh opening leave the editor with no proposal, so the 4 below counts as typed
    // by hand.
    tst::click(p->cmdEsci);
    apri();
    tst::type(p->txtCliente, QStringLiteral("Bianchi"));
    p->txtNumFatt->setText(QStringLiteral("4"));
    p->txtData->setText(QStringLiteral("15/03/2024"));
    // The archive now holds five records, yet the typed 4 is stored as it is in record 6, not
    // renumbered.
    writeFile(QStringLiteral("Preventivi_30_Voci.pro"), QByteArray(5 * kRecord, '\0'));
    env.messages.clear();
    tst::click(p->cmdSalva);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].text, TestoSchedaInserita());
    EXPECT_EQ(campo(archivio(), 6, QStringLiteral("NumFatt")), QStringLiteral("4"));
}

TEST_F(PreventiviTest, SaveAppendsOverwritesAndTheFourArrowsBrowse)
{
    apri();
    const QString inserita = QStringLiteral("La scheda corrente \u00E8 stata inserita in archivio.");
    const QString salvata = QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
    // Each proposal comes from the record count, so the three quotes are numbered 1, 2 and 3.
    for (const char* nome : {"Primo", "Secondo", "Terzo"}) {
        tst::click(p->cmdNuovo);
        tst::type(p->txtCliente, QString::fromLatin1(nome));
        tst::click(p->cmdSalva);
        EXPECT_EQ(env.lastMessage(), inserita);
    }
    EXPECT_EQ(archivio().size(), 3 * kRecord);
    EXPECT_EQ(p->lblPosizione->text(), QStringLiteral("3"));
    EXPECT_EQ(campo(archivio(), 3, QStringLiteral("NumFatt")), QStringLiteral("3"));

    // Saving the quote on screen again overwrites it.
    tst::type(p->txtRiferimenti, QStringLiteral("Urgente"));
    // Saving while a position is shown overwrites that record, so the file stays at three records.
    tst::click(p->cmdSalva);
    EXPECT_EQ(env.lastMessage(), salvata);
    EXPECT_EQ(archivio().size(), 3 * kRecord);
    EXPECT_EQ(campo(archivio(), 3, QStringLiteral("Riferimenti")), QStringLiteral("Urgente"));

    const size_t messaggi = env.messages.size();
    // Page 2 is shown before browsing, to check that loading a record does not reset the page.
    tst::click(p->imgAvanti_A);
    tst::click(p->cmdPrimo);
    EXPECT_EQ(p->lblPosizione->text(), QStringLiteral("1"));
    EXPECT_EQ(p->txtCliente->text(), QStringLiteral("Primo"));
    EXPECT_TRUE(p->grpPage02->isVisible()); // loading keeps the page on show
    // Previous on the first record and next on the last one stay where they are and raise no box,
    // as the message count below shows.
    tst::click(p->cmdIndietro);
    EXPECT_EQ(p->lblPosizione->text(), QStringLiteral("1"));
    tst::click(p->cmdAvanti);
    EXPECT_EQ(p->txtCliente->text(), QStringLiteral("Secondo"));
    tst::click(p->cmdUltimo);
    EXPECT_EQ(p->lblPosizione->text(), QStringLiteral("3"));
    tst::click(p->cmdAvanti);
    EXPECT_EQ(p->txtCliente->text(), QStringLiteral("Terzo"));
    tst::click(p->cmdIndietro);
    EXPECT_EQ(p->txtCliente->text(), QStringLiteral("Secondo"));
    EXPECT_EQ(env.messages.size(), messaggi);
    // A new quote: previous and next both show the first.
    tst::click(p->cmdNuovo);
    // After New there is no position, and both directions load record 1.
    tst::click(p->cmdIndietro);
    EXPECT_EQ(p->lblPosizione->text(), QStringLiteral("1"));
    tst::click(p->cmdNuovo);
    tst::click(p->cmdAvanti);
    EXPECT_EQ(p->lblPosizione->text(), QStringLiteral("1"));
}

TEST_F(PreventiviTest, EmptyAndBrokenArchivesUseThisEditorsBoxes)
{
    apri();
    // One arrow with the message kind it raises for an empty archive, the kind it raises when the
    // archive cannot be read, and the position it leaves after the empty case.
    struct Caso {
        TImage* bottone;
        MsgKind vuoto;
        MsgKind guasto;
        QString posizioneDopoVuoto;
    };
    // With an empty archive only Avanti clears the position. With a folder in the archive's place,
    // Primo warns while the other three raise an error.
    const Caso casi[] = {{p->cmdPrimo, MsgKind::Information, MsgKind::Warning, QStringLiteral("7")},
                         {p->cmdIndietro, MsgKind::Information, MsgKind::Error, QStringLiteral("7")},
                         {p->cmdAvanti, MsgKind::Information, MsgKind::Error, QString()},
                         {p->cmdUltimo, MsgKind::Information, MsgKind::Error, QStringLiteral("7")}};
    for (const Caso& c : casi) {
        // Each pass starts with no file and position 7; the click creates an empty archive and
        // then reports that it has no records.
        QFile::remove(path(QStringLiteral("Preventivi_30_Voci.pro")));
        p->lblPosizione->setText(QStringLiteral("7"));
        env.messages.clear();
        tst::click(c.bottone);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, c.vuoto);
        EXPECT_EQ(env.messages[0].text, QStringLiteral("L'archivio non contiene nessuna scheda."));
        EXPECT_EQ(p->lblPosizione->text(), c.posizioneDopoVuoto);
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("Preventivi_30_Voci.pro"))));
    }
    // A folder in the archive's place: nothing changes on screen.
    QFile::remove(path(QStringLiteral("Preventivi_30_Voci.pro")));
    QDir(env.folder).mkdir(QStringLiteral("Preventivi_30_Voci.pro"));
    for (const Caso& c : casi) {
        p->lblPosizione->setText(QStringLiteral("2"));
        env.messages.clear();
        tst::click(c.bottone);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, c.guasto);
        EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
        EXPECT_EQ(p->lblPosizione->text(), QStringLiteral("2"));
    }
    // A save meets the same folder: it warns with the archive text and leaves the position
    // unchanged.
    env.messages.clear();
    tst::type(p->txtCliente, QStringLiteral("Neri"));
    p->txtNumFatt->setText(QStringLiteral("5"));
    p->txtData->setText(QStringLiteral("01/02/2024"));
    tst::click(p->cmdSalva);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
    EXPECT_EQ(p->lblPosizione->text(), QStringLiteral("2"));
    env.messages.clear();
    // New needs the record count for its proposal, so it fails on the folder too and leaves the
    // form untouched.
    tst::click(p->cmdNuovo);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::Error);
    EXPECT_EQ(p->txtCliente->text(), QStringLiteral("Neri")); // the failed New changed nothing
}

TEST_F(PreventiviTest, RecordIsByteExactBothWays)
{
    // Written independently with every field filled: loads and saves back unchanged.
    const QByteArray uno = preventivoCompleto(QStringLiteral("Bianchi Mario"));
    const QByteArray due = preventivoCompleto(QStringLiteral("Gialli S.r.l."));
    writeFile(QStringLiteral("Preventivi_30_Voci.pro"), uno + due);
    apri();
    // Ultimo loads record 2. Odd rows are exempt, so row 29 is ticked and row 30 is not.
    tst::click(p->cmdUltimo);
    EXPECT_EQ(p->lblPosizione->text(), QStringLiteral("2"));
    EXPECT_EQ(p->txtCliente->text(), QStringLiteral("Gialli S.r.l."));
    EXPECT_EQ(p->txtDesc30->text(), QStringLiteral("Ricambio numero 30 d'uso"));
    EXPECT_TRUE(p->chkEs29->isChecked());
    EXPECT_FALSE(p->chkEs30->isChecked());
    EXPECT_TRUE(p->chkSaldata->isChecked());
    EXPECT_EQ(p->memTarga->text(), QStringLiteral("EZ123AB"));
    // Saving the loaded record unchanged must rewrite it byte for byte, Latin-1 letters and stored
    // amounts included.
    tst::click(p->cmdSalva);
    EXPECT_EQ(env.lastMessage(), QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    EXPECT_TRUE(archivio() == uno + due);

    // A quote saved from the screen lies where the layout says, flags as bytes.
    tst::click(p->cmdNuovo);
    tst::type(p->txtCliente, QStringLiteral("Rossi"));
    tst::type(v(1).txtQuant, QStringLiteral("1"));
    tst::type(v(1).txtPrezzo, QStringLiteral("9"));
    tst::click(p->chkEs01);
    tst::click(p->cmdSalva);
    const QByteArray a = archivio();
    ASSERT_EQ(a.size(), 3 * kRecord);
    const QByteArray r = a.mid(2 * kRecord);
    EXPECT_EQ(r.mid(0, 2), QByteArray("\x01" "3", 2));
    EXPECT_EQ(r.mid(385, 6), QByteArray("\x05Rossi"));
    EXPECT_EQ(r.mid(1086, 2), QByteArray("\x01" "1"));
    // The typed 9 is stored as 9,00 in both price and amount. The save alone, with no Calcola,
    // fills TotEsente, because row 1 is exempt.
    EXPECT_EQ(r.mid(3606, 5), QByteArray("\x04" "9,00"));
    EXPECT_EQ(r.mid(4146, 5), QByteArray("\x04" "9,00"));
    // Flags are stored as text: a tick as "Sì", with ì as one Latin-1 byte, and no tick as "No",
    // even on the empty row 2 and for Saldata.
    EXPECT_EQ(r.mid(4476, 3), QByteArray("\x02S\xEC"));
    EXPECT_EQ(r.mid(4479, 3), QByteArray("\x02No"));
    EXPECT_EQ(r.mid(4883, 3), QByteArray("\x02No"));
    EXPECT_EQ(r.mid(4610, 5), QByteArray("\x04" "9,00"));
    EXPECT_EQ(r.mid(1093, 7), QByteArray(7, '\0')); // an empty row stays empty
}

TEST_F(PreventiviTest, RefusedSavesLeaveTheFileAsItWas)
{
    writeFile(QStringLiteral("Preventivi_30_Voci.pro"), preventivoCompleto());
    apri();
    tst::click(p->cmdPrimo);
    const QByteArray prima = archivio();
    struct Caso {
        std::function<void()> prepara;
        QString messaggio;
        QWidget* fuoco;
    };
    // Each case breaks one rule on the loaded first record. It expects one warning, the cursor on
    // the faulty field, and the file byte for byte as it was.
    const Caso casi[] = {
        {[&] { p->txtCliente->setText(QStringLiteral("   ")); },
         QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il nome o la ragione sociale del cliente."),
         p->txtCliente},
        {[&] { p->txtNumFatt->clear(); },
         QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare il numero del preventivo."), p->txtNumFatt},
        {[&] { p->txtData->clear(); },
         QStringLiteral("Attenzione: per salvare la scheda \u00E8 necessario indicare la data del preventivo."), p->txtData},
        {[&] { p->txtData->setText(QStringLiteral("31/02/2021")); },
         QStringLiteral("Attenzione: la data indicata non esiste.\n\r\n\rPer poter salvare la scheda \u00E8 necessario "
                        "indicare una data valida nel formato gg/mm/anno."),
         p->txtData},
        // A price that no shorter text can hold (a picker writes it whole).
        {[&] { p->txtPrezzo27->setText(QStringLiteral("12345678901")); },
         QStringLiteral("Attenzione: il campo Prezzo della riga 27 contiene un valore troppo lungo per essere salvato.\r\n\r\n"
                        "Correggere il campo prima di salvare la scheda."),
         p->txtPrezzo27},
    };
    for (const Caso& c : casi) {
        // Reloading record 1 on each pass undoes the previous case's change.
        tst::click(p->cmdPrimo);
        env.messages.clear();
        c.prepara();
        tst::click(p->cmdSalva);
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text, c.messaggio);
        EXPECT_EQ(QApplication::focusWidget(), c.fuoco);
        EXPECT_TRUE(archivio() == prima);
    }
    // A text that keeps its value in a shorter form is stored in that form.
    tst::click(p->cmdPrimo);
    env.messages.clear();
    // Twelve characters, over the price's ten, but "1234,5" has the same value and fits, so that
    // form is stored while the screen keeps the typed text.
    p->txtPrezzo01->setText(QStringLiteral("1234,5000000"));
    p->txtQuant01->setText(QStringLiteral("1"));
    p->txtPercSconto01->clear();
    tst::click(p->cmdSalva);
    EXPECT_EQ(conta(MsgKind::Warning), 0);
    EXPECT_EQ(campo(archivio(), 1, QStringLiteral("Prezzo01")), QStringLiteral("1234,5"));
    // 1 × 1234,5 with no discount gives 1234,50; the record's 10 % was cleared just above.
    EXPECT_EQ(campo(archivio(), 1, QStringLiteral("Importo01")), QStringLiteral("1234,50"));
    EXPECT_EQ(p->txtPrezzo01->text(), QStringLiteral("1234,5000000"));
    // Totals that no shorter text can hold refuse the save.
    const QByteArray salvato = archivio();
    // Row 1 becomes taxable with 9999999999, so the taxable total 9999999999,00 has thirteen
    // characters and no shorter form, and the save stops on it.
    p->txtPrezzo01->setText(QStringLiteral("9999999999"));
    p->chkEs01->setChecked(false);
    tst::click(p->cmdSalva);
    EXPECT_TRUE(env.lastMessage().startsWith(QStringLiteral("Attenzione: il campo Tot. imponibile contiene")));
    EXPECT_TRUE(archivio() == salvato);
}

TEST_F(PreventiviTest, HeaderEnterCycleAndFieldRules)
{
    apri();
    // The header's Enter order ends back at the number field, so one Enter from each field must
    // reach the next one in this list.
    QWidget* const ciclo[] = {p->txtNumFatt,  p->txtData,        p->txtPagamento,   p->txtBanca,
                              p->txtIban,     p->txtNote,        p->txtDitta,       p->txtViaDitta,
                              p->txtCapDitta, p->txtCittaDitta,  p->txtProvDitta,   p->txtIvaDitta,
                              p->txtCodFiscDitta, p->txtLibero01, p->txtLibero02,   p->txtCliente,
                              p->txtViaCliente, p->txtCapCliente, p->txtCittaCliente, p->txtProvCliente,
                              p->txtIvaCliente, p->txtCodFiscCliente, p->txtRiferimenti, p->txtNumFatt};
    tst::focus(p->txtNumFatt);
    for (size_t i = 1; i < std::size(ciclo); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), ciclo[i]) << i;
    }

    // Typing rules of the header.
    p->txtTotFattura->setText(QStringLiteral("1,00"));
    tst::type(p->txtIvaCliente, QStringLiteral("IT 01234567890"));
    EXPECT_EQ(p->txtIvaCliente->text(), QStringLiteral("01234567890"));
    EXPECT_EQ(p->txtTotFattura->text(), QStringLiteral("1,00"));
    tst::type(p->txtCodFiscCliente, QStringLiteral("bncmra \u00E0"));
    // Letters a to z are upper-cased and the space is dropped, while à stays as typed.
    EXPECT_EQ(p->txtCodFiscCliente->text(), QStringLiteral("BNCMRA\u00E0"));
    tst::type(p->txtCapCliente, QStringLiteral("4712a"));
    // The postcode takes letters as they come.
    EXPECT_EQ(p->txtCapCliente->text(), QStringLiteral("4712a"));
    tst::type(p->txtProvCliente, QStringLiteral("rn"));
    EXPECT_EQ(p->txtProvCliente->text(), QStringLiteral("RN"));
    // A lower-case province that came without typing: the customer's box upper-cases on
    // leaving, the issuer's does not.
    p->txtProvCliente->setText(QStringLiteral("fc"));
    p->txtProvDitta->setText(QStringLiteral("fc"));
    // Focus and then Tab is the way a test leaves a field, so its leaving rule runs.
    tst::focus(p->txtProvCliente);
    tst::key(p->txtProvCliente, Qt::Key_Tab);
    EXPECT_EQ(p->txtProvCliente->text(), QStringLiteral("FC"));
    tst::focus(p->txtProvDitta);
    tst::key(p->txtProvDitta, Qt::Key_Tab);
    EXPECT_EQ(p->txtProvDitta->text(), QStringLiteral("fc"));
    // Descriptions refuse the characters of the filter; codes take them.
    tst::type(v(1).txtDesc, QStringLiteral("Olio & filtro/\u00E8 5W30 \u00B0 d'uso"));
    EXPECT_EQ(v(1).txtDesc->text(), QStringLiteral("Olio  filtro 5W30 \u00B0 d'uso"));
    tst::type(v(1).txtCodice, QStringLiteral("A&B/\u00E8"));
    EXPECT_EQ(v(1).txtCodice->text(), QStringLiteral("A&B/\u00E8"));
}

TEST_F(PreventiviTest, RowEnterChainsStayInTheirRow)
{
    apri();
    // These are the last rows of each page, 5 to 30; (n − 1) / 5 + 1 maps row 5 to page 1 and row
    // 30 to page 6.
    for (int n = 5; n <= 30; n += 5) {
        const VocePreventivo& r = v(n);
        p->MostraPagina((n - 1) / 5 + 1);
        tst::focus(r.txtQuant);
        QWidget* const catena[] = {r.txtCodice, r.txtDesc, r.txtPrezzo, r.txtPercSconto, r.chkEs};
        for (QWidget* w : catena) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), w) << n;
        }
        // The chain ends at the check box.
        QTest::keyClick(r.chkEs, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), r.chkEs);
    }
    // The rate leads into the header at the notes, emptying only the totals.
    v(1).txtImporto->setText(QStringLiteral("3,00"));
    p->txtTotIva->setText(QStringLiteral("3,00"));
    tst::key(p->txtPercIva, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p->txtNote);
    EXPECT_EQ(p->txtTotIva->text(), QString());
    EXPECT_EQ(v(1).txtImporto->text(), QStringLiteral("3,00"));
}

TEST_F(PreventiviTest, NumberFieldsFilterKeysAndNormaliseOnLeaving)
{
    apri();
    struct Uscita {
        const char* testo;
        const char* quantita; // also discount and rate
        const char* prezzo;
    };
    // quantita holds the rule that quantity, discount and rate share, and prezzo holds the price's
    // rule. Values keep at most four decimals, with halves rounded away from zero: ",12345" gives
    // 0,1235, "1,99999" gives 2, and "-1,23455" gives −1,2346. Blank text stays blank for the
    // first three but empties the price, and text that is not one number becomes empty or 0,00.
    const Uscita casi[] = {
        {"", "", ""},           {"  ", "  ", ""},         {"1,5", "1,5", "1,50"},
        {",5", "0,5", "0,50"},  {"5,", "5", "5,00"},      {",", "0", "0,00"},
        {"007", "7", "7,00"},   {"2,50", "2,5", "2,50"},  {",12345", "0,1235", "0,1235"},
        {",00004", "0", "0,00"}, {"1,99999", "2", "2,00"}, {"1,00005", "1,0001", "1,0001"},
        {"1,2,3", "", "0,00"},  {"1.000", "", "0,00"},    {"abc", "", "0,00"},
        {"-1,23455", "-1,2346", "-1,2346"}, {"1234567890", "1234567890", "1234567890,00"},
    };
    for (const Uscita& c : casi) {
        const QString in = QString::fromLatin1(c.testo);
        for (TEdit* e : {v(7).txtQuant, v(7).txtPercSconto, p->txtPercIva, v(7).txtPrezzo}) {
            // Row 7 lies on page 2, which is shown again before each field so the focus call
            // reaches a visible widget.
            p->MostraPagina(2);
            e->setText(in);
            tst::focus(e);
            tst::key(e, Qt::Key_Tab);
            const char* atteso = e == v(7).txtPrezzo ? c.prezzo : c.quantita;
            EXPECT_EQ(e->text(), QString::fromLatin1(atteso)) << c.testo;
        }
    }

    // Any key in a row's number field empties that row's amount and the totals.
    auto riempi = [&] {
        for (int n : {6, 7, 8})
            v(n).txtImporto->setText(QStringLiteral("1,00"));
        p->txtTotImponibile->setText(QStringLiteral("3,00"));
    };
    riempi();
    v(7).txtQuant->setText(QStringLiteral("2"));
    tst::focus(v(7).txtQuant);
    // The x is refused, yet the key still clears row 7's amount and the totals, while rows 6 and 8
    // keep theirs.
    tst::type(v(7).txtQuant, QStringLiteral("x"));
    EXPECT_EQ(v(7).txtQuant->text(), QStringLiteral("2"));
    EXPECT_EQ(v(7).txtImporto->text(), QString());
    EXPECT_EQ(v(6).txtImporto->text(), QStringLiteral("1,00"));
    EXPECT_EQ(v(8).txtImporto->text(), QStringLiteral("1,00"));
    EXPECT_EQ(p->txtTotImponibile->text(), QString());
    // Tab itself empties nothing.
    riempi();
    tst::key(v(7).txtPercSconto, Qt::Key_Tab);
    EXPECT_EQ(v(7).txtImporto->text(), QStringLiteral("1,00"));
    // Typing: digits and one comma pass, at most six characters.
    v(7).txtPercSconto->clear();
    // Digits and one comma pass, at most six characters: "12,59" plus one more 9, with the rest
    // refused.
    tst::type(v(7).txtPercSconto, QStringLiteral("1a2,5-+.999"));
    EXPECT_EQ(v(7).txtPercSconto->text(), QStringLiteral("12,599"));
    // Ticking an exempt box, pasting into a price and a picker's delivery do the same.
    v(8).txtQuant->setText(QStringLiteral("1"));
    riempi();
    tst::click(v(8).chkEs);
    EXPECT_EQ(v(8).txtImporto->text(), QString());
    EXPECT_EQ(p->txtTotImponibile->text(), QString());
    riempi();
    // A text set from code on the price clears only its own row, not row 7.
    v(6).txtPrezzo->setText(QStringLiteral("4,00")); // as a picker writes it
    EXPECT_EQ(v(6).txtImporto->text(), QString());
    EXPECT_EQ(v(7).txtImporto->text(), QStringLiteral("1,00"));
    riempi();
    // A paste into the quantity clears row 6's amount in the same way as a key.
    QApplication::clipboard()->setText(QStringLiteral("3"));
    tst::focus(v(6).txtQuant);
    v(6).txtQuant->paste();
    EXPECT_EQ(v(6).txtImporto->text(), QString());
}

TEST_F(PreventiviTest, SaveAndCalcolaApplyTheExitRuleOfTheFieldBeingEdited)
{
    apri();
    tst::type(p->txtCliente, QStringLiteral("Blu"));
    tst::click(p->cmdNuovo);
    tst::type(p->txtCliente, QStringLiteral("Blu"));
    tst::type(v(1).txtQuant, QStringLiteral("2"));
    // The "5," is left in the price field without leaving it.
    tst::type(v(1).txtPrezzo, QStringLiteral("5,"));
    // "Calcola" reached without leaving the price field (by a keyboard shortcut or a
    // window that calls it).
    EXPECT_TRUE(p->CalcolaTotali());
    EXPECT_EQ(v(1).txtPrezzo->text(), QStringLiteral("5,00"));
    EXPECT_EQ(p->txtTotImponibile->text(), QStringLiteral("10,00"));
    tst::type(v(1).txtPercSconto, QStringLiteral("10,"));
    // cmdSalvaClick called directly also normalises "10," to "10", so 2 × 5,00 less 10 % stores
    // 9,00.
    p->cmdSalvaClick();
    EXPECT_EQ(campo(archivio(), 1, QStringLiteral("PercSconto01")), QStringLiteral("10"));
    EXPECT_EQ(campo(archivio(), 1, QStringLiteral("Importo01")), QStringLiteral("9,00"));
}

TEST_F(PreventiviTest, AfterASaveAndItsBoxTheNextKeyChangesNoField)
{
    apri();
    tst::click(p->cmdNuovo);
    tst::type(p->txtCliente, QStringLiteral("Blu"));
    tst::type(p->txtNote, QStringLiteral("Ritiro sabato"));
    tst::click(p->cmdSalva);
    ASSERT_EQ(env.lastMessage(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    // Once the editor is active again after the box, the cursor must be on btnFocus rather than in
    // a field.
    tst::tornaAttiva(p);
    EXPECT_EQ(QApplication::focusWidget(), p->btnFocus);
    const QStringList prima = tst::testiCampi(p);
    // A typed letter then changes no field text, and corniciAccese reports zero.
    tst::tastoLettera();
    EXPECT_EQ(tst::testiCampi(p), prima);
    EXPECT_EQ(tst::corniciAccese(p), 0);
    // Saving again keeps the notes as they were typed.
    tst::click(p->cmdSalva);
    EXPECT_EQ(campo(archivio(), 1, QStringLiteral("Note")), QStringLiteral("Ritiro sabato"));
}

TEST_F(PreventiviTest, PagesSwitchByTheirArrowsAndTabStaysOnThePageShown)
{
    apri();
    TImage* const avanti[] = {p->imgAvanti_A, p->imgAvanti_B, p->imgAvanti_C, p->imgAvanti_D, p->imgAvanti_E};
    for (int k = 0; k < 5; ++k) {
        // Each page's second row gets "5," with the cursor in it, so the arrow must apply that
        // field's leaving rule.
        v(5 * k + 2).txtQuant->setText(QStringLiteral("5,"));
        tst::focus(v(5 * k + 2).txtQuant);
        tst::click(avanti[k]);
        EXPECT_TRUE(p->Pagina(k + 2)->isVisible());
        EXPECT_FALSE(p->Pagina(k + 1)->isVisible());
        // The forward arrow of page k + 1 shows page k + 2 and puts the cursor in that page's
        // first row, row 5k + 6.
        EXPECT_EQ(QApplication::focusWidget(), v(5 * k + 6).txtQuant);
        EXPECT_EQ(v(5 * k + 2).txtQuant->text(), QStringLiteral("5")); // left the ordinary way
    }
    // The ends are inert, without a hint.
    p->panInfo->clear();
    tst::click(p->imgAvanti_F);
    QTest::mouseMove(p->imgAvanti_F, p->imgAvanti_F->rect().center());
    EXPECT_TRUE(p->grpPage06->isVisible());
    EXPECT_EQ(p->panInfo->text(), QString());
    TImage* const indietro[] = {p->imgIndietro_F, p->imgIndietro_E, p->imgIndietro_D, p->imgIndietro_C, p->imgIndietro_B};
    for (int k = 0; k < 5; ++k) {
        QTest::mouseMove(indietro[k], indietro[k]->rect().center());
        EXPECT_EQ(p->panInfo->text(), QStringLiteral("Visualizza i cinque articoli precedenti."));
        tst::click(indietro[k]);
        EXPECT_TRUE(p->Pagina(5 - k)->isVisible());
        // Going back from page 6 − k to page 5 − k lands on that page's first row, 5(4 − k) + 1:
        // row 21 from F and row 1 from B.
        EXPECT_EQ(QApplication::focusWidget(), v(5 * (4 - k) + 1).txtQuant);
    }
    tst::click(p->imgIndietro_A);
    EXPECT_TRUE(p->grpPage01->isVisible());

    // Tab from the IBAN walks the rows of page 1 only, then the foot.
    for (int pagina : {1, 4}) {
        p->MostraPagina(pagina);
        tst::focus(p->txtIban);
        std::vector<QWidget*> visti;
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* w = QApplication::focusWidget();
            visti.push_back(w);
            for (int k = 1; k <= 6; ++k) {
                if (k != pagina) {
                    EXPECT_FALSE(p->Pagina(k)->isAncestorOf(w)) << i;
                }
            }
        }
        const int primo = 5 * (pagina - 1) + 1;
        EXPECT_EQ(visti[0], v(primo).txtQuant);
        EXPECT_EQ(visti[5], v(primo).chkEs);
        EXPECT_EQ(visti[29], v(primo + 4).chkEs);
        EXPECT_EQ(visti[30], p->txtPercIva);
    }
}

TEST_F(PreventiviTest, IssuerBlockIsWrittenOnCloseInOneWriteUnlessItCameWithAQuote)
{
    apri();
    const QString ini = QStringLiteral("Numerazione.ini");
    // The blanks around the name are trimmed when it is written.
    tst::type(p->txtDitta, QStringLiteral("  Officina Blu  "));
    tst::type(p->txtPercIva, QStringLiteral("22"));
    tst::click(p->cmdEsci);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(frmAvvio->isVisible());
    const QByteArray scritto = readFile(ini);
    // All thirteen keys are written, empty ones as "key=", with the typed rate of 22.
    EXPECT_EQ(scritto, QByteArray("[Ditta Emittente]\r\nNome=Officina Blu\r\nIndirizzo=\r\nCAP=\r\nComune=\r\n"
                                  "Provincia=\r\nPartita IVA=\r\nCodice Fiscale=\r\nCampo Libero 1=\r\n"
                                  "Campo Libero 2=\r\nPagamento=\r\nBanca Appoggio=\r\nIban=\r\nAliquota Iva=22\r\n"));

    // A quote browsed to brings its own block: closing keeps the settings, New puts
    // them back.
    QByteArray rec = preventivoCompleto();
    writeFile(QStringLiteral("Preventivi_30_Voci.pro"), rec);
    apri();
    EXPECT_EQ(p->txtDitta->text(), QStringLiteral("Officina Blu"));
    tst::click(p->cmdPrimo);
    EXPECT_EQ(p->txtDitta->text(), QStringLiteral("Officina Rossi di Rossi Luca"));
    // New replaces the loaded issuer with the stored settings, where the IBAN is empty.
    tst::click(p->cmdNuovo);
    EXPECT_EQ(p->txtDitta->text(), QStringLiteral("Officina Blu"));
    EXPECT_EQ(p->txtIban->text(), QString());
    // Closing with a loaded but unedited issuer leaves the file exactly as it was written above.
    tst::click(p->cmdPrimo);
    p->Close();
    EXPECT_EQ(readFile(ini), scritto);

    // Edited after loading: the block on screen becomes the settings.
    apri();
    tst::click(p->cmdPrimo);
    tst::type(p->txtLibero02, QStringLiteral("Aperto il sabato"));
    // The write hook counts writes to the settings file and lets every byte through by returning
    // n.
    int scritture = 0;
    ImpostaGuastoScrittura([&](const QString& percorso, qint64 n) -> qint64 {
        if (percorso.contains(QStringLiteral("Numerazione")))
            ++scritture;
        return n;
    });
    p->Close();
    ImpostaGuastoScrittura(nullptr);
    EXPECT_EQ(scritture, 1); // the thirteen keys go in one write
    EXPECT_TRUE(readFile(ini).contains("Nome=Officina Rossi di Rossi Luca\r\n"));
    EXPECT_TRUE(readFile(ini).contains("Campo Libero 2=Aperto il sabato\r\n"));
}

TEST_F(PreventiviTest, AnUnwritableSettingsFileNeverKeepsTheEditorOpen)
{
    writeFile(QStringLiteral("Numerazione.ini"), QByteArray(kIni));
    writeFile(QStringLiteral("Preventivi_30_Voci.pro"), preventivoCompleto());
    const QString ini = QStringLiteral("Numerazione.ini");
    // Writes fail while this object lives. It is held in an optional so the test can end it
    // halfway with reset() and let the last close write.
    std::optional<FailingWrites> guasto(std::in_place);

    // Nothing to save: the block as read, a quote browsed to with another issuer, the
    // same name typed again with blanks around it.
    const std::function<void()> senzaModifiche[] = {
        [] {},
        [this] { tst::click(p->cmdPrimo); },
        [this] { tst::type(p->txtDitta, QStringLiteral("  Officina Rossi ")); },
    };
    for (const auto& passo : senzaModifiche) {
        apri();
        passo();
        tst::click(p->cmdEsci);
        EXPECT_FALSE(p->isVisible());
        EXPECT_TRUE(frmAvvio->isVisible());
    }
    EXPECT_TRUE(env.messages.empty()) << env.lastMessage().toStdString();

    // A change that cannot be written: one box names the file and asks; No, and so Esc or
    // the box's close button, keeps the editor open with the typed block.
    apri();
    tst::type(p->txtDitta, QStringLiteral("Nuova Ditta"));
    // Closing the box counts as No, so the editor stays open with the typed name.
    env.answer(platform::MsgAnswer::Closed);
    tst::click(p->cmdEsci);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->txtDitta->text(), QStringLiteral("Nuova Ditta"));
    env.messages.clear();
    env.answer(platform::MsgAnswer::No);
    tst::click(p->cmdEsci);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::DiscardConfirmation);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("Attenzione: non è stato possibile salvare i dati della Ditta emittente nel file %1.\r\n\r\n"
                             "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                             "programma.\r\n\r\nChiudere comunque senza salvare i dati della Ditta?")
                  .arg(QDir::toNativeSeparators(path(ini))));
    EXPECT_TRUE(p->isVisible());
    EXPECT_FALSE(frmAvvio->isVisible());
    // Back from the box, the next key goes on where the user was typing.
    tst::tornaAttiva(p);
    EXPECT_EQ(QApplication::focusWidget(), p->txtDitta);
    tst::tastoLettera(Qt::Key_A);
    EXPECT_EQ(p->txtDitta->text(), QStringLiteral("Nuova Dittaa"));

    // Sì leaves without saving: the start menu is back, the file is as it was and the
    // next showing brings the stored block.
    env.answer(platform::MsgAnswer::Yes);
    tst::click(p->cmdEsci);
    EXPECT_EQ(env.messages.size(), 2u);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(frmAvvio->isVisible());
    EXPECT_EQ(readFile(ini), QByteArray(kIni));
    apri();
    EXPECT_EQ(p->txtDitta->text(), QStringLiteral("Officina Rossi"));

    // The title bar's close asks the same; once the file can be written the close saves.
    tst::type(p->txtIban, QStringLiteral("IT02L1234512345123456789012"));
    // close() is the title bar's path: with writes still failing and No answered, it asks and
    // stays open.
    env.answer(platform::MsgAnswer::No);
    p->close();
    EXPECT_EQ(env.messages.size(), 3u);
    EXPECT_TRUE(p->isVisible());
    guasto.reset();
    // Writes now succeed, so the close saves without a box and changes only the Iban line.
    p->close();
    EXPECT_EQ(env.messages.size(), 3u);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(frmAvvio->isVisible());
    EXPECT_EQ(readFile(ini), QByteArray(kIni).replace("Iban=IT60X0542811101000000123456",
                                                      "Iban=IT02L1234512345123456789012"));
}

// A pipe named as the settings file: the question on closing says so, not that the
// rights are missing, and the pipe is neither waited on nor replaced.
TEST_F(PreventiviTest, AnIssuerBlockThatMeetsAPipeSaysWhatStandsInTheFilesPlace)
{
    const QString ini = path(QStringLiteral("Numerazione.ini"));
    // The pipe stands at the settings path for the whole test.
    FifoSorvegliata fifo(ini);
    apri();
    tst::type(p->txtDitta, QStringLiteral("Nuova Ditta"));
    env.messages.clear();
    // Yes is the answer queued for the question, so the editor closes without saving.
    env.answer(platform::MsgAnswer::Yes);
    tst::click(p->cmdEsci);
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::DiscardConfirmation);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("Attenzione: non è stato possibile salvare i dati della Ditta emittente nel file %1.\r\n\r\n"
                             "Nella cartella di installazione del programma, Numerazione.ini non è un file "
                             "ordinario ma una pipe: non è stato sostituito.\r\n\r\n"
                             "Chiudere comunque senza salvare i dati della Ditta?")
                  .arg(QDir::toNativeSeparators(ini)));
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(fifo.intatta());
    EXPECT_FALSE(fifo.sbloccata());
}

TEST_F(PreventiviTest, TheIssuerTypedForANewQuoteOutlivesBrowsingToOtherIssuers)
{
    writeFile(QStringLiteral("Numerazione.ini"), QByteArray(kIni));
    QByteArray secondo = preventivoCompleto();
    // The second record differs only in its issuer name.
    scrivi(secondo, QStringLiteral("Ditta"), QStringLiteral("Autofficina Neri"));
    writeFile(QStringLiteral("Preventivi_30_Voci.pro"), preventivoCompleto() + secondo);
    apri();
    tst::click(p->cmdNuovo);
    tst::type(p->txtDitta, QStringLiteral("Officina Verdi"));
    tst::type(p->txtCliente, QStringLiteral("Blu"));
    // Saved as record 3; browsing then loads record 1 with its own issuer.
    tst::click(p->cmdSalva);
    tst::click(p->cmdPrimo);
    ASSERT_EQ(p->txtDitta->text(), QStringLiteral("Officina Rossi di Rossi Luca"));
    // A new quote after browsing is headed by the typed block again.
    tst::click(p->cmdNuovo);
    EXPECT_EQ(p->txtDitta->text(), QStringLiteral("Officina Verdi"));
    // The typed name comes back with the rest of the block taken from the settings.
    EXPECT_EQ(p->txtPagamento->text(), QStringLiteral("Bonifico 30 gg"));
    // Browsing from one stored quote to the next.
    tst::click(p->cmdPrimo);
    tst::click(p->cmdAvanti);
    ASSERT_EQ(p->txtDitta->text(), QStringLiteral("Autofficina Neri"));
    // Closing while record 2 is loaded still writes the typed name, not that record's issuer.
    tst::click(p->cmdEsci);
    EXPECT_FALSE(p->isVisible());
    // The typed issuer with the rest of the stored block; nothing of the quote browsed to.
    EXPECT_EQ(readFile(QStringLiteral("Numerazione.ini")),
              QByteArray(kIni).replace("Nome=Officina Rossi\r\n", "Nome=Officina Verdi\r\n"));
    apri();
    EXPECT_EQ(p->txtDitta->text(), QStringLiteral("Officina Verdi"));
    EXPECT_EQ(p->txtLibero02->text(), QString());
}

TEST_F(PreventiviTest, CustomerPickerFillsTheCustomerAndVehicle)
{
    // A customer card built in memory and written out as the whole Clienti.pro archive.
    TSchedaCliente s;
    s.imposta(QStringLiteral("Cognome"), QStringLiteral("Gialli"));
    s.imposta(QStringLiteral("Nome"), QStringLiteral("Paola"));
    s.imposta(QStringLiteral("IndirizzoRes"), QStringLiteral("Via Roma 1"));
    s.imposta(QStringLiteral("CapRes"), QStringLiteral("47900"));
    s.imposta(QStringLiteral("ComuneRes"), QStringLiteral("Rimini"));
    s.imposta(QStringLiteral("ProvRes"), QStringLiteral("RN"));
    s.imposta(QStringLiteral("CodFisc"), QStringLiteral("GLLPLA80A41H294K"));
    s.imposta(QStringLiteral("PartitaIva"), QStringLiteral("01234567890"));
    s.imposta(QStringLiteral("Veicolo"), QStringLiteral("Autovettura"));
    s.imposta(QStringLiteral("Marca"), QStringLiteral("Fiat Punto"));
    s.imposta(QStringLiteral("Colore"), QStringLiteral("ZFA188"));
    s.imposta(QStringLiteral("Immatricolazione"), QStringLiteral("02/02/2012"));
    s.imposta(QStringLiteral("Alimentazione"), QStringLiteral("Diesel"));
    s.imposta(QStringLiteral("Targa"), QStringLiteral("DK456CD"));
    writeFile(QStringLiteral("Clienti.pro"), s.dati());
    apri();
    // An amount and a total are filled to check that the picker leaves them alone.
    v(1).txtImporto->setText(QStringLiteral("1,00"));
    p->txtTotFattura->setText(QStringLiteral("1,22"));
    env.drive([&](TForm* f) {
        auto* d = qobject_cast<TfrmTrovaClienti*>(f);
        ASSERT_TRUE(d);
        // The picker receives the editor's tag, compared after Trim.
        EXPECT_EQ(Trim(d->lblMemory->text()), QStringLiteral("preventivi_pb"));
        tst::click(d->btnCerca);
        ASSERT_EQ(d->lstRecords->count(), 1);
        tst::dblClickListLine(d->lstRecords, 0);
    });
    tst::click(p->impCliente);
    // Surname and name are joined with a space in the customer field.
    EXPECT_EQ(p->txtCliente->text(), QStringLiteral("Gialli Paola"));
    EXPECT_EQ(p->txtViaCliente->text(), QStringLiteral("Via Roma 1"));
    EXPECT_EQ(p->txtCapCliente->text(), QStringLiteral("47900"));
    EXPECT_EQ(p->txtCittaCliente->text(), QStringLiteral("Rimini"));
    EXPECT_EQ(p->txtProvCliente->text(), QStringLiteral("RN"));
    EXPECT_EQ(p->txtCodFiscCliente->text(), QStringLiteral("GLLPLA80A41H294K"));
    EXPECT_EQ(p->txtIvaCliente->text(), QStringLiteral("01234567890"));
    EXPECT_EQ(p->memMarca->text(), QStringLiteral("Fiat Punto"));
    EXPECT_EQ(p->memColore->text(), QStringLiteral("ZFA188"));
    EXPECT_EQ(p->memTarga->text(), QStringLiteral("DK456CD"));
    EXPECT_EQ(p->txtTotFattura->text(), QStringLiteral("1,22"));
    EXPECT_EQ(p->txtRiferimenti->text(), QString());
}

TEST_F(PreventiviTest, HeaderToolsAndHelp)
{
    writeFile(QStringLiteral("Numerazione.ini"), QByteArray(kIni));
    apri();
    // Clearing the issuer keeps payment, bank, IBAN and rate.
    tst::click(p->btnCancDitta);
    // Clearing the issuer empties these nine fields and moves the cursor to the issuer's name.
    for (QString t : {p->txtDitta->text(), p->txtViaDitta->text(), p->txtCapDitta->text(), p->txtCittaDitta->text(),
                      p->txtProvDitta->text(), p->txtIvaDitta->text(), p->txtCodFiscDitta->text(),
                      p->txtLibero01->text(), p->txtLibero02->text()})
        EXPECT_EQ(t, QString());
    EXPECT_EQ(p->txtPagamento->text(), QStringLiteral("Bonifico 30 gg"));
    EXPECT_EQ(p->txtPercIva->text(), QStringLiteral("22"));
    EXPECT_EQ(QApplication::focusWidget(), p->txtDitta);

    // The fiscal-code button checks a VAT number when the field holds digits only.
    struct Caso {
        const char* testo;
        const char* finestra;
        const char* prefill;
    };
    // After trimming, eleven digits open the VAT window with the digits in it. Empty text or any
    // non-digit opens the fiscal-code window with the text as it is.
    const Caso casi[] = {{" 01234567890 ", "TfrmPartitaIva", "01234567890"},
                         {"", "TfrmCodFisc", ""},
                         {"0123456789X", "TfrmCodFisc", "0123456789X"}};
    for (const Caso& c : casi) {
        p->txtCodFiscCliente->setText(QString::fromLatin1(c.testo));
        QString visto;
        env.drive([&](TForm* f) {
            if (auto* d = qobject_cast<TfrmPartitaIva*>(f))
                visto = d->txtPartitaIva->text();
            if (auto* d = qobject_cast<TfrmCodFisc*>(f))
                visto = d->txtCodFisc->text();
        });
        tst::click(p->btnCodFiscCliente);
        EXPECT_EQ(env.modalShown.back(), QString::fromLatin1(c.finestra));
        EXPECT_EQ(visto, QString::fromLatin1(c.prefill));
    }
    p->txtData->setText(QStringLiteral("01/01/2020"));
    tst::click(p->impOggi);
    EXPECT_EQ(p->txtData->text(), QStringLiteral("15/03/2024"));

    env.drive([&](TForm* f) {
        auto* g = qobject_cast<TfrmGuida*>(f);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->lblTitolo->text(), QStringLiteral("Emissione di preventivi."));
        // The help text, once CR is removed, has eight paragraphs separated by blank lines.
        EXPECT_EQ(g->txtGuida->text().remove(QLatin1Char('\r')).split(QStringLiteral("\n\n")).size(), 8);
    });
    tst::click(p->cmdGuida);
    EXPECT_EQ(env.modalShown.back(), QStringLiteral("TfrmGuida"));
}

TEST_F(PreventiviTest, Screens)
{
    writeFile(QStringLiteral("Numerazione.ini"), QByteArray(kIni));
    writeFile(QStringLiteral("Preventivi_30_Voci.pro"), preventivoCompleto());
    apri();
    tst::click(p->cmdPrimo);
    // Two widths at the same height; each one saves shots of pages 1 and 6 with the cursor in a
    // field.
    for (QSize size : {QSize(1366, 738), QSize(1024, 738)}) {
        p->resize(size);
        QApplication::processEvents();
        p->MostraPagina(1);
        tst::focus(v(2).txtDesc);
        const QString nome = QStringLiteral("preventivi-%1").arg(size.width());
        tst::shot(p, nome + QStringLiteral("-pagina1"));
        p->MostraPagina(6);
        tst::focus(v(28).txtPrezzo);
        tst::shot(p, nome + QStringLiteral("-pagina6"));

        // Everything lies inside the window and no caption is cut.
        const QRect area(0, 0, p->width(), p->height() - p->panInfo->height());
        for (QWidget* w : p->findChildren<QWidget*>()) {
            // Hidden widgets, empty ones and TRectangle shapes are skipped.
            if (!w->isVisibleTo(p) || w->size().isEmpty() || qobject_cast<TRectangle*>(w))
                continue;
            const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
            if (w != p->panInfo) {
                EXPECT_TRUE(area.contains(r)) << w->metaObject()->className();
            }
            // A label that does not wrap must show its whole text within its contents rect.
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()) {
                EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                    << l->text().toStdString();
            }
        }
    }
}

class PreventiviX11 : public PreventiviTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display with a window manager";
        PreventiviTest::SetUp();
    }
    void TearDown() override
    {
        // Puts env back as the platform environment before the base teardown, whatever a test left
        // installed.
        platform::setEnvironment(&env);
        PreventiviTest::TearDown();
    }
    // Waits for painting and checks that nothing is cut in the window. It then saves a
    // whole-screen shot through ImageMagick's import, named after the shot, TARVOLO_WM and the
    // screen width; a non-zero exit fails.
    void foto(const QString& nome, QWidget* finestra)
    {
        QTest::qWait(300); // painted
        tst::nienteTagliato(finestra, nome.toStdString());
        const QString dir = tst::outputDir() + QStringLiteral("/screens");
        QDir().mkpath(dir);
        const QString file = dir + QStringLiteral("/x11-%1-%2-%3.png")
                                       .arg(nome, QString::fromLocal8Bit(qgetenv("TARVOLO_WM")))
                                       .arg(QGuiApplication::primaryScreen()->size().width());
        EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file}), 0);
    }
    // Presses Esci with the settings file unwritable; `rispondi` answers the real box.
    void esciConDomanda(const std::function<void(QMessageBox*)>& rispondi)
    {
        // For this call only, writes fail and BoxVeri shows real boxes; the answers still land in
        // env.messages, as the counts in the test show.
        FailingWrites guasto;
        BoxVeri veri(env);
        platform::setEnvironment(&veri);
        bool vista = false;
        // vista records whether rispondi was reached, and it must be true once the click returns.
        tst::rispondiBox(rispondi, &vista);
        tst::click(p->cmdEsci);
        // env is restored right after the click, so later steps go back to recorded boxes.
        platform::setEnvironment(&env);
        EXPECT_TRUE(vista);
    }
    // Back from a box that kept the editor open: the editor has the keyboard again in the
    // field the user left, and the next key typed at the X server lands there.
    void siRiprendeDaDitta(const QString& testo)
    {
        EXPECT_TRUE(p->isVisible());
        EXPECT_FALSE(frmAvvio->isVisible());
        // Waits up to three seconds for the editor to become active again after the real box.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p; }, 3000));
        EXPECT_EQ(QApplication::focusWidget(), p->txtDitta);
        // The key travels through the X server, and the check then waits until Ditta shows the
        // expected text.
        utente.tasto('a');
        utente.sincronizza();
        EXPECT_TRUE(tst::attendi([&] { return p->txtDitta->text() == testo; }, "the key typed in Ditta"))
            << p->txtDitta->text().toStdString();
    }
    // Sends keys and window-manager closes as a user would; pronto() must hold before a test
    // relies on it.
    tst::UtenteX11 utente;
};

// The editor as the workshop opens it, and the question when its settings cannot be
// written: No, Esc and the window manager's close button leave the user typing where they
// were; Enter (Sì) closes.
TEST_F(PreventiviX11, TheClosingQuestionOnTheDesktop)
{
    ASSERT_TRUE(utente.pronto());
    writeFile(QStringLiteral("Numerazione.ini"), QByteArray(kIni));
    frmAvvio->Show();
    tst::click(frmAvvio->imgPreventivi);
    // The tile is clicked, and the editor must become active within three seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p; }, 3000));
    tst::type(p->txtDitta, QStringLiteral("Officina Verdi"));
    foto(QStringLiteral("preventivi"), p);

    // The No button is found by its caption and clicked with the mouse.
    esciConDomanda([&](QMessageBox* box) {
        foto(QStringLiteral("preventivi-domanda"), box);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("No"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, MsgKind::DiscardConfirmation);
    // Each No keeps the editor open, and one more "a" reaches Ditta.
    siRiprendeDaDitta(QStringLiteral("Officina Verdia"));

    // Esc pressed at the X server, then the close button: "No" both, the block kept.
    esciConDomanda([&](QMessageBox*) { utente.tasto(0xff1b); });
    ASSERT_EQ(env.messages.size(), 2u);
    siRiprendeDaDitta(QStringLiteral("Officina Verdiaa"));
    // chiudi closes the box through the window manager, which answers No as well.
    esciConDomanda([&](QMessageBox* box) { utente.chiudi(box); });
    ASSERT_EQ(env.messages.size(), 3u);
    siRiprendeDaDitta(QStringLiteral("Officina Verdiaaa"));

    // Return takes the default button, Sì, so the editor closes and the file keeps kIni.
    esciConDomanda([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_EQ(env.messages.size(), 4u);
    EXPECT_FALSE(p->isVisible());
    EXPECT_TRUE(frmAvvio->isVisible());
    EXPECT_EQ(readFile(QStringLiteral("Numerazione.ini")), QByteArray(kIni));
}

} // namespace
