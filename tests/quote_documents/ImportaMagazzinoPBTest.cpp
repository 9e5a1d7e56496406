// The part picker opened from a row of the quote editor: the article goes into that
// row only, and the stock update rewrites only the chosen article's stock and value.

#include "ListeFixture.h"

#include "common/Schede.h"
#include "quote_documents/ImportaMagazzino_PB.h"

#include <QApplication>
#include <QTest>

using namespace liste_pb;

namespace {

// Builds one stock-archive record from name and value pairs, using the record layout's field
// names.
QByteArray articolo(Campi campi)
{
    TSchedaArticolo s;
    for (const auto& [nome, valore] : campi)
        s.imposta(QString::fromLatin1(nome), valore);
    // Each field starts with a length byte followed by its text. Every byte from the end of the
    // text to the end of the field is overwritten with 'z'. For example, a 21-byte field holding
    // "FI-22" has 15 bytes replaced.
    QByteArray r = s.dati();
    // Junk after every text, as another program may leave: a rewrite keeps it.
    for (const Campo& c : TSchedaArticolo::Layout().campi())
        for (int i = c.offset + 1 + quint8(r.at(c.offset)); i < c.offset + c.dimensione(); ++i)
            r[i] = 'z';
    return r;
}

// This description is longer than a short text would be, so the row must show it whole after the
// import.
const QString kLunga = QStringLiteral("Pastiglie freno anteriori in materiale ceramico, kit completo con sensori");

class ImportaMagazzinoPBTest : public ListeTest {
protected:
    // The records are concatenated with nothing between them, so record n starts at (n - 1) times
    // the record size.
    void magazzino(std::initializer_list<QByteArray> schede)
    {
        QByteArray tutto;
        for (const QByteArray& s : schede)
            tutto += s;
        writeFile(QString::fromLatin1(FileMagazzino), tutto);
    }
    QByteArray file() const { return readFile(QString::fromLatin1(FileMagazzino)); }
    // Bytes that differ, as (record, offset in the record).
    static std::vector<std::pair<int, int>> diversi(const QByteArray& a, const QByteArray& b)
    {
        // Only the overlapping length is compared, which is why callers check the sizes
        // separately. For example, with a record size of 200, byte 450 differs as (3, 50).
        std::vector<std::pair<int, int>> d;
        for (int i = 0; i < std::min(a.size(), b.size()); ++i)
            if (a.at(i) != b.at(i))
                d.emplace_back(i / TSchedaArticolo::Dimensione + 1, i % TSchedaArticolo::Dimensione);
        return d;
    }
    // Tells whether the offset falls inside the Giacenza or the Valore field's span of bytes.
    static bool diGiacenzaOValore(int offset)
    {
        const Tracciato& t = TSchedaArticolo::Layout();
        for (const char* nome : {"Giacenza", "Valore"}) {
            const Campo& c = t.campo(t.indiceDi(QString::fromLatin1(nome)));
            if (offset >= c.offset && offset < c.offset + c.dimensione())
                return true;
        }
        return false;
    }
    // Reads a field's text from record n, where n counts from 1.
    static QString campo(const QByteArray& f, int n, const char* nome)
    {
        const Tracciato& t = TSchedaArticolo::Layout();
        return SchedaVista(t, f.constData() + (n - 1) * t.dimensione()).testo(QString::fromLatin1(nome));
    }
    // Clicks the centre of the line's rectangle in the viewport, so the selection arrives as it
    // would from a user.
    static void scegli(ImportaArticolo* p, int riga)
    {
        const QRect r = p->lstRecords->visualItemRect(p->lstRecords->item(riga));
        QTest::mouseClick(p->lstRecords->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
    // The description is derived from the code, so every row differs from the others.
    void riga(int n, const char* q, const char* codice, const char* prezzo)
    {
        const VocePreventivo& v = e->Voce(n);
        v.txtQuant->setText(QString::fromUtf8(q));
        v.txtCodice->setText(QString::fromUtf8(codice));
        v.txtDesc->setText(QStringLiteral("Voce ") + QString::fromUtf8(codice));
        v.txtPrezzo->setText(QString::fromUtf8(prezzo));
    }
    // Returns the row's seven visible values, with "es" for an exempt row, so whole rows can be
    // compared before and after.
    QStringList voce(int n) const
    {
        const VocePreventivo& v = e->Voce(n);
        return {v.txtQuant->text(), v.txtCodice->text(), v.txtDesc->text(), v.txtPrezzo->text(),
                v.txtPercSconto->text(), v.txtImporto->text(), v.chkEs->isChecked() ? QStringLiteral("es") : QString()};
    }
};

} // namespace

TEST_F(ImportaMagazzinoPBTest, RowSevenReceivesTheArticleAndOnlyItsStockAndValueChange)
{
    // Only the second article is stored in "Scaffale B". Its stock is 10, its cost 4 and its value
    // 40,00.
    magazzino({articolo({{"Codice", "FI-22"}, {"Descrizione", "Filtro olio"}, {"Prezzo", "12,50"},
                         {"Costo", "6"}, {"Giacenza", "4"}, {"Valore", "24,00"}}),
               articolo({{"Codice", "PF-77"}, {"Descrizione", kLunga}, {"Prezzo", "48,00"}, {"Costo", "4"},
                         {"Giacenza", "10"}, {"Valore", "40,00"}, {"Collocazione", "Scaffale B"}})});
    const QByteArray prima = file();
    riga(1, "1", "LAV", "35,00");
    riga(6, "1", "X-6", "1,00");
    // The quantity is padded with spaces, and the dialog shows it trimmed.
    riga(7, " 12 ", "OLD-7", "5,00");
    e->Voce(7).txtPercSconto->setText(QStringLiteral("10"));
    e->Voce(7).chkEs->setChecked(true);
    riga(8, "2", "X-8", "2,00");
    e->txtPercIva->setText(QStringLiteral("22"));
    // The calculation fills row 7's amount and all the totals, so finding them empty later shows
    // the import cleared them.
    ASSERT_TRUE(e->CalcolaTotali());
    ASSERT_FALSE(e->txtImporto07->text().isEmpty());
    ASSERT_FALSE(e->txtTotFattura->text().isEmpty());
    const QStringList sei = voce(6), otto = voce(8), uno = voce(1);

    env.drive([&](TForm* form) {
        auto* p = qobject_cast<TfrmImportaMagazzino_PB*>(form);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->caption(), QStringLiteral(" Importa articoli da magazzino"));
        // The tag names row 7, and the article is written into that row.
        EXPECT_EQ(p->lblMemory->text(), QStringLiteral("pre_art_07"));
        EXPECT_EQ(p->txtQuant->text(), QStringLiteral("12")); // the row's quantity, trimmed
        EXPECT_EQ(QApplication::focusWidget(), p->txtCodice);
        // The search by location matches "Scaffale B" despite the different case, leaving one
        // line.
        tst::type(p->txtCollocazione, QStringLiteral("scaffale"));
        tst::click(p->btnCerca);
        ASSERT_EQ(p->lstRecords->count(), 1);
        scegli(p, 0);
        EXPECT_EQ(p->lblGiacenza->text(), QStringLiteral("10"));
        // More than the stock: warned, the dialog stays with everything as it was.
        tst::click(p->btnAggiorna);
        EXPECT_TRUE(p->isVisible());
        // The quantity is 12 and the stock 10, so the warning appears and the archive stays byte
        // for byte as before.
        EXPECT_TRUE(env.lastMessage().startsWith(
            QStringLiteral("Attenzione: la quantità da scaricare non può essere superiore alla giacenza")));
        EXPECT_EQ(file(), prima);
        tst::focus(p->txtQuant);
        tst::type(p->txtQuant, QStringLiteral("2,5"));
        tst::shot(p, "importa_magazzino_pb");
        // Return moves the focus to btnAggiorna, and Space presses it.
        tst::key(p->txtQuant, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), p->btnAggiorna);
        tst::key(p->btnAggiorna, Qt::Key_Space);
        EXPECT_FALSE(p->isVisible());
    });
    e->MostraPagina(2);
    tst::click(e->impMag07);
    EXPECT_EQ(env.modalShown, std::vector<QString>{QStringLiteral("TfrmImportaMagazzino_PB")});
    // The stock warning is the only message of the whole run.
    ASSERT_EQ(env.messages.size(), 1u);

