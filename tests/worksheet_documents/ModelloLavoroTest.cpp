// The work-sheet documents as templates: the sheet's texts and PDF, the detailed rows,
// the invoice line that never loses its total.

#include "report/PdfTools.h"
#include "support/Harness.h"
#include "Fixture.h"

#include "report/Output.h"
#include "report/Metrics.h"
#include "views/LogoDitta.h"
#include "worksheet_documents/ModelloLavoro.h"

#include <QImage>

using namespace report;

namespace {

// A fixed clock is passed to both the filling and prepare, so the footer reads 15/03/2024 alle ore
// 10:30:45 on every run.
const QDateTime kOra(QDate(2024, 3, 15), QTime(10, 30, 45));

// Fills every text field of the sheet, keyed by widget name, with values holding accents,
// brackets, angle brackets, & and €, so escaping and text extraction are covered. The warranty is
// set and the handed-back flag is left at its default.
DatiScheda completa()
{
    DatiScheda d;
    const char* const valori[][2] = {
        {"txtNumScheda", "27"}, {"txtData", "14/03/2024"}, {"txtPagamento", "Bonifico a 30 gg"},
        {"txtFattura", "Fattura n. 12 del 15/03/2024"}, {"txtTotFattura", "1.250,00"},
        {"txtCliente", "Niccolò Dell'Acqua"}, {"txtCodFisc", "DLLNCC70B01D704X"},
        {"txtRecapito", "347 7654321"}, {"txtIndirizzoRes", "Via Garibaldi 5, Cantù"},
        {"txtVeicolo", "Autovettura"}, {"txtMarca", "Fiat Panda 1.2"}, {"txtColore", "ZFA31200000123456"},
        {"txtImmatricolazione", "03/04/2015"}, {"txtAlimentazione", "Benzina"}, {"txtTarga", "FG123AB"},
        {"txtCarburante", "Metà"}, {"txtKm", "85.000"}, {"txtTagliando", "90.000 km"},
        {"txtOlio", "Motore ok, freni da rabboccare"}, {"txtDataAccetta", "13/03/2024"},
        {"txtOraAccetta", "08:30"}, {"txtLuogo", "Sede officina"}, {"txtDataRiconsegna", "15/03/2024"},
        {"txtOraRiconsegna", "17:45"}, {"txtMeccanico", "Gianluca Però"},
        {"txtAnomalie", "Rumore alla frenata [anteriore] <sx>"}, {"txtControlli", "Freni, sospensioni"},
        {"txtLavori", "Sostituite pastiglie: è costato € 80 in più & così via"},
        {"txtRicambi", "Pastiglie Brembo"}, {"txtRaccomandazioni", "Controllare i dischi entro 5.000 km"},
        {"txtStato", "Riparato"}, {"txtAnnotazioni", "Cliente già avvisato"},
    };
    for (const auto& v : valori)
        d.testi.insert(QString::fromLatin1(v[0]), QString::fromUtf8(v[1]));
    d.garanzia = true;
    return d;
}

// Joins every text the named object has on the first page with '|'. An object drawn twice or split
// shows up in the compared string, and an absent one gives an empty string.
QString testoDi(const PreparedReport& r, const char* oggetto)
{
    return r.pages.at(0).texts(QString::fromLatin1(oggetto)).join(QLatin1Char('|'));
}

} // namespace

TEST(ModelloLavoro, SheetTextsCarryTheirCaptionsAndEmptyFieldsTheCaptionAlone)
{
    Report rep = ModelloScheda();
    RiempiModello(rep, completa(), LogoPredefinito(), kOra);
    const PreparedReport r = rep.prepare(kOra);
    ASSERT_EQ(r.pages.size(), 1u);
    // Each value carries its caption, and the number's caption has no colon.
    EXPECT_EQ(testoDi(r, "txtNumScheda"), QStringLiteral("Scheda di Lavoro n. 27"));
    EXPECT_EQ(testoDi(r, "txtData"), QStringLiteral("Data emissione:  14/03/2024"));
    // The invoice box joins the invoice text and the total, with the total's caption between them.
    EXPECT_EQ(testoDi(r, "txtFattura"),
              QStringLiteral("Fattura n. 12 del 15/03/2024 - Importo totale: € 1.250,00"));
    // The warranty flag prints as Sì or No after its caption, while the handed-back box has the
    // word alone.
    EXPECT_EQ(testoDi(r, "txtGaranzia"), QStringLiteral("Garanzia:  Sì"));
    EXPECT_EQ(testoDi(r, "txtRiconsegnato"), QStringLiteral("No"));
    // Brackets and angle brackets come out unchanged.
    EXPECT_EQ(testoDi(r, "txtAnomalie"), QStringLiteral("Rumore alla frenata [anteriore] <sx>"));
    EXPECT_EQ(testoDi(r, "txtCalce"), QStringLiteral("Stampa eseguita in data 15/03/2024 alle ore 10:30:45"));

    // A default DatiScheda: every text is empty and the warranty is false.
    Report vuoto = ModelloScheda();
    RiempiModello(vuoto, DatiScheda{}, LogoPredefinito(), kOra);
    const PreparedReport v = vuoto.prepare(kOra);
    EXPECT_EQ(testoDi(v, "txtNumScheda"), QStringLiteral("Scheda di Lavoro n. "));
    EXPECT_EQ(testoDi(v, "txtTarga"), QStringLiteral("Targa:  "));
    // With both parts empty, the invoice box keeps only the joining caption.
    EXPECT_EQ(testoDi(v, "txtFattura"), QStringLiteral(" - Importo totale: € "));
    EXPECT_EQ(testoDi(v, "txtGaranzia"), QStringLiteral("Garanzia:  No"));
}

