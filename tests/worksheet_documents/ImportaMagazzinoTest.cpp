// The part picker: the shared window over "Magazzino.pro" (driven here through a
// small document of three rows, as any document's picker plugs in) and the work
// sheet's own picker delivering into the editor's line items.

#include "support/Harness.h"

#include "common/Archivio.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "platform/Controls.h"
#include "views/ImportaArticolo.h"
#include "warehouse/Articolo.h"
#include "app/Avvio.h"
#include "worksheet_documents/ImportaMagazzinoDoc.h"
#include "worksheets/Lavoro.h"
#include "worksheets/MenuLavoro.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <initializer_list>
#include <utility>

using platform::MsgKind;

// Quotes QString values in gtest failure output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using Campi = std::initializer_list<std::pair<const char*, QString>>;

// An article whose unused bytes hold junk, as a file written by another program may:
// a rewrite must give back every byte it does not own.
QByteArray articolo(Campi campi, char sporco = 0)
{
    // The card is built through TSchedaArticolo, so field names are the layout's own.
    TSchedaArticolo s;
    for (const auto& [nome, valore] : campi)
        s.imposta(QString::fromLatin1(nome), valore);
    QByteArray r = s.dati();
    // Each field starts with a length byte followed by its text. With sporco set, the bytes from
    // offset + 1 + length to the field's end are filled: a 21-byte field holding "CA-01" gets
    // sporco at offset+6 to offset+20.
    if (sporco)
        for (const Campo& c : TSchedaArticolo::Layout().campi())
            for (int i = c.offset + 1 + quint8(r.at(c.offset)); i < c.offset + c.dimensione(); ++i)
                r[i] = sporco;
    return r;
}

// Reads field nome of card n, counted from 1. Cards lie end to end, each Layout().dimensione()
// bytes long, so card 3 starts at 2 × dimensione.
QString campo(const QByteArray& file, int n, const char* nome)
{
    const Tracciato& t = TSchedaArticolo::Layout();
    return SchedaVista(t, file.constData() + (n - 1) * t.dimensione()).testo(QString::fromLatin1(nome));
}

// A document with three rows, tags "doc_01".."doc_03", capacities 20, 55 and 10.
struct Documento {
    // Plain edits standing in for a document's rows; index i is the row that tag doc_0(i+1) names.
    TEdit codice[3];
    TEdit descrizione[3];
    TEdit prezzo[3];
    // A row is empty only when all three fields are, which is how the tests show that a refused
    // import touched no row.
    bool vuota(int i) const
    {
        return codice[i].text().isEmpty() && descrizione[i].text().isEmpty() && prezzo[i].text().isEmpty();
    }
};
// Created in SetUp and deleted in TearDown; PickerDiProva reads it, so a picker may only be used
// while a test runs.
Documento* documento = nullptr;

// Plugs the three-row document into ImportaArticolo through two overrides: which fields a tag's
// article goes to, and how stock is lowered.
class PickerDiProva : public ImportaArticolo {
public:
    explicit PickerDiProva(QWidget* owner) : ImportaArticolo(owner) {}

protected:
    RigaDocumento RigaDelChiamante(const QString& tag) const override
    {
        // The tests show that "doc_04", "doc_1", "DOC_01" and "" all give 0 here.
        const int n = NumeroRiga(tag, QStringLiteral("doc_"), 3);
        // 0 means no row: with the empty RigaDocumento, no row is filled and, per the tests, the
        // stock file is left unchanged.
        if (n == 0)
            return {};
        // Row n's three fields with the widths they accept: 20 for the code, 55 for the
        // description, 10 for the price, so "123456,7890" arrives as "123456,789".
        return {&documento->codice[n - 1], &documento->descrizione[n - 1], &documento->prezzo[n - 1], 20, 55, 10};
    }
    ScaricoGiacenza Scarica(qint64 numero, double quantita,
                            const std::function<bool(const SchedaVista&)>& conferma) override
    {
        // Lowers card numero's stock by quantita in the file at PercorsoMagazzino(); conferma
        // receives the card as read and can refuse it, as the changed-card test shows.
        return ScaricaGiacenza(PercorsoMagazzino(), numero, quantita, conferma);
    }
};