    // Row 7: code, description (whole) and price; its quantity, discount and exempt flag
    // as they were; its amount and the totals emptied for the next calculation.
    EXPECT_EQ(e->txtCodice07->text(), QStringLiteral("PF-77"));
    EXPECT_EQ(e->txtDesc07->text(), kLunga);
    EXPECT_EQ(e->txtPrezzo07->text(), QStringLiteral("48,00"));
    EXPECT_EQ(e->txtQuant07->text(), QStringLiteral(" 12 "));
    EXPECT_EQ(e->txtPercSconto07->text(), QStringLiteral("10"));
    EXPECT_TRUE(e->chkEs07->isChecked());
    EXPECT_TRUE(e->txtImporto07->text().isEmpty());
    for (TLabel* t : {e->txtTotImponibile, e->txtTotImposta, e->txtTotIva, e->txtTotEsente, e->txtTotFattura})
        EXPECT_TRUE(t->text().isEmpty());
    EXPECT_EQ(voce(1), uno);
    EXPECT_EQ(voce(6), sei);
    EXPECT_EQ(voce(8), otto);
    EXPECT_TRUE(e->grpPage02->isVisible());

    // The article's stock 10 - 2,5 and value 7,5 x 4; no other byte of the archive.
    const QByteArray dopo = file();
    // The rewrite keeps the file's size, and every changed byte belongs to record 2, inside its
    // stock or value field.
    ASSERT_EQ(dopo.size(), prima.size());
    const auto d = diversi(prima, dopo);
    EXPECT_FALSE(d.empty());
    for (const auto& [record, offset] : d) {
        EXPECT_EQ(record, 2);
        EXPECT_TRUE(diGiacenzaOValore(offset)) << offset;
    }
    // Stock 10 - 2,5 = 7,5. Value 7,5 x cost 4 = 30,00. The value is recomputed from the cost, not
    // scaled from the old 40,00.
    EXPECT_EQ(campo(dopo, 2, "Giacenza"), QStringLiteral("7,5"));
    EXPECT_EQ(campo(dopo, 2, "Valore"), QStringLiteral("30,00"));
}

