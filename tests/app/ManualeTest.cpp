/*
 * Tests the user guide PDF that ScriviManuale writes. The fixture's SetUp writes it into the test
 * folder before each test. The tests then check the file's metadata and that every help paragraph
 * appears in chapter order. They also check that each contents entry points to the page its
 * chapter heading opens, that writing onto a directory fails with a message, and that the first
 * three pages render to images.
 */
#include "app/Manuale.h"

#include "support/Harness.h"
#include "../report/PdfTools.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// The text of the pages without their page numbers, so a paragraph running over a page
// break reads as one.
QString testoSenzaNumeri(const QString& pdf)
{
    // The extracted text is split at form feeds, one entry per page.
    QStringList pagine = pdftools::text(pdf).split(QLatin1Char('\f'));
    for (QString& p : pagine) {
        QStringList righe = p.trimmed().split(QLatin1Char('\n'));
        bool numero = false;
        // A page whose last line parses as an integer loses that line as its page number; for
        // example "…usare\n3" becomes "…usare". An empty last line fails toInt and is kept.
        righe.last().trimmed().toInt(&numero);
        if (numero)
            righe.removeLast();
        // Lines are joined with spaces, so a paragraph wrapped over lines or pages can match its
        // flattened form.
        p = righe.join(QLatin1Char(' '));
    }
    return pdftools::flat(pagine.join(QLatin1Char(' ')));
}

class ManualeTest : public EnvTest {
protected:
    void SetUp() override
    {
        EnvTest::SetUp();
        pdf = path(QStringLiteral("Guida.pdf"));
        QString errore;
        ASSERT_TRUE(ScriviManuale(pdf, &errore)) << errore.toStdString();
    }
    QString pdf;
};

TEST_F(ManualeTest, IsAValidPdfWithTitleAndMaker)
{
    EXPECT_EQ(pdftools::check(pdf).exitCode, 0) << pdftools::check(pdf).out.toStdString();
    const QString info = pdftools::info(pdf);
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Guida all'utilizzo di Tarvolo"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Author:          Quenlar"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("A4"))) << info.toStdString();
}

TEST_F(ManualeTest, HoldsEveryHelpTextInOrder)
{
    const QString testo = testoSenzaNumeri(pdf);
    qsizetype da = 0;
    for (const CapitoloManuale& c : CapitoliManuale()) {
        for (const SezioneManuale& s : c.sezioni) {
            for (const QString& p : s.paragrafi) {
                // Each search starts where the previous paragraph was found, so the paragraphs
                // must appear in the same order as CapitoliManuale lists them. `da` takes the
                // match's start, not its end, so two equal paragraphs in a row can match the same
                // place.
                const qsizetype at = testo.indexOf(pdftools::flat(p), da);
                ASSERT_GE(at, 0) << "manca: " << p.toStdString();
                da = at;
            }
        }
    }
    // The general help comes whole, accents included.
    EXPECT_TRUE(testo.contains(QStringLiteral("Buon lavoro: bastano pochi minuti per imparare a usare Tarvolo.")));
    EXPECT_TRUE(testo.contains(QStringLiteral("elettricità")));
}

TEST_F(ManualeTest, ContentsGiveTheRightPages)
{
    std::vector<std::pair<QString, int>> indice;
    const report::PreparedReport r = ImpaginaManuale(CapitoliManuale(), &indice);
    ASSERT_EQ(indice.size(), CapitoliManuale().size());
    // Page 2 is the contents page.
    const QString contenuti = pdftools::flat(pdftools::run(QStringLiteral("pdftotext"),
        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), QStringLiteral("2"),
         QStringLiteral("-l"), QStringLiteral("2"), pdf, QStringLiteral("-")}).out);
    for (const auto& [titolo, pagina] : indice) {
        // Every chapter must come after the title page and the contents page.
        ASSERT_GT(pagina, 2);
        ASSERT_LE(pagina, int(r.pages.size()));
        // The chapter's heading opens the page the contents give, in the written file.
        const QString pag = pdftools::flat(pdftools::run(QStringLiteral("pdftotext"),
            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), QString::number(pagina),
             QStringLiteral("-l"), QString::number(pagina), pdf, QStringLiteral("-")}).out);
        EXPECT_TRUE(pag.startsWith(pdftools::flat(titolo))) << titolo.toStdString() << " a pagina " << pagina;
        EXPECT_TRUE(contenuti.contains(QString::number(pagina)));
        EXPECT_TRUE(contenuti.contains(pdftools::flat(titolo)));
    }
}

TEST_F(ManualeTest, AFailedWriteSaysSoAndLeavesNoFile)
{
    // A directory already holding the target name makes the write fail; the test then checks that
    // the directory is left as it was.
    QDir(env.folder).mkdir(QStringLiteral("Cartella.pdf"));
    QString errore;
    EXPECT_FALSE(ScriviManuale(path(QStringLiteral("Cartella.pdf")), &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Cartella.pdf"))).isDir());
}

TEST_F(ManualeTest, PagesLookRight)
{
    const QString dir = QStringLiteral(TV_TEST_OUTPUT_DIR) + QStringLiteral("/screens");
    QDir().mkpath(dir);
    for (int pagina : {1, 2, 3})
        EXPECT_TRUE(QFileInfo::exists(pdftools::renderPng(pdf, dir + QStringLiteral("/guida-%1").arg(pagina), 60, pagina)));
}

} // namespace