class ImportaMagazzinoTest : public EnvTest {
protected:
    void SetUp() override
    {
        EnvTest::SetUp();
        // A fresh document for each test, so rows filled by one test start empty in the next.
        documento = new Documento;
    }
    void TearDown() override
    {
        delete documento;
        documento = nullptr;
        EnvTest::TearDown();
    }
    // Writes the cards end to end as Magazzino.pro, replacing any earlier file.
    void magazzino(std::initializer_list<QByteArray> schede)
    {
        QByteArray tutto;
        for (const QByteArray& s : schede)
            tutto += s;
        writeFile(QStringLiteral("Magazzino.pro"), tutto);
    }
    QByteArray file() const { return readFile(QStringLiteral("Magazzino.pro")); }

    // Opens a picker for the tag with the quantity, searches with no criterion and
    // hands it to `guida`.
    void apri(const QString& tag, const QString& quantita, const std::function<void(PickerDiProva*)>& guida)
    {
        // Registered before ShowModal; it runs on the opened picker, searches with empty criteria
        // so every card is listed, and then hands over.
        env.drive([&](TForm* f) {
            auto* p = static_cast<PickerDiProva*>(f);
            tst::click(p->btnCerca);
            guida(p);
        });
        auto* p = new PickerDiProva(nullptr);
        // The tag that tells the picker which row receives the article.
        p->lblMemory->setText(tag);
        // A null quantita leaves txtQuant as the picker sets it, "0" per the key test.
        if (!quantita.isNull())
            p->txtQuant->setText(quantita);
        // ShowModal returns once the picker closes; the picker has no owner, so it is deleted
        // here.
        p->ShowModal();
        delete p;
    }
    static void scegli(PickerDiProva* p, int riga)
    {
        // A real mouse click at the item's centre, so the selection fills the panel just as a
        // user's click does.
        const QRect r = p->lstRecords->visualItemRect(p->lstRecords->item(riga));
        QTest::mouseClick(p->lstRecords->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
};

// Stock 9 at cost 2,00; the value 18,00 equals 9 × 2,00.
const Campi kCandela{{"Codice", "CA-01"}, {"Descrizione", "Candela"}, {"Prezzo", "4,00"}, {"Costo", "2,00"},
                     {"Giacenza", "9"}, {"Valore", "18,00"}, {"Note", "cassetto 3"}};

TEST_F(ImportaMagazzinoTest, StockUpdateLowersTheChosenCardAndFillsItsRow)
{
    // Cards 1 and 3 are identical (made with Duplicate): the list shows two equal lines.
    magazzino({articolo(kCandela, 'x'),
               articolo({{"Codice", "FI-22"}, {"Descrizione", "Filtro olio"}, {"Prezzo", "12,50"},
                         {"Costo", "6"}, {"Giacenza", "4"}},
                        'y'),
               articolo(kCandela, 'x')});
    // The bytes before the import, compared one by one afterwards.
    const QByteArray prima = file();

    // Tag doc_02 sends the article to the second row (index 1), with quantity 2,5.
    apri(QStringLiteral("doc_02"), QStringLiteral("2,5"), [&](PickerDiProva* p) {
        ASSERT_EQ(p->lstRecords->count(), 3);
        // A fresh search leaves nothing selected, so an import needs a pick first.
        EXPECT_EQ(p->lstRecords->itemIndex(), -1); // nothing selected after a search
        EXPECT_EQ(p->lblTrovate->text(), QStringLiteral("Il presente elenco contiene 3 schede."));
        // Cards 1 and 3 give equal lines, and only lblPosizione tells which one was picked.
        EXPECT_EQ(p->lstRecords->line(0), p->lstRecords->line(1));
        EXPECT_EQ(p->lstRecords->line(0),
                  QStringLiteral("CA-01                           Candela                                      "
                                 "  Prezzo: 4,00             Giacenza: 9"));
        scegli(p, 0);
        EXPECT_EQ(p->lblCodice->text(), QStringLiteral("CA-01"));
        EXPECT_EQ(p->lblDescrizione->text(), QStringLiteral("Candela"));
        EXPECT_EQ(p->lblGiacenza->text(), QStringLiteral("9"));
        EXPECT_EQ(p->lblPosizione->text(), QStringLiteral("1")); // the first of the two, as chosen
        tst::shot(p, QStringLiteral("importa-magazzino-risultati"));
        // Lowers the stock, fills the row and closes the picker.
        tst::click(p->btnAggiorna);
        EXPECT_FALSE(p->isVisible());
    });
    EXPECT_TRUE(env.messages.empty());
    EXPECT_EQ(documento->codice[1].text(), QStringLiteral("CA-01"));
    EXPECT_EQ(documento->descrizione[1].text(), QStringLiteral("Candela"));
    EXPECT_EQ(documento->prezzo[1].text(), QStringLiteral("4,00"));
    EXPECT_TRUE(documento->vuota(0));
    EXPECT_TRUE(documento->vuota(2));

    // Only the chosen card's stock and value bytes differ.
    const QByteArray dopo = file();
    // The size is unchanged: the rewrite changes bytes in place and adds none.
    ASSERT_EQ(dopo.size(), prima.size());
    const Tracciato& t = TSchedaArticolo::Layout();
    const Campo& g = t.campo(t.indiceDi(QStringLiteral("Giacenza")));
    const Campo& v = t.campo(t.indiceDi(QStringLiteral("Valore")));
    // A changed byte is accepted only below 4805 and inside the Giacenza or Valore field; any
    // other changed byte, junk included, fails with its position.
    auto suo = [&](int pos) {
        return pos < 4805 && ((pos >= g.offset && pos < g.offset + g.dimensione())
                              || (pos >= v.offset && pos < v.offset + v.dimensione()));
    };
    int diversi = 0;
    for (int i = 0; i < dopo.size(); ++i)
        if (dopo.at(i) != prima.at(i)) {
            ++diversi;
            EXPECT_TRUE(suo(i)) << "byte " << i;
        }
    // At least one byte must differ, so an untouched file cannot pass.
    EXPECT_GT(diversi, 0);
    // Stock 9 − 2,5 = 6,5 and value 6,5 × 2,00 = 13,00, while card 3, identical to card 1, keeps
    // 9.
    EXPECT_EQ(campo(dopo, 1, "Giacenza"), QStringLiteral("6,5"));
    EXPECT_EQ(campo(dopo, 1, "Valore"), QStringLiteral("13,00"));
    EXPECT_EQ(campo(dopo, 3, "Giacenza"), QStringLiteral("9"));
}

TEST_F(ImportaMagazzinoTest, RefusedQuantitiesWarnAndWriteNothing)
{
    // Card 2's stock "abc" cannot be read as a number.
    magazzino({articolo(kCandela), articolo({{"Codice", "ZZ-9"}, {"Giacenza", "abc"}, {"Costo", "1"}})});
    const QByteArray prima = file();
    // The full over-stock warning, compared whole once the table's prefix checks have run.
    const QString oltre = QStringLiteral(
        "Attenzione: la quantità da scaricare non può essere superiore alla giacenza in magazzino.\n\r\n\r"
        "Indicare una quantità inferiore oppure utilizzare il pulsante per importare l'articolo senza "
        "aggiornare la giacenza.");
    apri(QStringLiteral("doc_01"), QString(), [&](PickerDiProva* p) {
        // Nothing selected yet: both imports ask for a line.
        for (TButton* b : {p->btnAggiorna, p->btnNonAggiornare}) {
            // With nothing picked, each button gives the same warning.
            tst::click(b);
            EXPECT_EQ(env.lastMessage(), QStringLiteral("Attenzione: selezionare un articolo dall'elenco prima "
                                                        "di premere il pulsante di importazione."));
        }
        struct Caso {
            int riga;
            const char* quantita;
            const char* inizio; // of the warning
        };
        // Each case expects one warning, the picker still open, the file unchanged and row 1
        // empty. Card 1 has stock 9, so 10 is over stock, -5 is negative, and "abc" and "" are not
        // numbers; card 2's unreadable stock refuses even 1.
        const Caso casi[] = {
            {0, "10", "Attenzione: la quantità da scaricare non può essere superiore"},
            {0, "-5", "Attenzione: la quantità da scaricare non può essere negativa."},
            {0, "abc", "Attenzione: la quantità da scaricare non è un numero valido."},
            {0, "", "Attenzione: la quantità da scaricare non è un numero valido."},
            {1, "1", "Attenzione: la giacenza registrata per questo articolo non è un numero valido"},
        };
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.quantita);
            // Cleared for each case, so the size check counts only this case's warning.
            env.messages.clear();
            scegli(p, c.riga);
            p->txtQuant->setText(QString::fromUtf8(c.quantita)); // pasted: no key filter
            tst::click(p->btnAggiorna);
            ASSERT_EQ(env.messages.size(), 1u);
            EXPECT_EQ(env.messages[0].kind, MsgKind::Warning);
            EXPECT_TRUE(env.messages[0].text.startsWith(QString::fromUtf8(c.inizio))) << env.messages[0].text.toStdString();
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(file(), prima);
            EXPECT_TRUE(documento->vuota(0));
        }
        // The last case's warning is still held, since nothing cleared it after the loop.
        EXPECT_EQ(env.messages.size(), 1u);
        scegli(p, 0);
        p->txtQuant->setText(QStringLiteral("10"));
        env.messages.clear();
        tst::click(p->btnAggiorna);
        EXPECT_EQ(env.lastMessage(), oltre);
        // All the stock is accepted.
        p->txtQuant->setText(QStringLiteral("9"));
        // 9 equals the stock exactly, so it is accepted and the picker closes.
        tst::click(p->btnAggiorna);
        EXPECT_FALSE(p->isVisible());
    });
    // Stock 9 − 9 = 0 and value 0,00, and row 1 receives the code.
    EXPECT_EQ(campo(file(), 1, "Giacenza"), QStringLiteral("0"));
    EXPECT_EQ(campo(file(), 1, "Valore"), QStringLiteral("0,00"));
    EXPECT_EQ(documento->codice[0].text(), QStringLiteral("CA-01"));
}

