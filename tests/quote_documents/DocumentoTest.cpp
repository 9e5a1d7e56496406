// The quote document: every object at its place, the three copies' differences, and
// the fill from the editor's texts.

#include "quote_documents/DocumentoPreventivo.h"
#include "report/Output.h"

#include "support/Harness.h"

using namespace report;
using DocumentoPreventivo::Copia;

namespace {

// Pads to two digits to build row object names: 1 gives "01", 12 gives "12" and 30 gives "30", as
// in "txtQuant01".
QString nn(int k) { return QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')); }

// Records a non-fatal failure naming the missing object and returns null, which is why callers
// assert on the result before using it.
const Object* oggetto(const Report& r, const QString& nome)
{
    const Object* o = r.find(nome);
    EXPECT_NE(o, nullptr) << nome.toStdString();
    return o;
}

} // namespace

class DocumentoTest : public EnvTest {};

TEST_F(DocumentoTest, TemplateHoldsEveryObjectAtItsPlaceInEachCopy)
{
    struct Posto {
        const char* nome;
        double x, y, w, h;
    };
    // The same in the three copies (lines: h or w is 0).
    const Posto comuni[] = {
        {"shpGabbia", 1.0, 1.0, 188.0, 275.0},    {"imgLogo", 3.0, 4.0, 77.0, 38.0},
        {"shpNumFatt", 84.0, 3.0, 103.0, 12.0},   {"titSpettabile", 84.0, 17.0, 77.0, 5.0},
        {"txtCliente", 84.0, 23.0, 103.0, 5.0},   {"txtViaCliente", 84.0, 27.5, 103.0, 5.0},
        {"txtCittaCliente", 84.0, 32.0, 103.0, 5.0}, {"txtIvaCliente", 84.0, 38.0, 103.0, 5.0},
        {"txtCodFiscCliente", 84.0, 42.5, 103.0, 5.0}, {"titRiferimenti", 84.0, 48.0, 100.0, 5.0},
        {"txtRiferimenti", 84.0, 52.5, 103.0, 5.0}, {"shpBanca", 84.0, 58.0, 103.0, 17.0},
        {"txtPagamento", 86.0, 60.0, 98.0, 5.0},  {"txtBanca", 86.0, 65.0, 98.0, 5.0},
        {"txtIban", 86.0, 70.0, 98.0, 5.0},       {"linNote", 3.0, 75.0, 81.0, 0},
        {"txtNote", 3.0, 76.0, 184.0, 4.0},       {"shpArticoli", 3.0, 81.5, 184.0, 157.0},
        {"linSepara01", 3.0, 87.0, 184.0, 0},     {"linSepara06", 18.0, 81.5, 0, 157.0},
        {"linSepara05", 59.0, 81.5, 0, 157.0},    {"linSepara07", 136.0, 81.5, 0, 157.0},
        {"linSepara09", 155.0, 81.5, 0, 157.0},   {"linSepara08", 168.0, 81.5, 0, 157.0},
        {"shpRiepilogo", 3.0, 240.0, 184.0, 9.5}, {"linSepara02", 3.0, 244.5, 184.0, 0},
        {"linSepara10", 35.0, 240.0, 0, 9.6},     {"linSepara14", 155.0, 240.0, 0, 9.6},
        {"shpDatiVeicolo", 3.0, 251.0, 184.0, 17.0}, {"linSepara15", 95.0, 251.0, 0, 17.0},
        {"linSepara03", 3.0, 257.0, 184.0, 0},    {"linSepara04", 3.0, 262.5, 184.0, 0},
        {"txtVeicolo", 5.0, 252.0, 88.0, 4.0},    {"txtColore", 5.0, 258.0, 88.0, 4.0},
        {"txtAlimentazione", 5.0, 263.4, 88.0, 4.0}, {"txtMarca", 97.0, 252.0, 88.0, 4.0},
        {"txtImmatricolazione", 97.0, 258.0, 88.0, 4.0}, {"txtTarga", 97.0, 263.4, 88.0, 4.0},
        {"titConai", 3.0, 272.5, 183.0, 3.2},     {"titTotFattura", 155.2, 240.1, 31.8, 4.2},
        {"txtTotFattura", 156.0, 245.4, 29.6, 3.8}, {"txtPercIva", 35.8, 245.0, 20.5, 3.8},
        {"titQuant", 4.0, 82.5, 13.0, 4.0},       {"titImporto", 169.0, 82.5, 17.2, 4.0},
    };
    const QString privacy = QStringLiteral(
        "I dati personali del Cliente saranno trattati nel rispetto della normativa sulla privacy "
        "esclusivamente per l'erogazione del servizio e non saranno forniti a terzi o utilizzati "
        "per l'invio di pubblicità.");
    // The PDF copy's privacy line is the same sentence with "personali " removed.
    const QString privacyPdf = QString(privacy).remove(QStringLiteral("personali "));
    // Per copy: widths of the number and date, the issuer block and the privacy line, plus whether
    // the total captions are bold and whether the number box sizes itself.
    struct Differenze {
        Copia copia;
        double numFatt, ditta, privacyW;
        QString privacy;
        bool totaliGrassetto, numFattAdattato;
    };
    const Differenze copie[] = {
        {Copia::Anteprima, 97.0, 77.0, 194.0, privacy, true, false},
        {Copia::Stampa, 96.0, 79.8, 193.0, privacy, true, false},
        {Copia::PDF, 97.0, 77.0, 193.0, privacyPdf, false, true},
    };
    for (const Differenze& d : copie) {
        // Tags any failure with the numeric copy kind, since one loop covers all three copies.
        SCOPED_TRACE(int(d.copia));
        const Report r = DocumentoPreventivo::Modello(d.copia);
        ASSERT_EQ(r.pages().size(), 1u);
        const Page* pg = r.page(0);
        EXPECT_DOUBLE_EQ(pg->width(), 210);
        EXPECT_DOUBLE_EQ(pg->height(), 297);
        EXPECT_DOUBLE_EQ(pg->marginLeft, 10);
        EXPECT_DOUBLE_EQ(pg->marginTop, 10);
        // Each bool comparison adds 0 or 1, so memo counts the Text objects on the page.
        int memo = 0;
        for (const auto& o : pg->objects())
            memo += o->kind() == ObjectKind::Text;
        EXPECT_EQ(memo, 226);

        for (const Posto& p : comuni) {
            const Object* o = oggetto(r, QLatin1String(p.nome));
            ASSERT_TRUE(o);
            EXPECT_EQ(o->rect(), QRectF(p.x, p.y, p.w, p.h)) << p.nome;
        }
        // 30 rows 5 mm apart from 88 mm, 4.5 mm high, in six columns.
        const double colonne[6][2] = {{4.0, 13.0}, {19.0, 39.0}, {60.0, 75.0},
                                      {137.0, 17.0}, {156.0, 11.0}, {169.0, 17.2}};
        const char* campi[6] = {"txtQuant", "txtCodice", "txtDesc", "txtPrezzo", "txtPercSconto", "txtImporto"};
        // Only rows 1, 12 and 30 are sampled. Row k's top is 88 + 5·(k − 1), so row 30 starts at
        // 233 and ends at 237.5, inside shpArticoli, which runs from 81.5 to 238.5.
        for (int c = 0; c < 6; ++c)
            for (int k : {1, 12, 30})
                EXPECT_EQ(oggetto(r, QLatin1String(campi[c]) + nn(k))->rect(),
                          QRectF(colonne[c][0], 88.0 + 5.0 * (k - 1), colonne[c][1], 4.5));

        const auto* num = r.findText(QStringLiteral("txtNumFatt"));
        EXPECT_EQ(num->rect(), QRectF(87.0, 4.5, d.numFatt, 4.0));
        EXPECT_EQ(num->autoWidth, d.numFattAdattato);
        // The date shares its width with the number box in every copy.
        EXPECT_DOUBLE_EQ(r.findText(QStringLiteral("txtData"))->width, d.numFatt);
        for (const char* n : {"txtDitta", "txtViaDitta", "txtCittaDitta", "txtIvaDitta", "txtLibero01", "txtLibero02"})
            EXPECT_DOUBLE_EQ(r.findText(QLatin1String(n))->width, d.ditta) << n;
        // The issuer block starts at x = 3, and its width changes only in the printed copy (79.8
        // instead of 77).
        EXPECT_EQ(r.findText(QStringLiteral("txtDitta"))->rect(), QRectF(3.0, 46.0, d.ditta, 5.0));
        EXPECT_EQ(r.findText(QStringLiteral("txtLibero02"))->rect(), QRectF(3.0, 69.5, d.ditta, 4.0));
        const auto* priv = r.findText(QStringLiteral("titPrivacy"));
        EXPECT_EQ(priv->rect(), QRectF(3.0, 269.0, d.privacyW, 3.5));
        EXPECT_EQ(priv->text, d.privacy);
        EXPECT_DOUBLE_EQ(priv->font.sizePt, 6);
        // Subtotal captions are bold except in the PDF copy and always sit on the E6E6FA fill.
        for (const char* n : {"titTotImponibile", "titPercIva", "titTotImposta", "titTotIva", "titTotEsente"}) {
            const auto* t = r.findText(QLatin1String(n));
            EXPECT_EQ(t->font.bold, d.totaliGrassetto) << n;
            EXPECT_EQ(t->fill, QColor(0xE6, 0xE6, 0xFA)) << n;
        }
        // Unlike the subtotals, the total caption is bold in all three copies, on an FFA500 fill.
        const auto* totale = r.findText(QStringLiteral("titTotFattura"));
        EXPECT_EQ(totale->text, QStringLiteral("TOT. PREVENTIVO"));
        EXPECT_TRUE(totale->font.bold);
        EXPECT_EQ(totale->fill, QColor(0xFF, 0xA5, 0x00));
        EXPECT_TRUE(r.findText(QStringLiteral("txtTotFattura"))->font.bold);
    }
}

TEST_F(DocumentoTest, FillJoinsTrimmedTextsWithTheirCaptionsAndKeepsEveryRowInPlace)
{
    // The texts map object names to editor strings; several values carry blanks to show that the
    // fill trims them ("  27 " prints as "Preventivo n. 27").
    DocumentoPreventivo::Testi t;
    t[QStringLiteral("txtNumFatt")] = QStringLiteral("  27 ");
    t[QStringLiteral("txtData")] = QStringLiteral("15/03/2024");
    t[QStringLiteral("txtDitta")] = QStringLiteral("Officina Rossi");
    t[QStringLiteral("txtCliente")] = QStringLiteral(" Bianchi Mario ");
    // CAP, town and province are joined with single spaces into txtCittaCliente ("47921 Rimini
    // RN"); with all three empty, the issuer's line keeps only the two spaces.
    t[QStringLiteral("txtCapCliente")] = QStringLiteral("47921");
    t[QStringLiteral("txtCittaCliente")] = QStringLiteral("Rimini");
    t[QStringLiteral("txtProvCliente")] = QStringLiteral("RN");
    t[QStringLiteral("txtRiferimenti")] = QStringLiteral("[sig. Neri]");
    t[QStringLiteral("txtDesc12")] = QStringLiteral("  Pastiglie freno  ");
    t[QStringLiteral("txtImporto12")] = QStringLiteral("48,00");
    t[QStringLiteral("txtTotFattura")] = QStringLiteral("58,56");
    // Keyed by the editor label's name, yet it prints in the document's txtTarga after the
    // "Targa:" caption.
    t[QStringLiteral("memTarga")] = QStringLiteral("AB123CD");

    Report r = DocumentoPreventivo::Modello(Copia::Anteprima);
    // The page is turned to landscape on purpose; the check on the page width shows that filling
    // puts it back to portrait (210 wide).
    r.page(0)->orientation = Orientation::Landscape;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::green);
    DocumentoPreventivo::Compila(r, t, logo);
    // A second fill must not stack captions or texts, so every expected string below is the same
    // as after a single fill.
    DocumentoPreventivo::Compila(r, t, logo); // twice gives the same document
    const PreparedPage pg = prepare(r).pages.at(0);
    EXPECT_DOUBLE_EQ(pg.width, 210); // turned back to portrait