TEST(ModelloLavoro, TheTotalPrintsWholeWhenTheInvoiceTextIsTooLong)
{
    Report rep = ModelloScheda();
    DatiScheda d = completa();
    // This text is longer than the box can hold together with the total.
    d.testi[QStringLiteral("txtFattura")] =
        QStringLiteral("Fattura elettronica n. 2024/000123 del 15/03/2024 - acconto già versato");
    d.testi[QStringLiteral("txtTotFattura")] = QStringLiteral("123.456,78");
    RiempiModello(rep, d, LogoPredefinito(), kOra);
    // Checked on the filled template itself, before prepare, where the box's font, width and gap
    // are at hand.
    const TextObject* box = rep.findText(QStringLiteral("txtFattura"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->text.endsWith(QStringLiteral(" - Importo totale: € 123.456,78")));
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("Fattura elettronica n. 2024/")));
    // The invoice text is shortened with an ellipsis, never the total, and the result fits inside
    // the box less its padding on both sides.
    EXPECT_TRUE(box->text.contains(QStringLiteral("…")));
    EXPECT_LE(textWidth(box->text, box->font), box->width - 2 * box->gapX);
}

TEST(ModelloLavoro, DetailedSheetPlacesTheTwentyRowsInOrder)
{
    DatiScheda d = completa();
    // Row 5 filled, rows 1..4 left empty: nothing moves up.
    for (int r = 5; r <= 20; ++r) {
        // Two-digit row suffix: row 5 gives "05" and row 12 gives "12".
        const QString nn = QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0'));
        d.testi[QStringLiteral("txtQuant") + nn] = QString::number(r) + QStringLiteral(",00");
        d.testi[QStringLiteral("txtCodice") + nn] = QStringLiteral("ART-") + nn;
        d.testi[QStringLiteral("txtDescrizione") + nn] = QStringLiteral("Voce %1 è pronta").arg(r);
        // Row 5's price is "50,50" and row 20's is "200,50".
        d.testi[QStringLiteral("txtPrezzo") + nn] = QStringLiteral("%1,50").arg(r * 10);
        d.testi[QStringLiteral("txtPercSconto") + nn] = QStringLiteral("5");
    }
    Report rep = ModelloDettaglio();
    RiempiDettaglio(rep, d, LogoPredefinito(), kOra);
    const PreparedReport r = rep.prepare(kOra);
    // An empty row stays empty instead of taking row 5's values.
    EXPECT_EQ(testoDi(r, "txtQuant04"), QString());
    EXPECT_EQ(testoDi(r, "txtCodice05"), QStringLiteral("ART-05"));
    // sopra starts at 0, so the first row only has to lie below the page top.
    double sopra = 0;
    for (int k = 5; k <= 20; ++k) {
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        const Item* it = r.pages[0].firstText(QStringLiteral("txtDescrizione") + nn);
        ASSERT_NE(it, nullptr);
        // Each row's description starts lower than the one before, so rows 5 to 20 keep their
        // numbered order.
        EXPECT_GT(it->rect.top(), sopra);
        sopra = it->rect.top();
    }
    // The detailed sheet retitles the acceptance section.
    EXPECT_EQ(testoDi(r, "titAccettazione"), QStringLiteral("PRODOTTI E SERVIZI FORNITI"));
    EXPECT_EQ(testoDi(r, "txtDataRiconsegna"), QStringLiteral("Data riconsegna:  15/03/2024"));
    // The sections the detailed sheet does not carry.
    EXPECT_EQ(r.pages[0].firstText(QStringLiteral("txtLavori")), nullptr);
    EXPECT_EQ(r.pages[0].firstText(QStringLiteral("txtMeccanico")), nullptr);
}

// EnvTest gives these tests their files directory through path().
class ModelloLavoroPdf : public EnvTest {};