TEST_F(ImportaMagazzinoTest, PanelFollowsTheSelectionAndImportWithoutUpdateCutsToTheRow)
{
    // One card whose code, description and price exceed row 3's widths, and two short ones.
    magazzino({articolo({{"Codice", "LUNGO-CODICE-DI-VENTICINQUE"}, {"Descrizione", QString(60, QLatin1Char('d'))},
                         {"Prezzo", "123456,7890"}, {"Giacenza", "1"}}),
               articolo(kCandela), articolo({{"Codice", "BA-7"}, {"Descrizione", "Batteria"}, {"Giacenza", "2"}})});
    const QByteArray prima = file();
    apri(QStringLiteral("doc_03"), QStringLiteral("7"), [&](PickerDiProva* p) {
        // Sorted by line: BA-7, CA-01, LUNGO...
        scegli(p, 0);
        EXPECT_EQ(p->lblCodice->text(), QStringLiteral("BA-7"));
        // Down moves the selection, and the panel follows it.
        tst::key(p->lstRecords, Qt::Key_Down);
        EXPECT_EQ(p->lblCodice->text(), QStringLiteral("CA-01"));
        // Lower-case "lungo" finds the upper-case code and selects the line at index 2.
        p->txtTrova->setText(QStringLiteral("lungo"));
        tst::click(p->btnTrova);
        EXPECT_EQ(p->lstRecords->itemIndex(), 2);
        EXPECT_EQ(p->lblCodice->text(), QStringLiteral("LUNGO-CODICE-DI-VENTICINQUE"));
        EXPECT_EQ(p->lblGiacenza->text(), QStringLiteral("1"));
        // Import without update: quantity 7 exceeds the stock of 1, yet no warning comes and the
        // file stays the same.
        tst::click(p->btnNonAggiornare);
        EXPECT_FALSE(p->isVisible());
    });
    EXPECT_EQ(file(), prima);
    // Cut to the row's widths: the code to 20 characters, the description to 55, and the price
    // "123456,7890" to 10 as "123456,789".
    EXPECT_EQ(documento->codice[2].text(), QStringLiteral("LUNGO-CODICE-DI-VENT"));
    EXPECT_EQ(documento->descrizione[2].text(), QString(55, QLatin1Char('d')));
    EXPECT_EQ(documento->prezzo[2].text(), QStringLiteral("123456,789"));
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(ImportaMagazzinoTest, UnknownTagChangedCardAndUnusableFileWriteNothing)
{
    magazzino({articolo(kCandela)});
    const QByteArray prima = file();

    // A tag that names no row: neither the stock nor any row changes.
    for (const char* tag : {"doc_04", "doc_1", "DOC_01", ""}) {
        // For each of these tags the picker still closes after Aggiorna, yet neither the stock
        // file nor any row changes.
        apri(QString::fromLatin1(tag), QStringLiteral("1"), [&](PickerDiProva* p) {
            scegli(p, 0);
            tst::click(p->btnAggiorna);
            EXPECT_FALSE(p->isVisible());
        });
        EXPECT_EQ(file(), prima) << tag;
    }
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(documento->vuota(i));
    EXPECT_TRUE(env.messages.empty());

    // The card changed after the list was filled: the registers' message, nothing written.
    for (TButton* ImportaArticolo::*bottone : {&ImportaArticolo::btnAggiorna, &ImportaArticolo::btnNonAggiornare}) {
        // Each button runs through a member pointer, starting from a fresh file and no messages.
        env.messages.clear();
        magazzino({articolo(kCandela)});
        apri(QStringLiteral("doc_01"), QStringLiteral("1"), [&](PickerDiProva* p) {
            scegli(p, 0);
            // The file is rewritten while the picker is open, with price 4,50 instead of 4,00, so
            // the card no longer matches what was listed.
            magazzino({articolo({{"Codice", "CA-01"}, {"Descrizione", "Candela"}, {"Prezzo", "4,50"},
                                 {"Giacenza", "9"}})});
            tst::click(p->*bottone);
            EXPECT_FALSE(p->isVisible());
        });
        // One MessaggioSchedaCambiata, stock still 9 and row 1 empty for both buttons, so the
        // import without update checks the card too.
        ASSERT_EQ(env.messages.size(), 1u);
        EXPECT_EQ(env.messages[0].text, MessaggioSchedaCambiata());
        EXPECT_EQ(campo(file(), 1, "Giacenza"), QStringLiteral("9"));
        EXPECT_TRUE(documento->vuota(0));
    }

    // A file that cannot be opened any more.
    for (TButton* ImportaArticolo::*bottone : {&ImportaArticolo::btnAggiorna, &ImportaArticolo::btnNonAggiornare}) {
        magazzino({articolo(kCandela)});
        env.messages.clear();
        apri(QStringLiteral("doc_01"), QStringLiteral("1"), [&](PickerDiProva* p) {
            scegli(p, 0);
            ASSERT_TRUE(QFile::remove(path(QStringLiteral("Magazzino.pro"))));
            // The file is replaced by a same-named directory while the picker is open, so the
            // import cannot read it.
            ASSERT_TRUE(QDir(env.folder).mkdir(QStringLiteral("Magazzino.pro")));
            tst::click(p->*bottone);
        });
        // Removed so that the next round's magazzino() can write the file again.
        ASSERT_TRUE(QDir(env.folder).rmdir(QStringLiteral("Magazzino.pro")));
        ASSERT_EQ(env.messages.size(), 1u);
        // One MessaggioArchivio and no row filled, for either button.
        EXPECT_EQ(env.messages[0].text, MessaggioArchivio());
        EXPECT_TRUE(documento->vuota(0));
    }
}

TEST_F(ImportaMagazzinoTest, QuantityFieldKeysAndCriteriaChain)
{
    magazzino({articolo(kCandela)});
    env.drive([&](TForm* f) {
        auto* p = static_cast<PickerDiProva*>(f);
        // The picker opens with focus on the code criterion.
        EXPECT_EQ(QApplication::focusWidget(), p->txtCodice);
        // Return moves through the ten criteria and back to the first; txtCodice is repeated at
        // the end to check that wrap.
        const std::vector<TEdit*> ring{p->txtCodice, p->txtTipologia, p->txtMarca, p->txtModello,
                                       p->txtDescrizione, p->txtAccessori, p->txtFornitore, p->txtDocumento,
                                       p->txtCollocazione, p->txtNote, p->txtCodice};
        for (size_t i = 0; i + 1 < ring.size(); ++i) {
            tst::key(ring[i], Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), ring[i + 1]) << i;
        }
        EXPECT_TRUE(p->panAvvio->isVisible()); // Enter never searches
        tst::shot(p, QStringLiteral("importa-magazzino-criteri"));
        // Lower-case "ca-" still finds CA-01 as the only line, and focus then moves to the find
        // field.
        tst::type(p->txtCodice, QStringLiteral("ca-"));
        tst::click(p->btnCerca);
        EXPECT_EQ(p->lstRecords->count(), 1);
        EXPECT_EQ(QApplication::focusWidget(), p->txtTrova);

        // The Tab order after a search, starting from txtTrova.
        const std::vector<QWidget*> tab{p->txtTrova,   p->btnTrova,         p->lstRecords, p->txtQuant,
                                        p->btnAggiorna, p->btnNonAggiornare, p->btnStampa,  p->btnChiudi};
        for (size_t i = 1; i < tab.size(); ++i) {
            tst::key(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), tab[i]) << i;
        }

        TEdit* q = p->txtQuant;
        EXPECT_EQ(q->text(), QStringLiteral("0"));
        tst::focus(q);
        q->selectAll();
        // Typed keys are filtered: letters are dropped and six characters at most are kept, so
        // "1,2345" remains and "6" and "7" are refused.
        tst::type(q, QStringLiteral("1a,23456x7"));
        EXPECT_EQ(q->text(), QStringLiteral("1,2345")); // letters kept out, six characters at most
        // Return moves to btnAggiorna and leaves the text as it was.
        tst::key(q, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), p->btnAggiorna);
        EXPECT_EQ(q->text(), QStringLiteral("1,2345"));
        // Set through setText, which bypasses the key filter, then normalised when focus leaves:
        // "1,23456" rounds to "1,2346", blanks become empty, a trailing comma is dropped and "x"
        // becomes "0".
        for (const auto& [testo, atteso] : {std::pair{"1,23456", "1,2346"}, std::pair{"  ", ""},
                                            std::pair{"5,", "5"}, std::pair{"x", "0"}}) {
            tst::focus(q);
            q->setText(QString::fromLatin1(testo));
            tst::focus(p->txtTrova);
            EXPECT_EQ(q->text(), QString::fromLatin1(atteso)) << testo;
        }
    });
    // Opened with no tag and no quantity; the handler makes the checks, and no message may appear.
    auto* p = new PickerDiProva(nullptr);
    p->ShowModal();
    delete p;
    EXPECT_TRUE(env.messages.empty());
}