    // Joins every text prepared under the name with '|', so a duplicated object would show up as
    // two parts; a name with no text gives an empty string.
    auto testo = [&pg](const char* nome) {
        const QStringList l = pg.texts(QLatin1String(nome));
        return l.isEmpty() ? QString() : l.join(QLatin1Char('|'));
    };
    const std::pair<const char*, const char*> attesi[] = {
        {"txtNumFatt", "Preventivo n. 27"},
        {"txtData", "Data emissione:  15/03/2024"},
        {"txtDitta", "Officina Rossi"},
        {"txtCittaDitta", "  "}, // empty CAP, town and province
        {"txtIvaDitta", "P.IVA:   C.F. "}, // captions print for the issuer
        {"txtCliente", "Bianchi Mario"},
        {"txtCittaCliente", "47921 Rimini RN"},
        {"txtIvaCliente", ""}, // and not for the customer
        {"txtCodFiscCliente", ""},
        {"txtRiferimenti", "[sig. Neri]"},
        {"txtPagamento", "Pagamento: "},
        {"txtBanca", "Banca d'appoggio: "},
        {"txtIban", "IBAN: "},
        {"txtNote", "Note: "},
        {"txtDesc12", "Pastiglie freno"},
        {"txtImporto12", "48,00"},
        {"txtDesc01", ""},
        {"txtTotFattura", "58,56"},
        {"txtTotImponibile", ""},
        {"txtVeicolo", "Tipo veicolo:  "},
        {"txtTarga", "Targa:  AB123CD"},
        {"titSpettabile", "Spettabile"},
        {"titConai", "CONTRIBUTI CONAI E SIAE ASSOLTI OVE DOVUTO."},
    };
    for (const auto& [nome, valore] : attesi)
        EXPECT_EQ(testo(nome), QString::fromUtf8(valore)) << nome;
    // Row 12 on the twelfth line of the table.
    EXPECT_DOUBLE_EQ(pg.firstText(QStringLiteral("txtDesc12"))->rect.top(), 10 + 88.0 + 5.0 * 11);
    // The logo fits the box from its top-left corner, proportions kept.
    const auto img = std::find_if(pg.items.begin(), pg.items.end(),
                                  [](const Item& it) { return it.kind == ItemKind::Image; });
    ASSERT_NE(img, pg.items.end());
    // The 40×20 logo in imgLogo's 77×38 box, offset by the 10 mm margins to (13, 14): fitting the
    // height gives 38 × 2 = 76 wide, which is within 77, so height limits it and the width becomes
    // 76.
    EXPECT_EQ(img->rect, QRectF(13, 14, 76, 38));
}