TEST_F(ModelloLavoroPdf, PdfPassesTheCheckersAndGivesEveryValueBack)
{
    Report rep = ModelloScheda();
    RiempiModello(rep, completa(), LogoDocumenti(), kOra);
    const QString file = path(QStringLiteral("Scheda_di_Lavoro.pdf"));
    ASSERT_TRUE(writePdf(rep.prepare(kOra), ImpostazioniPdfLavoro(), file));
    // The checker runs a second time only to show its output when the exit code is not 0.
    EXPECT_EQ(pdftools::check(file).exitCode, 0) << qPrintable(pdftools::check(file).out);
    // flat collapses runs of blanks, so the template's "Data emissione:  14/03/2024" with two
    // blanks is found here with one.
    const QString t = pdftools::flat(pdftools::text(file));
    for (const char* atteso :
         {"Scheda di Lavoro n. 27", "Data emissione: 14/03/2024", "Cognome e nome: Niccolò Dell'Acqua",
          "Targa: FG123AB", "Marca e modello: Fiat Panda 1.2", "Data accettazione: 13/03/2024",
          "Data riconsegna: 15/03/2024", "Sostituite pastiglie: è costato € 80 in più & così via",
          "Importo totale: € 1.250,00", "Modalità di pagamento:",
          "I dati personali del Cliente saranno trattati nel rispetto della normativa sulla privacy",
          "Stampa eseguita in data 15/03/2024 alle ore 10:30:45"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso;
    // The document information must carry the set title, subject, author and creator, and an A4
    // page size.
    const QString info = pdftools::info(file);
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Fattura")));
    EXPECT_TRUE(info.contains(QStringLiteral("Subject:         Scheda Lavoro")));
    EXPECT_TRUE(info.contains(QStringLiteral("Author:          Tarvolo")));
    EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Quenlar")));
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << qPrintable(info);
    // A rendering at 110 dpi is kept in the output directory, and only whether it loads is
    // checked.
    const QString png = pdftools::renderPng(file, tst::outputDir() + QStringLiteral("/scheda_di_lavoro"), 110);
    EXPECT_FALSE(QImage(png).isNull());
}

// The drawn shapes where the template puts them, read from the rendered page: each
// coloured bar is its colour just inside its top and bottom edges, each rule is darkest
// along its own row or column.
TEST_F(ModelloLavoroPdf, BarsAndRulesArePaintedWhereTheTemplatePutsThem)
{
    Report rep = ModelloScheda();
    RiempiModello(rep, completa(), LogoDocumenti(), kOra);
    const QString file = path(QStringLiteral("Scheda_di_Lavoro.pdf"));
    ASSERT_TRUE(writePdf(rep.prepare(kOra), ImpostazioniPdfLavoro(), file));
    // At 300 dpi one pixel is 25.4/300 mm, about 0.085 mm.
    const int dpi = 300;
    const QImage img(pdftools::renderPng(file, path(QStringLiteral("pagina")), dpi));
    ASSERT_FALSE(img.isNull());
    const Page& pg = *rep.page(0);
    // Converts millimetres to pixels, so 25.4 mm at 300 dpi is pixel 300.
    auto pixel = [&](double xMm, double yMm) {
        return img.pixelColor(int(xMm * dpi / 25.4), int(yMm * dpi / 25.4));
    };
    // Two colours count as near when each channel differs by at most 12.
    auto vicino = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12
            && std::abs(a.blue() - b.blue()) <= 12;
    };
    int barre = 0, righe = 0;
    for (const auto& o : pg.objects()) {
        // Object rectangles are relative to the page margins, and shifting by them gives page
        // millimetres to sample.
        const QRectF r = o->rect().translated(pg.marginLeft, pg.marginTop);
        if (o->kind() == ObjectKind::Rectangle) {
            const QColor fill = static_cast<const RectObject&>(*o).fill;
            // Rectangles without a valid fill are outlines only and are not checked as bars.
            if (!fill.isValid())
                continue;
            ++barre;
            // Samples 0.5 mm in from the left edge and 0.3 mm inside the top and bottom, so a bar
            // that is shifted or too short fails at one of the two points.
            const double x = r.left() + 0.5;
            for (double y : {r.top() + 0.3, r.bottom() - 0.3})
                EXPECT_TRUE(vicino(pixel(x, y), fill))
                    << qPrintable(o->name()) << " at " << y << " mm: " << qPrintable(pixel(x, y).name());
        } else if (o->kind() == ObjectKind::Line) {
            ++righe;
            // A zero height marks a horizontal rule, and anything else is treated as vertical.
            const bool orizzontale = r.height() == 0;
            // Dark within 0.2 mm of its place, for its whole length.
            for (double t : {0.1, 0.5, 0.9}) {
                // 256 is above any lightness, which runs from 0 to 255, so the first sample always
                // replaces it.
                int scuro = 256;
                // Steps one pixel at a time across ±0.2 mm, which gives about five samples at 300
                // dpi.
                for (double d = -0.2; d <= 0.2; d += 25.4 / dpi) {
                    const QColor c = orizzontale ? pixel(r.left() + t * r.width(), r.top() + d)
                                                 : pixel(r.left() + d, r.top() + t * r.height());
                    scuro = std::min(scuro, c.lightness());
                }
                // The darkest sample must be under 160 at each of the three points along the rule.
                EXPECT_LT(scuro, 160) << qPrintable(o->name()) << " at " << t;
            }
        }
    }
    // At least four filled bars and two rules must have been found, so the loop did check
    // something.
    EXPECT_GE(barre, 4);
    EXPECT_GE(righe, 2);
}