TEST_F(ImportaMagazzinoPBTest, ALineChosenByFindNextWithoutAClickIsTheOneUpdated)
{
    // Rewrites the three-article archive, so each pass of the loop starts from stock 9 for CC-3.
    const auto archivioTre = [this] {
        magazzino({articolo({{"Codice", "AA-1"}, {"Descrizione", "Candela"}, {"Prezzo", "4,00"}, {"Costo", "1"},
                             {"Giacenza", "5"}, {"Valore", "5,00"}}),
                   articolo({{"Codice", "BB-2"}, {"Descrizione", "Filtro aria"}, {"Prezzo", "9,00"}, {"Costo", "3"},
                             {"Giacenza", "3"}, {"Valore", "9,00"}}),
                   articolo({{"Codice", "CC-3"}, {"Descrizione", "Pastiglie"}, {"Prezzo", "30,00"}, {"Costo", "2"},
                             {"Giacenza", "9"}, {"Valore", "18,00"}})});
    };
    // Without any click, and after a click on another line first.
    for (bool primaUnClic : {false, true}) {
        SCOPED_TRACE(primaUnClic);
        archivioTre();
        // Clears the editor, so row 1 starts empty on both passes.
        e->PulisciScheda();
        const QByteArray prima = file();
        env.drive([&](TForm* form) {
            auto* p = static_cast<TfrmImportaMagazzino_PB*>(form);
            tst::click(p->btnCerca);
            if (primaUnClic) {
                scegli(p, 0);
                EXPECT_EQ(p->lblCodice->text(), QStringLiteral("AA-1"));
            }
            tst::type(p->txtTrova, QStringLiteral("cc-3"));
            tst::click(p->btnTrova);
            EXPECT_EQ(p->lstRecords->itemIndex(), 2);
            // The shown article follows the selection.
            EXPECT_EQ(p->lblCodice->text(), QStringLiteral("CC-3"));
            EXPECT_EQ(p->lblGiacenza->text(), QStringLiteral("9"));
            p->txtQuant->setText(QStringLiteral("1"));
            tst::click(p->btnAggiorna);
            EXPECT_FALSE(p->isVisible());
        });
        tst::click(e->impMag01);
        for (const auto& [record, offset] : diversi(prima, file())) {
            EXPECT_EQ(record, 3);
            EXPECT_TRUE(diGiacenzaOValore(offset)) << offset;
        }
        // Stock 9 - 1 = 8. Value 8 x cost 2 = 16,00.
        EXPECT_EQ(campo(file(), 3, "Giacenza"), QStringLiteral("8"));
        EXPECT_EQ(campo(file(), 3, "Valore"), QStringLiteral("16,00"));
        EXPECT_EQ(e->txtCodice01->text(), QStringLiteral("CC-3"));
        EXPECT_EQ(e->txtPrezzo01->text(), QStringLiteral("30,00"));
        // Row 1's quantity stays empty: the dialog's quantity is not copied into the row.
        EXPECT_TRUE(e->txtQuant01->text().isEmpty());
        EXPECT_TRUE(env.messages.empty());
    }
}