// ---- The work sheet's picker ----

class ImportaMagazzinoDocTest : public AppTest {};

TEST_F(ImportaMagazzinoDocTest, TheRowOfTheTagReceivesTheArticle)
{
    writeFile(QStringLiteral("Magazzino.pro"),
              articolo({{"Codice", "CODICE-ARTICOLO-MOLTO-LUNGO"}, {"Descrizione", QString(70, QLatin1Char('x'))},
                        {"Prezzo", "1234567,8901"}, {"Costo", "2"}, {"Giacenza", "10"}}));
    // Reaches the editor as a user would: the start window, the work-sheet menu, then year 2024.
    frmAvvio->Show();
    tst::click(frmAvvio->imgLavoro);
    frmMenuLavoro->txtAnnoLavoro->setText(QStringLiteral("2024"));
    tst::click(frmMenuLavoro->btnApriLavoro);
    ASSERT_TRUE(frmLavoro->isVisible());
    // Every row gets quantity 3, so a row the picker changed would show; row 7 also gets a
    // discount the import must keep.
    for (int n = 1; n <= TfrmLavoro::NumeroRighe; ++n)
        frmLavoro->Riga(n).txtQuant->setText(QStringLiteral("3"));
    frmLavoro->Riga(7).txtPercSconto->setText(QStringLiteral("5,00"));

    env.drive([&](TForm* f) {
        auto* p = qobject_cast<TfrmImportaMagazzinoDoc*>(f);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->caption(), QStringLiteral(" Importa articoli da magazzino"));
        // Row 7's button opens the picker with tag lav_art_07, prefilled with the row's quantity.
        EXPECT_EQ(p->tag(), QStringLiteral("lav_art_07"));
        EXPECT_EQ(p->txtQuant->text(), QStringLiteral("3")); // the row's quantity
        tst::click(p->btnCerca);
        const QRect r = p->lstRecords->visualItemRect(p->lstRecords->item(0));
        QTest::mouseClick(p->lstRecords->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        // Quantity 4 lowers the stock but is never written back into the row.
        p->txtQuant->setText(QStringLiteral("4"));
        tst::click(p->btnAggiorna);
    });
    frmLavoro->Riga(7).impMag->onClick();
    EXPECT_TRUE(env.messages.empty());
    for (int n = 1; n <= TfrmLavoro::NumeroRighe; ++n) {
        const TfrmLavoro::RigaDettaglio r = frmLavoro->Riga(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(r.txtQuant->text(), QStringLiteral("3")); // never the picker's quantity
        if (n != 7) {
            EXPECT_TRUE(r.txtCodice->text().isEmpty());
            EXPECT_TRUE(r.txtDescrizione->text().isEmpty());
            EXPECT_TRUE(r.txtPrezzo->text().isEmpty());
            continue;
        }
        // Cut to the row's widths of 20, 55 and 10 characters, so "1234567,8901" becomes
        // "1234567,89".
        EXPECT_EQ(r.txtCodice->text(), QStringLiteral("CODICE-ARTICOLO-MOLT"));
        EXPECT_EQ(r.txtDescrizione->text(), QString(55, QLatin1Char('x')));
        EXPECT_EQ(r.txtPrezzo->text(), QStringLiteral("1234567,89"));
        EXPECT_EQ(r.txtPercSconto->text(), QStringLiteral("5,00"));
    }
    // Stock 10 − 4 = 6 and value 6 × cost 2 = 12,00.
    EXPECT_EQ(campo(readFile(QStringLiteral("Magazzino.pro")), 1, "Giacenza"), QStringLiteral("6"));
    EXPECT_EQ(campo(readFile(QStringLiteral("Magazzino.pro")), 1, "Valore"), QStringLiteral("12,00"));

    // Tags outside "lav_art_01".."lav_art_20" lower no stock and fill no row.
    const QByteArray prima = readFile(QStringLiteral("Magazzino.pro"));
    // Each tag falls outside lav_art_01 to lav_art_20 by number, case, prefix or digit count.
    for (const char* tag : {"lav_art_00", "lav_art_21", "LAV_ART_01", "pre_art_01", "lav_art_1"}) {
        env.drive([&](TForm* f) {
            auto* p = static_cast<TfrmImportaMagazzinoDoc*>(f);
            tst::click(p->btnCerca);
            // setItemIndex selects the first line without a click.
            p->lstRecords->setItemIndex(0);
            tst::click(p->btnAggiorna);
            EXPECT_FALSE(p->isVisible());
        });
        // Opens the picker on the editor with the given tag, and the handler above imports from
        // it.
        ApriSatellite<TfrmImportaMagazzinoDoc>(frmLavoro, QString::fromLatin1(tag));
        EXPECT_EQ(readFile(QStringLiteral("Magazzino.pro")), prima) << tag;
    }
    // After all these tags, row 1 is still empty and no message was shown.
    EXPECT_TRUE(frmLavoro->Riga(1).txtCodice->text().isEmpty());
    EXPECT_TRUE(env.messages.empty());
}

} // namespace
