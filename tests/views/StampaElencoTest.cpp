// The list print: the summary text continues over as many pages as it needs.

#include "report/PdfTools.h"

#include "views/StampaElenco.h"
#include "report/Output.h"
#include "report/Pdf.h"

#include "support/Harness.h"

using namespace report;

namespace {

// Lines numbered 1..n, padded to 3 and 7 digits: for i = 7, "007 … Tel. 333 0000007 Città €
// [007]". The accents and € exercise the encoding.
QStringList righe(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("%1 ROSSI MARIO ÀÈÌ         Tel. 333 %2  Città € [%1]")
                 .arg(i, 3, 10, QLatin1Char('0'))
                 .arg(i, 7, 10, QLatin1Char('0'));
    return l;
}

// Fills the list template with a title and the lines, then lays it out into pages.
PreparedReport prepara(const QStringList& l)
{
    Report rep = ModelloElenco();
    CompilaElenco(rep, QStringLiteral("Riepilogo clienti"), l);
    return report::prepare(rep);
}

// Expected only on the last page.
const QString kPiede = QStringLiteral("Stampa eseguita in data 15/03/2024");

} // namespace

class StampaElencoTest : public EnvTest {};

TEST_F(StampaElencoTest, LinesContinueAcrossPagesAndTheFooterFollowsTheLast)
{
    struct Case { int lines; size_t pages; };
    // Zero lines still make one page. 60 lines = 53 + 7 give 2 pages, and 200 = 53 + 56 + 56 + 35
    // give 4.
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{60, 2}, Case{200, 4}}) {
        SCOPED_TRACE(c.lines);
        const QStringList l = righe(c.lines);
        const PreparedReport p = prepara(l);
        ASSERT_EQ(p.pages.size(), c.pages);
        QStringList printed;
        for (size_t i = 0; i < p.pages.size(); ++i) {
            const PreparedPage& pg = p.pages[i];
            // A4 landscape in millimetres.
            EXPECT_DOUBLE_EQ(pg.width, 297);
            EXPECT_DOUBLE_EQ(pg.height, 210);
            printed << pg.texts(QStringLiteral("txtRiepilogo"));
            EXPECT_EQ(pg.texts(QStringLiteral("txtTitolo")),
                      i == 0 ? QStringList{QStringLiteral("Riepilogo clienti")} : QStringList{});
            EXPECT_EQ(pg.texts(QStringLiteral("txtPagina")),
                      i + 1 == p.pages.size() ? QStringList{kPiede} : QStringList{});
            // Everything inside the printable area; lines one under the other.
            double last = 0;
            for (const Item& it : pg.items) {
                if (it.kind != ItemKind::Text)
                    continue;
                // A 10 mm margin above, and baselines no lower than 210 − 10 = 200.
                EXPECT_GE(it.rect.top(), 10 - 1e-9);
                EXPECT_LE(it.origin.y(), 200);
                if (it.object == QStringLiteral("txtRiepilogo")) {
                    // last = 0 marks the page's first summary line, which has no predecessor to
                    // measure from.
                    if (last > 0) {
                        EXPECT_NEAR(it.origin.y() - last, px(12.822), 1e-9);
                    }
                    last = it.origin.y();
                }
            }
        }
        // The pages joined give back the input exactly, with nothing lost or repeated.
        EXPECT_EQ(printed, l);
    }
    // The first page holds 53 lines under the title, the next ones 56.
    const PreparedReport p = prepara(righe(200));
    EXPECT_EQ(p.pages[0].texts(QStringLiteral("txtRiepilogo")).size(), 53);
    EXPECT_EQ(p.pages[1].texts(QStringLiteral("txtRiepilogo")).size(), 56);
    EXPECT_EQ(p.pages[1].texts(QStringLiteral("txtRiepilogo")).first(), righe(54).last());
}

TEST_F(StampaElencoTest, PrintsThroughThePrinterDialog)
{
    // The single answer cancels, so nothing is printed.
    env.printAnswers = {false};
    EXPECT_FALSE(StampaElenco(nullptr, QStringLiteral("Riepilogo clienti"), righe(60)));
    EXPECT_TRUE(env.printedFiles.empty());

    EXPECT_TRUE(StampaElenco(nullptr, QStringLiteral("Riepilogo clienti"), righe(200)));
    ASSERT_EQ(env.printedFiles.size(), 1u);
    EXPECT_TRUE(env.messages.empty());
    const QString file = env.printedFiles[0];
    const QString info = pdftools::info(file);
    // 842 × 595 pt is A4 turned on its side.
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           4"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString(); // A4 landscape
    const QString text = pdftools::flat(pdftools::text(file, true));
    EXPECT_TRUE(text.contains(pdftools::flat(righe(1).first())));
    EXPECT_TRUE(text.contains(pdftools::flat(righe(200).last())));
    EXPECT_TRUE(text.contains(kPiede));
    pdftools::renderPng(file, tst::outputDir() + QStringLiteral("/elenco_stampato"), 80);
}

TEST_F(StampaElencoTest, OurPdfOfTheListIsValid)
{
    const QString file = path(QStringLiteral("elenco.pdf"));
    // Written straight from the layout with default settings, without going through the printer
    // dialog.
    ASSERT_TRUE(writePdf(prepara(righe(200)), PdfSettings{}, file));
    EXPECT_EQ(pdftools::check(file).exitCode, 0);
    const QString text = pdftools::flat(pdftools::text(file, true));
    EXPECT_TRUE(text.contains(pdftools::flat(righe(200).last())));
    EXPECT_TRUE(text.contains(kPiede));
    pdftools::renderPng(file, tst::outputDir() + QStringLiteral("/elenco_pdf"), 80);
    // The last argument selects page 4, the last of the 200 lines.
    pdftools::renderPng(file, tst::outputDir() + QStringLiteral("/elenco_pdf_ultima"), 80, 4);
}

TEST_F(StampaElencoTest, LineHoldingALineBreakLosesNothing)
{
    QStringList l = righe(60);
    // Both \r\n and \n split a line in two, so 60 lines print as 62: index 10 takes 10–11 and the
    // last one takes 60–61.
    l[59] = QStringLiteral("ultima\r\ncontinua");
    l[10] = QStringLiteral("undicesima\nseguito");
    QStringList printed;
    for (const PreparedPage& pg : prepara(l).pages)
        printed << pg.texts(QStringLiteral("txtRiepilogo"));
    ASSERT_EQ(printed.size(), 62);
    EXPECT_EQ(printed.mid(10, 2), (QStringList{QStringLiteral("undicesima"), QStringLiteral("seguito")}));
    EXPECT_EQ(printed.mid(60), (QStringList{QStringLiteral("ultima"), QStringLiteral("continua")}));
}