TEST_F(ImportaMagazzinoPBTest, ImportWithoutUpdateAndTagsThatNameNoRow)
{
    // There is a single article with no cost or value given.
    magazzino({articolo({{"Codice", "AA-1"}, {"Descrizione", "Candela"}, {"Prezzo", "4,00"}, {"Giacenza", "5"}})});
    const QByteArray prima = file();
    // Without update: whatever the quantity holds, the stock stays; an empty row 3
    // quantity leaves the dialog's own "0".
    env.drive([&](TForm* form) {
        auto* p = static_cast<TfrmImportaMagazzino_PB*>(form);
        EXPECT_EQ(p->lblMemory->text(), QStringLiteral("pre_art_03"));
        EXPECT_EQ(p->txtQuant->text(), QStringLiteral("0"));
        tst::click(p->btnCerca);
        scegli(p, 0);
        // With btnNonAggiornare the quantity is not used, so even "abc" leaves the archive
        // unchanged.
        p->txtQuant->setText(QStringLiteral("abc"));
        tst::click(p->btnNonAggiornare);
        EXPECT_FALSE(p->isVisible());
    });
    // A quantity of blanks shows as "0" in the dialog, yet the row keeps its blanks after the
    // import.
    e->Voce(3).txtQuant->setText(QStringLiteral("   "));
    tst::click(e->impMag03);
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(e->txtCodice03->text(), QStringLiteral("AA-1"));
    EXPECT_EQ(e->txtDesc03->text(), QStringLiteral("Candela"));
    EXPECT_EQ(e->txtPrezzo03->text(), QStringLiteral("4,00"));
    EXPECT_EQ(e->txtQuant03->text(), QStringLiteral("   "));

    // A tag naming no quote row: no row and no stock changes.
    e->PulisciScheda();
    // Each tag fails for a different reason: a row past 30, row 00, a single digit, upper case,
    // another prefix, or an empty tag. The dialog still closes after Aggiorna in every case.
    for (const char* tag : {"pre_art_31", "pre_art_00", "pre_art_7", "PRE_ART_07", "lav_art_07", ""}) {
        SCOPED_TRACE(tag);
        env.drive([&](TForm* form) {
            auto* p = static_cast<TfrmImportaMagazzino_PB*>(form);
            tst::click(p->btnCerca);
            scegli(p, 0);
            p->txtQuant->setText(QStringLiteral("1"));
            tst::click(p->btnAggiorna);
            EXPECT_FALSE(p->isVisible());
        });
        // Opens the dialog directly with the given tag, instead of through a row's button.
        ApriSatellite<TfrmImportaMagazzino_PB>(e, QString::fromLatin1(tag));
        EXPECT_EQ(file(), prima);
    }
    // No row received the article, the archive is unchanged, and no message was shown.
    for (int n = 1; n <= 30; ++n)
        EXPECT_TRUE(e->Voce(n).txtCodice->text().isEmpty()) << n;
    EXPECT_TRUE(env.messages.empty());
}
