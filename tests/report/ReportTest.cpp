// The engine: name lookup, layout of texts and pictures, bands that split, PDF files.

#include "report/PdfTools.h"

#include "report/Metrics.h"
#include "common/Cp1252.h"
#include "report/Output.h"
#include "report/Pdf.h"
#include "report/Preview.h"
#include "report/Report.h"

#include "platform/Controls.h"
#include "platform/SorveglianzaStampa.h"
#include "support/Harness.h"
#include "support/ServerIppFinto.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <map>

#include <cups/cups.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace report;

namespace {

const QDateTime kNow(QDate(2024, 3, 15), QTime(10, 30, 45));

Report onePage(Orientation o = Orientation::Portrait)
{
    Report r;
    r.name = QStringLiteral("Prova");
    r.addPage(QStringLiteral("Page1"))->setA4(o);
    return r;
}

TextObject* box(Report& r, const QString& name, double l, double t, double w, double h)
{
    TextObject* o = r.page(0)->addText(name);
    o->left = l;
    o->top = t;
    o->width = w;
    o->height = h;
    return o;
}

PdfSettings settings(bool compressed)
{
    PdfSettings s;
    s.title = QStringLiteral("Titolo è");
    s.subject = QStringLiteral("Soggetto");
    s.author = QStringLiteral("Autore");
    s.creator = QStringLiteral("Creatore");
    s.compressed = compressed;
    return s;
}

} // namespace

TEST(ReportModel, ObjectsAndBandsAreFoundWithoutRegardToCase)
{
    Report r = onePage();
    box(r, QStringLiteral("TXTaNOMALIE"), 0, 0, 10, 5);
    r.page(0)->addBand(BandKind::MasterData, QStringLiteral("MasterData"))->addText(QStringLiteral("txtRiepilogo"));
    EXPECT_NE(r.findText(QStringLiteral("txtAnomalie")), nullptr);
    EXPECT_NE(r.findText(QStringLiteral("TXTRIEPILOGO")), nullptr);
    EXPECT_NE(r.findBand(QStringLiteral("masterdata")), nullptr);
    EXPECT_EQ(r.findText(QStringLiteral("txtManca")), nullptr);
    EXPECT_EQ(r.findPicture(QStringLiteral("txtAnomalie")), nullptr);
}

TEST(ReportModel, LineCountAgreesWithTheLines)
{
    TextObject t(QStringLiteral("txt"));
    for (const char* text : {"", "a", "a\n", "\n", "a\r\nb", "a\rb\nc", "\r\r\n", "\n\r", "a\r\n\r\nb\r"}) {
        t.text = QString::fromLatin1(text);
        EXPECT_EQ(t.lineCount(), t.lines().size()) << text;
    }
}

TEST(ReportMetrics, StandardWidthsAndUnprintableCharacters)
{
    const Font arial{QStringLiteral("Arial"), 10, false};
    const Font bold{QStringLiteral("Verdana"), 10, true};
    const Font courier{QStringLiteral("Courier New"), 10, false};
    const double em = 10 * 25.4 / 72; // 10 pt in mm
    EXPECT_NEAR(textWidth(QStringLiteral("Wi"), arial), (944 + 222) / 1000.0 * em, 1e-9);
    EXPECT_NEAR(textWidth(QStringLiteral("Wi"), bold), (944 + 278) / 1000.0 * em, 1e-9);
    EXPECT_NEAR(textWidth(QStringLiteral("Wi€"), courier), 1.8 * em, 1e-9);
    EXPECT_NEAR(textWidth(QStringLiteral("€à"), arial), (556 + 556) / 1000.0 * em, 1e-9);
    // Outside windows-1252: one '?' per character, a pair of surrogates included.
    EXPECT_EQ(printable(QStringLiteral("a\u0107b\U0001F600c\tè€")), QStringLiteral("a?b?c?è€"));
    EXPECT_EQ(printable(QStringLiteral("Più? € \u0081")), QStringLiteral("Più? € ?"));
}

TEST(ReportLayout, AlignmentCuttingAndLiteralText)
{
    Report r = onePage();
    struct Case { const char* name; HAlign h; VAlign v; };
    const Case cases[] = {{"txtL", HAlign::Left, VAlign::Top},
                          {"txtC", HAlign::Center, VAlign::Center},
                          {"txtR", HAlign::Right, VAlign::Bottom}};
    double top = 0;
    for (const Case& c : cases) {
        TextObject* t = box(r, QString::fromLatin1(c.name), 20, top, 100, 10);
        t->text = QStringLiteral("[Totale] € 10");
        t->hAlign = c.h;
        t->vAlign = c.v;
        top += 20;
    }
    TextObject* lungo = box(r, QStringLiteral("txtLungo"), 0, 80, 30, 6);
    lungo->text = QString(250, QLatin1Char('X'));
    TextObject* largo = box(r, QStringLiteral("txtLargo"), 150, 100, 100, 6); // past the margin
    largo->text = QStringLiteral("oltre il margine");
    TextObject* auto_ = box(r, QStringLiteral("txtAuto"), 0, 120, 97, 6);
    auto_->text = QStringLiteral("Preventivo n. 12");
    auto_->autoWidth = true;

    const PreparedReport p = r.prepare(kNow);
    ASSERT_EQ(p.pages.size(), 1u);
    const PreparedPage& pg = p.pages[0];
    const double w = textWidth(QStringLiteral("[Totale] € 10"), Font{});
    const double gap = px(2);
    const Item* l = pg.firstText(QStringLiteral("txtl"));
    const Item* c = pg.firstText(QStringLiteral("txtC"));
    const Item* rr = pg.firstText(QStringLiteral("txtR"));
    ASSERT_TRUE(l && c && rr);
    EXPECT_EQ(l->text, QStringLiteral("[Totale] € 10")); // printed literally
    EXPECT_NEAR(l->origin.x(), 10 + 20 + gap, 1e-9);
    EXPECT_NEAR(c->origin.x(), 10 + 20 + 50 - w / 2, 1e-9);
    EXPECT_NEAR(rr->origin.x(), 10 + 20 + 100 - gap - w, 1e-9);
    // Top, centred and bottom lines go down inside their boxes.
    EXPECT_LT(l->origin.y() - 10, c->origin.y() - 30);
    EXPECT_LT(c->origin.y() - 30, rr->origin.y() - 50);
    EXPECT_GT(rr->origin.y(), 10 + 40 + 5);
    EXPECT_LT(rr->origin.y(), 10 + 40 + 10);

    // A long text stays one line, clipped at its object's edge.
    const Item* cut = pg.firstText(QStringLiteral("txtLungo"));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->text.size(), 250);
    EXPECT_EQ(cut->rect, QRectF(10, 90, 30, 6));
    // Objects beyond the printable width are not clipped to the margins.
    EXPECT_EQ(pg.firstText(QStringLiteral("txtLargo"))->rect, QRectF(160, 110, 100, 6));
    // A widening object takes its text's width, left edge fixed.
    const Item* a = pg.firstText(QStringLiteral("txtAuto"));
    EXPECT_NEAR(a->rect.width(), textWidth(auto_->text, auto_->font) + 2 * gap, 1e-9);
    EXPECT_NEAR(a->rect.left(), 10, 1e-9);
}

TEST(ReportLayout, PictureKeepsItsProportions)
{
    Report r = onePage();
    PictureObject* pic = r.page(0)->addPicture(QStringLiteral("imgLogo"));
    pic->left = 3;
    pic->top = 4;
    pic->width = 77;
    pic->height = 38;
    pic->image = QImage(300, 100, QImage::Format_RGB32);
    pic->image.fill(Qt::blue);
    const PreparedReport p = r.prepare(kNow);
    const auto& items = p.pages[0].items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].kind, ItemKind::Image);
    EXPECT_NEAR(items[0].rect.left(), 13, 1e-9); // anchored top-left
    EXPECT_NEAR(items[0].rect.top(), 14, 1e-9);
    EXPECT_NEAR(items[0].rect.width(), 77, 1e-9);
    EXPECT_NEAR(items[0].rect.height(), 77.0 / 3, 1e-9);
}

// A picture is embedded at about 300 dpi of the size it prints at: a large photo in a
// logo box shrinks, a small picture is embedded as it is.
TEST(ReportPdfPictures, LargePicturesAreEmbeddedAtPrintResolution)
{
    struct Caso {
        QSize immagine;
        QSize incorporata;
    };
    // 77 x 38 mm box: the 2:1 picture prints 76 x 38 mm, 898 x 449 pixels at 300 dpi.
    const Caso casi[] = {{QSize(4000, 2000), QSize(898, 449)}, {QSize(297, 184), QSize(297, 184)}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.immagine.width());
        Report r = onePage();
        PictureObject* pic = r.page(0)->addPicture(QStringLiteral("imgLogo"));
        pic->width = 77;
        pic->height = 38;
        pic->image = QImage(c.immagine, QImage::Format_RGB32);
        pic->image.fill(Qt::red);
        const QByteArray pdf = pdfDocument(r.prepare(kNow), PdfSettings());
        EXPECT_TRUE(pdf.contains("/Width " + QByteArray::number(c.incorporata.width()) + " /Height "
                                 + QByteArray::number(c.incorporata.height())))
            << pdf.mid(pdf.indexOf("/Width"), 40).toStdString();
    }
}

TEST(ReportLayout, SplittingBandContinuesLineByLineAndFooterFollows)
{
    Report r = onePage(Orientation::Landscape);
    Page* pg = r.page(0);
    Band* title = pg->addBand(BandKind::ReportTitle, QStringLiteral("ReportTitle"));
    title->height = 10;
    title->addText(QStringLiteral("txtTitolo"))->text = QStringLiteral("Titolo");
    static_cast<TextObject*>(title->find(QStringLiteral("txtTitolo")))->height = 8;
    Band* data = pg->addBand(BandKind::MasterData, QStringLiteral("MasterData"));
    data->allowSplit = true;
    TextObject* m = data->addText(QStringLiteral("txtRiga"));
    m->lineHeight = 5;
    m->gapY = 0;
    m->width = 200;
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines << QStringLiteral("riga %1").arg(i);
    m->setLines(lines);
    m->height = 80 * 5;
    data->height = m->height + 3;
    Band* footer = pg->addBand(BandKind::Footer, QStringLiteral("Footer"));
    footer->height = 8;
    TextObject* f = footer->addText(QStringLiteral("txtPagina"));
    f->height = 6;
    f->width = 100;
    f->text = QStringLiteral("Data [DATE] [pagina]");
    f->fields = true;

    const PreparedReport p = r.prepare(kNow);
    // 190 mm of paper: 36 lines under the title, then 38, then the last 6 and the footer.
    ASSERT_EQ(p.pages.size(), 3u);
    EXPECT_EQ(p.pages[0].texts(QStringLiteral("txtRiga")).size(), 36);
    EXPECT_EQ(p.pages[1].texts(QStringLiteral("txtRiga")).size(), 38);
    QStringList all;
    for (const PreparedPage& page : p.pages) {
        all << page.texts(QStringLiteral("txtRiga"));
        for (const Item& it : page.items)
            if (it.kind == ItemKind::Text) {
                EXPECT_GE(it.rect.top(), 10 - 1e-9);
                EXPECT_LE(it.rect.bottom(), 200 + 1e-9);
                EXPECT_GE(it.origin.y(), it.rect.top());
                EXPECT_LE(it.origin.y(), it.rect.bottom());
            }
    }
    EXPECT_EQ(all, lines);
    EXPECT_NEAR(p.pages[1].firstText(QStringLiteral("txtRiga"))->origin.y() - 10,
                p.pages[0].firstText(QStringLiteral("txtRiga"))->origin.y() - 20, 1e-9);
    EXPECT_TRUE(p.pages[0].texts(QStringLiteral("txtTitolo")) == QStringList{QStringLiteral("Titolo")});
    EXPECT_TRUE(p.pages[1].texts(QStringLiteral("txtTitolo")).isEmpty());
    EXPECT_TRUE(p.pages[0].texts(QStringLiteral("txtPagina")).isEmpty());
    // Only the fields the engine knows are replaced.
    EXPECT_EQ(p.pages[2].texts(QStringLiteral("txtPagina")), QStringList{QStringLiteral("Data 15/03/2024 [pagina]")});
}

// A split band of several texts in step (their lines meet at the same heights), each
// with its own alignment: every line prints once, in order, whole, on the page it
// falls on.
Report bandaDiPiuTesti()
{
    Report r = onePage(Orientation::Landscape);
    Band* data = r.page(0)->addBand(BandKind::MasterData, QStringLiteral("MasterData"));
    data->allowSplit = true;
    auto testo = [&](const QString& name, int n, double lh, double top, double height, VAlign v) {
        TextObject* t = data->addText(name);
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("%1 %2 [PAGE#]").arg(name).arg(i);
        t->setLines(l);
        t->lineHeight = lh;
        t->gapY = 0;
        t->top = top;
        t->left = 5;
        t->width = 80;
        t->height = height;
        t->vAlign = v;
        return t;
    };
    // First lines at 0, 15 and 25 mm.
    TextObject* a = testo(QStringLiteral("txtA"), 120, 5, 0, 600, VAlign::Top);
    a->frame.all();
    a->fill = QColor(0xE6, 0xE6, 0xFA);
    TextObject* b = testo(QStringLiteral("txtB"), 100, 5, 10, 505, VAlign::Bottom);
    b->left = 100;
    b->autoWidth = true;
    b->hAlign = HAlign::Right;
    TextObject* c = testo(QStringLiteral("txtC"), 200, 2.5, 20, 510, VAlign::Center);
    c->left = 200;
    c->fields = true;
    c->hAlign = HAlign::Center;
    data->height = 620;
    return r;
}

TEST(ReportLayout, SplitBandOfSeveralTextsPrintsEveryLineOnceOnItsPage)
{
    const Report r = bandaDiPiuTesti();
    const PreparedReport p = r.prepare(kNow);
    ASSERT_EQ(p.pages.size(), 4u);
    for (const QString& name : {QStringLiteral("txtA"), QStringLiteral("txtB"), QStringLiteral("txtC")}) {
        SCOPED_TRACE(name.toStdString());
        QStringList printed;
        for (size_t i = 0; i < p.pages.size(); ++i) {
            for (const Item& it : p.pages[i].items) {
                if (it.object != name || it.kind != ItemKind::Text)
                    continue;
                printed << it.text;
                EXPECT_GE(it.rect.top(), 10 - 1e-9);
                EXPECT_LE(it.rect.bottom(), 200 + 1e-9);
                EXPECT_GE(it.origin.y(), it.rect.top());
                EXPECT_LE(it.origin.y(), it.rect.bottom());
                // Fields are replaced with the page the line prints on.
                if (name == QStringLiteral("txtC")) {
                    EXPECT_TRUE(it.text.endsWith(QStringLiteral(" %1").arg(i + 1))) << it.text.toStdString();
                }
            }
        }
        const QStringList lines = static_cast<const TextObject*>(r.find(name))->lines();
        ASSERT_EQ(printed.size(), lines.size());
        for (int k = 0; k < lines.size(); ++k)
            EXPECT_EQ(printed[k].section(QLatin1Char(' '), 0, 1), lines[k].section(QLatin1Char(' '), 0, 1));
    }
    // The frame's top is drawn on the first page only, its bottom on the last.
    auto lines = [&](size_t page) {
        int n = 0;
        for (const Item& it : p.pages[page].items)
            n += it.object == QStringLiteral("txtA") && it.kind == ItemKind::Line;
        return n;
    };
    EXPECT_EQ(lines(0), 3);
    EXPECT_EQ(lines(1), 2);
    EXPECT_EQ(lines(2), 2);
    EXPECT_EQ(lines(3), 3);
}

class ReportPdf : public EnvTest {
protected:
    PreparedReport sample()
    {
        Report r = onePage();
        r.name = QStringLiteral("Documento di prova");
        TextObject* t = box(r, QStringLiteral("txtTesto"), 0, 0, 190, 8);
        t->text = QStringLiteral("Perché città più € (tonde) \\ [quadre] naïve Ł");
        t->fill = QColor(0xE6, 0xE6, 0xFA);
        t->frame.all();
        TextObject* b = box(r, QStringLiteral("txtGrassetto"), 0, 10, 190, 8);
        b->text = QStringLiteral("GRASSETTO CORSIVO");
        b->font = {QStringLiteral("Tahoma"), 12, true};
        TextObject* c = box(r, QStringLiteral("txtFisso"), 0, 20, 190, 8);
        c->text = QStringLiteral("Courier àèìòù");
        c->font = {QStringLiteral("Courier New"), 8, false};
        RectObject* rect = r.page(0)->addRect(QStringLiteral("shpRiquadro"));
        rect->left = 0; rect->top = 40; rect->width = 100; rect->height = 20;
        rect->fill = QColor(0xFF, 0xA5, 0x00);
        LineObject* v = r.page(0)->addLine(QStringLiteral("linVerticale"));
        v->left = 120; v->top = 40; v->height = 30;
        PictureObject* pic = r.page(0)->addPicture(QStringLiteral("imgLogo"));
        pic->left = 0; pic->top = 70; pic->width = 40; pic->height = 30;
        pic->image = QImage(40, 30, QImage::Format_ARGB32);
        pic->image.fill(QColor(0, 0, 255, 128));
        Page* second = r.addPage(QStringLiteral("Page2"));
        second->setA4(Orientation::Landscape);
        TextObject* s2 = second->addText(QStringLiteral("txtSeconda"));
        s2->width = 100;
        s2->height = 8;
        s2->text = QStringLiteral("Seconda pagina");
        return r.prepare(kNow);
    }
};

TEST_F(ReportPdf, FilesPassTheCheckerAndGiveTheirTextBack)
{
    for (bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        const QString file = path(compressed ? QStringLiteral("z.pdf") : QStringLiteral("p.pdf"));
        ASSERT_TRUE(writePdf(sample(), settings(compressed), file));
        const auto chk = pdftools::check(file);
        EXPECT_EQ(chk.exitCode, 0) << chk.out.toStdString();
        const QString text = pdftools::text(file);
        EXPECT_TRUE(text.contains(QStringLiteral("Perché città più € (tonde) \\ [quadre] naïve ?"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("GRASSETTO CORSIVO")));
        EXPECT_TRUE(text.contains(QStringLiteral("Courier àèìòù")));
        const QString info = pdftools::info(file);
        EXPECT_TRUE(info.contains(QStringLiteral("Title:           Titolo è"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Subject:         Soggetto")));
        EXPECT_TRUE(info.contains(QStringLiteral("Author:          Autore")));
        EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Creatore")));
        EXPECT_TRUE(info.contains(QStringLiteral("Pages:           2")));
        EXPECT_TRUE(info.contains(QStringLiteral("PDF version:     1.4")));
        const QByteArray raw = readFile(QFileInfo(file).fileName());
        // Page contents: plain drawing operators, or a Flate stream.
        EXPECT_EQ(raw.contains("<< /Length"), !compressed);
        EXPECT_EQ(raw.contains(") Tj ET Q"), !compressed);
        EXPECT_EQ(raw.contains("<</Filter /FlateDecode /Length"), compressed);
        EXPECT_TRUE(raw.contains("/BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding"));
        EXPECT_TRUE(raw.contains("/BaseFont /Courier /Encoding /WinAnsiEncoding"));
        EXPECT_FALSE(raw.contains("/FontFile"));
        EXPECT_TRUE(raw.contains("/SMask"));
        EXPECT_TRUE(raw.contains("/PrintScaling /None"));
        if (compressed)
            pdftools::renderPng(file, tst::outputDir() + QStringLiteral("/motore_prova"), 100);
    }
}

TEST_F(ReportPdf, UnwritableFileIsReportedAndLeavesNothingBehind)
{
    QDir(env.folder).mkdir(QStringLiteral("Occupato.pdf"));
    const QString file = path(QStringLiteral("Occupato.pdf"));
    EXPECT_FALSE(exportPdf(sample(), settings(false), file));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(env.messages[0].text.contains(QDir::toNativeSeparators(file)));
    EXPECT_TRUE(QFileInfo(file).isDir());
    // Writing over a file replaces it whole.
    const QString ok = path(QStringLiteral("Buono.pdf"));
    writeFile(QStringLiteral("Buono.pdf"), QByteArray(100000, 'x'));
    EXPECT_TRUE(exportPdf(sample(), settings(false), ok));
    EXPECT_TRUE(readFile(QStringLiteral("Buono.pdf")).startsWith("%PDF-1.4"));
    EXPECT_EQ(pdftools::check(ok).exitCode, 0);
}

TEST_F(ReportPdf, PrintingGoesThroughTheDialogAndCancelPrintsNothing)
{
    env.printAnswers.push_back(false);
    EXPECT_FALSE(print(sample()));
    EXPECT_TRUE(env.printedFiles.empty());
    EXPECT_TRUE(env.messages.empty());

    EXPECT_TRUE(print(sample()));
    ASSERT_EQ(env.printedFiles.size(), 1u);
    const QString text = pdftools::text(env.printedFiles[0]);
    EXPECT_TRUE(text.contains(QStringLiteral("Perché città più €"))) << text.toStdString();
    EXPECT_TRUE(pdftools::info(env.printedFiles[0]).contains(QStringLiteral("Pages:           2")));
    EXPECT_TRUE(env.messages.empty());
}

TEST_F(ReportPdf, PreviewZoomsAndCloses)
{
    const PreparedReport rep = sample();
    bool driven = false;
    env.drive([&](TForm* f) {
        auto* frm = qobject_cast<TfrmAnteprima*>(f);
        ASSERT_NE(frm, nullptr);
        driven = true;
        EXPECT_EQ(frm->caption(), QStringLiteral("Anteprima di stampa"));
        EXPECT_TRUE(frm->windowState() & Qt::WindowMaximized);
        EXPECT_DOUBLE_EQ(frm->zoom(), 1.0);
        tst::click(frm->cmdZoomPiu);
        EXPECT_DOUBLE_EQ(frm->zoom(), 1.25);
        tst::click(frm->cmdZoomMeno);
        tst::click(frm->cmdZoomMeno);
        EXPECT_DOUBLE_EQ(frm->zoom(), 0.75);
        EXPECT_EQ(frm->lblPagine->text(), QStringLiteral("2 pagine"));
        tst::click(frm->cmdSchermoIntero);
        EXPECT_TRUE(frm->windowState() & Qt::WindowFullScreen);
        tst::click(frm->cmdSchermoIntero);
        EXPECT_FALSE(frm->windowState() & Qt::WindowFullScreen);
        tst::click(frm->cmdStampa);
        EXPECT_EQ(env.printedFiles.size(), 1u);
        tst::click(frm->cmdChiudi);
        EXPECT_FALSE(frm->isVisible());
    });
    preview(rep);
    EXPECT_TRUE(driven);
}

namespace {
// A printer that cannot take the job: its output goes where no file can be made.
class BrokenPrinterEnvironment : public ScriptedEnvironment {
public:
    bool printDialog(QPrinter* printer, QWidget*, const QString&) override
    {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(folder); // a folder, not a file
        return true;
    }
};
} // namespace

TEST_F(ReportPdf, FailedPrintIsReported)
{
    BrokenPrinterEnvironment broken;
    broken.folder = env.folder;
    platform::setEnvironment(&broken);
    EXPECT_FALSE(print(sample()));
    platform::setEnvironment(&env);
    ASSERT_EQ(broken.messages.size(), 1u);
    EXPECT_EQ(broken.messages[0].kind, platform::MsgKind::Error);
    EXPECT_TRUE(broken.messages[0].text.contains(QStringLiteral("Documento di prova")));
    // A print to a file names the file, not an empty printer.
    EXPECT_TRUE(broken.messages[0].text.contains(QDir::toNativeSeparators(env.folder))) << broken.messages[0].text.toStdString();
    EXPECT_FALSE(broken.messages[0].text.contains(QStringLiteral("\"\"")));
}

TEST_F(ReportPdf, NoPrinterIsSaidBeforeTheDialogAndAPageRangeIsKeptOrTold)
{
    // No printer: a word first, then the dialog, which can still print to a file.
    env.printers = false;
    EXPECT_TRUE(print(sample()));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, platform::MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text,
              QStringLiteral("Attenzione: non è disponibile nessuna stampante.\r\n\r\n"
                             "Per salvare il documento in un file usare la stampa su file nella "
                             "finestra di stampa."));
    EXPECT_EQ(env.printedFiles.size(), 1u);
    env.printers = true;
    env.messages.clear();

    auto pagine = [&](int da, int a) {
        env.printChoices.push_back([da, a](QPrinter* p) {
            p->setPrintRange(QPrinter::PageRange);
            p->setFromTo(da, a);
        });
    };
    struct Caso {
        int da, a;
        bool stampa;
        const char* presente;
        const char* assente;
    } const casi[] = {
        {2, 2, true, "Seconda pagina", "Perché"},
        {1, 1, true, "Perché", "Seconda pagina"},
        {2, 9, true, "Seconda pagina", "Perché"}, // cut at the last page
        {3, 4, false, nullptr, nullptr},         // past the last page: told
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.da);
        env.messages.clear();
        const size_t prima = env.printedFiles.size();
        pagine(c.da, c.a);
        bool annullata = true;
        EXPECT_EQ(print(sample(), nullptr, &annullata), c.stampa);
        EXPECT_FALSE(annullata);
        ASSERT_EQ(env.printedFiles.size(), prima + 1);
        const QString file = env.printedFiles.back();
        if (c.stampa) {
            EXPECT_TRUE(env.messages.empty());
            EXPECT_TRUE(pdftools::info(file).contains(QStringLiteral("Pages:           1")));
            const QString text = pdftools::text(file);
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.presente))) << text.toStdString();
            EXPECT_FALSE(text.contains(QString::fromUtf8(c.assente))) << text.toStdString();
        } else {
            ASSERT_EQ(env.messages.size(), 1u);
            EXPECT_EQ(env.messages[0].kind, platform::MsgKind::Warning);
            EXPECT_EQ(env.messages[0].text,
                      QStringLiteral("Attenzione: il documento \"Documento di prova\" ha 2 pagine: le pagine "
                                     "scelte (da 3 a 4) non ne contengono nessuna."));
            EXPECT_FALSE(QFile::exists(file));
        }
    }
}

namespace {

// The print system the program asks, set as the environment and libcups set it (for Qt's
// plugin and for libcups' own threads); restored when the test ends.
class SistemaDiStampa {
public:
    explicit SistemaDiStampa(const QString& socket)
        : m_prima(qgetenv("CUPS_SERVER"))
        , m_cera(qEnvironmentVariableIsSet("CUPS_SERVER"))
    {
        qputenv("CUPS_SERVER", QFile::encodeName(socket));
        cupsSetServer(QFile::encodeName(socket).constData());
    }
    ~SistemaDiStampa()
    {
        if (m_cera)
            qputenv("CUPS_SERVER", m_prima);
        else
            qunsetenv("CUPS_SERVER");
        cupsSetServer(nullptr);
    }

private:
    QByteArray m_prima;
    bool m_cera;
};

// A print server that takes every connection and never answers: a listening socket
// nobody reads, on `percorso` or, when that is empty, on a free port of the loopback.
// It gives up after `tenuta` (or when destroyed), which ends the connections, so a
// program that waits for it without a bound gets "no printer" then.
class ServerMuto {
public:
    ServerMuto(const QString& percorso, std::chrono::milliseconds tenuta)
    {
        if (percorso.isEmpty()) {
            m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t n = sizeof a;
            m_pronto = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
                    && ::listen(m_fd, 16) == 0 && ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n) == 0;
            m_indirizzo = QStringLiteral("127.0.0.1:%1").arg(ntohs(a.sin_port));
        } else {
            m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un a{};
            a.sun_family = AF_UNIX;
            const QByteArray p = QFile::encodeName(percorso);
            std::strncpy(a.sun_path, p.constData(), sizeof a.sun_path - 1);
            m_pronto = m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
                    && ::listen(m_fd, 16) == 0;
            m_indirizzo = percorso;
        }
        m_filo = std::thread([this, tenuta] {
            std::unique_lock l(m_m);
            m_cv.wait_for(l, tenuta, [this] { return m_fine; });
            ::close(m_fd);
        });
    }
    ~ServerMuto()
    {
        {
            std::lock_guard l(m_m);
            m_fine = true;
        }
        m_cv.notify_all();
        m_filo.join();
    }
    bool pronto() const { return m_pronto; }
    // As CUPS_SERVER names it.
    QString indirizzo() const { return m_indirizzo; }

private:
    QString m_indirizzo;
    int m_fd = -1;
    bool m_pronto = false;
    bool m_fine = false;
    std::mutex m_m;
    std::condition_variable m_cv;
    std::thread m_filo;
};

// The scripted environment, but asking the real print system.
class SistemaVero : public ScriptedEnvironment {
public:
    platform::DesktopEnvironment sistema;
    platform::PrinterState printerState() override { return sistema.printerState(); }
};

} // namespace

TEST_F(ReportPdf, APrintSystemThatDoesNotAnswerIsToldAndNothingOpens)
{
    // On a local socket, with the program's own bound for this first question (about
    // five seconds), and over the network on a port of its own, with a short one.
    for (const QString& socket : {path(QStringLiteral("cups.sock")), QString()}) {
        SCOPED_TRACE(socket.toStdString());
        SistemaVero vero;
        vero.folder = env.folder;
        if (socket.isEmpty())
            vero.sistema.printSystemWait = 300;
        ServerMuto server(socket, std::chrono::seconds(20));
        ASSERT_TRUE(server.pronto());
        SistemaDiStampa sistema(server.indirizzo());
        platform::setEnvironment(&vero);
        // The windows keep being drawn while the print system is waited for.
        bool disegnato = false;
        QTimer::singleShot(20, [&] { disegnato = true; });
        bool annullata = true;
        QElapsedTimer orologio;
        orologio.start();
        const bool stampato = print(sample(), nullptr, &annullata, QStringLiteral("Crea PDF"));
        if (!socket.isEmpty()) {
            EXPECT_GE(orologio.elapsed(), 4500);
            EXPECT_LT(orologio.elapsed(), 8000);
        }
        platform::setEnvironment(&env);
        EXPECT_FALSE(stampato);
        EXPECT_FALSE(annullata);
        EXPECT_TRUE(disegnato);
        ASSERT_EQ(vero.messages.size(), 1u);
        EXPECT_EQ(vero.messages[0].kind, platform::MsgKind::Warning);
        EXPECT_EQ(vero.messages[0].text,
                  QStringLiteral("Attenzione: il sistema di stampa non risponde e il documento non può essere "
                                 "stampato.\r\n\r\nVerificare che il servizio di stampa sia in funzione e "
                                 "riprovare.\r\n\r\nPer salvare il documento in un file usare il pulsante "
                                 "\"Crea PDF\"."));
        EXPECT_TRUE(vero.printDialogFiles.empty());
        EXPECT_TRUE(vero.printedFiles.empty());
    }
}

TEST_F(ReportPdf, WithoutAPrinterTheRealDialogOffersAFileInTheProgramFolder)
{
    // Nothing listens on the socket: no print system, no printer.
    SistemaDiStampa sistema(path(QStringLiteral("nessuno.sock")));
    class DialogoVero : public SistemaVero {
    public:
        QString file;
        QStringList nascosti, visibili;
        bool printDialog(QPrinter* printer, QWidget* parent, const QString& offerto) override
        {
            QTimer timer;
            QObject::connect(&timer, &QTimer::timeout, [&] {
                auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
                if (!d)
                    return;
                timer.stop();
                if (auto* f = d->findChild<QLineEdit*>(QStringLiteral("filename")))
                    file = f->text();
                for (const char* nome : {"pagesRadioButton", "pagesLineEdit", "printRange", "from", "to"})
                    if (auto* w = d->findChild<QWidget*>(QLatin1String(nome)))
                        (w->isHidden() ? nascosti : visibili) << QLatin1String(nome);
                d->accept();
            });
            timer.start(20);
            return platform::DesktopEnvironment().printDialog(printer, parent, offerto);
        }
    } vero;
    vero.folder = env.folder;
    platform::setEnvironment(&vero);
    const bool stampato = print(sample());
    platform::setEnvironment(&env);
    ASSERT_EQ(vero.messages.size(), 1u);
    EXPECT_TRUE(vero.messages[0].text.startsWith(QStringLiteral("Attenzione: non è disponibile nessuna stampante.")));
    EXPECT_TRUE(stampato);
    const QString atteso = path(QStringLiteral("Documento di prova.pdf"));
    EXPECT_EQ(vero.file, atteso);
    // Qt's free list of pages is not offered; the range "da ... a" is.
    EXPECT_EQ(vero.nascosti, (QStringList{QStringLiteral("pagesRadioButton"), QStringLiteral("pagesLineEdit")}));
    EXPECT_EQ(vero.visibili, (QStringList{QStringLiteral("printRange"), QStringLiteral("from"), QStringLiteral("to")}));
    ASSERT_TRUE(QFile::exists(atteso));
    EXPECT_TRUE(pdftools::text(atteso).contains(QStringLiteral("Perché"))) << pdftools::text(atteso).toStdString();
}

namespace {
// A window that tells each time it is drawn.
class Disegnata : public QWidget {
public:
    explicit Disegnata(std::function<void()> disegno)
        : m_disegno(std::move(disegno))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override { m_disegno(); }

private:
    std::function<void()> m_disegno;
};

// The real print dialog on the real print system, accepted once it has been shown for
// `attesa` milliseconds (the user choosing); a message box stays on the screen for
// `lettura`, as for a user reading it.
class DialogoAccettato : public SistemaVero {
public:
    int attesa = 0;
    int lettura = 300;
    int aperti = 0;
    QString file;
    std::chrono::steady_clock::time_point avvisato; // when the last message came
    bool printDialog(QPrinter* printer, QWidget* parent, const QString& offerto) override
    {
        printDialogFiles.push_back(offerto);
        QTimer timer;
        QElapsedTimer mostrato;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            if (!mostrato.isValid())
                mostrato.start();
            if (mostrato.elapsed() < attesa)
                return;
            timer.stop();
            ++aperti;
            if (auto* f = d->findChild<QLineEdit*>(QStringLiteral("filename")))
                file = f->text();
            d->accept();
        });
        timer.start(20);
        return sistema.printDialog(printer, parent, offerto);
    }
    platform::MsgAnswer messageBox(QWidget* parent, platform::MsgKind kind, const QString& text) override
    {
        avvisato = std::chrono::steady_clock::now();
        QEventLoop lettura;
        QTimer::singleShot(this->lettura, &lettura, &QEventLoop::quit);
        lettura.exec();
        return SistemaVero::messageBox(parent, kind, text);
    }
};

// Every shutdown of a socket in this program, by socket.
std::mutex chiusureM;
std::map<ino_t, int> chiusure;

// The print bound and where the watch looks for the process, as a test sets them; the
// program's own again afterwards.
class LimiteStampa {
public:
    LimiteStampa(int millisecondi, const QString& procVuoto = {})
        : m_limite(platform::SorveglianzaStampa::senzaRisposta)
        , m_proc(platform::SorveglianzaStampa::proc)
    {
        if (millisecondi > 0)
            platform::SorveglianzaStampa::senzaRisposta = millisecondi;
        if (!procVuoto.isEmpty()) {
            QDir().mkpath(procVuoto);
            platform::SorveglianzaStampa::proc = QFile::encodeName(procVuoto).toStdString();
        }
    }
    ~LimiteStampa()
    {
        platform::SorveglianzaStampa::senzaRisposta = m_limite;
        platform::SorveglianzaStampa::proc = m_proc;
    }

private:
    int m_limite;
    std::string m_proc;
};

struct EsitoStampa {
    bool stampato = false;
    bool annullata = true;
    qint64 durata = 0;  // milliseconds the print took
    qint64 lontano = 0; // the longest time the window went undrawn meanwhile
    int chiusePiuVolte = 0; // sockets shut down more than once
};

// One print of `r` through `vero`, a window asking to be drawn all the time meanwhile
// (or, without `finestra`, nothing else going on).
EsitoStampa stampa(const PreparedReport& r, DialogoAccettato& vero, bool finestra = true)
{
    EsitoStampa e;
    QElapsedTimer orologio, passo;
    Disegnata disegnata([&] { e.lontano = std::max(e.lontano, passo.restart()); });
    QTimer battito;
    if (finestra) {
        disegnata.resize(200, 100);
        disegnata.show();
        QObject::connect(&battito, &QTimer::timeout, &disegnata, qOverload<>(&QWidget::update));
        battito.start(20);
        EXPECT_TRUE(tst::attendi([&] { return e.lontano > 0; }, "the window drawn"));
    }
    {
        std::lock_guard l(chiusureM);
        chiusure.clear();
    }
    orologio.start();
    passo.start();
    e.lontano = 0;
    platform::setEnvironment(&vero);
    e.stampato = print(r, nullptr, &e.annullata, QStringLiteral("Crea PDF"));
    e.durata = orologio.elapsed();
    e.lontano = std::max(e.lontano, passo.elapsed());
    battito.stop();
    disegnata.hide();
    std::lock_guard l(chiusureM);
    for (const auto& [socket, volte] : chiusure)
        e.chiusePiuVolte += volte > 1;
    return e;
}

const QString avvisoNonRisponde = QStringLiteral(
    "Attenzione: il sistema di stampa non risponde e il documento non può essere stampato.\r\n\r\n"
    "Verificare che il servizio di stampa sia in funzione e riprovare.\r\n\r\n"
    "Per salvare il documento in un file usare il pulsante \"Crea PDF\".");

// A print server that answers the first requests and then takes every later one and
// never answers. Of a print on the fake server with a printer, the first two requests
// are the print system's first question, on a thread of its own; then Qt asks on the
// window thread, on libcups' connection but for the printer's description (the 7th,
// 10th, 17th and 20th), which comes on a connection of its own; the job is the 23rd
// and 24th.
struct CasoFermo {
    const char* nome;
    bool rete; // on a port of the loopback, else on a Unix socket
    bool stampante;
    int risposte; // answered before it stops
    bool disegnata; // the windows are drawn while it is waited for
    bool chiude = false; // and takes no more connections
};

// One print of `r` on a server that stops as `c` says, in the program folder `cartella`;
// `dopo` is the environment again afterwards.
void provaFermo(const CasoFermo& c, const PreparedReport& r, const QString& cartella, ScriptedEnvironment& dopo)
{
    SCOPED_TRACE(c.nome);
    const QString socket = c.rete ? QString() : cartella + QStringLiteral("fermo.sock");
    QFile::remove(socket);
    ServerIppFinto server(socket, c.risposte, c.stampante, std::chrono::seconds(120), {}, c.chiude);
    ASSERT_TRUE(server.pronto());
    SistemaDiStampa sistema(server.indirizzo());
    DialogoAccettato vero;
    vero.folder = cartella;
    const EsitoStampa e = stampa(r, vero);
    platform::setEnvironment(&dopo);
    EXPECT_FALSE(e.stampato);
    EXPECT_FALSE(e.annullata);
    EXPECT_LT(e.durata, 10000);
    // libcups waits a second for a server's first word without asking anybody.
    EXPECT_LT(e.lontano, c.disegnata ? 2000 : 6000);
    if (!c.chiude) {
        EXPECT_GT(server.richieste(), server.risposte()) << "the server never stopped answering";
    }
    // Without a printer, the notice that says so comes first.
    ASSERT_EQ(vero.messages.size(), c.stampante ? 1u : 2u) << vero.lastMessage().toStdString();
    EXPECT_EQ(vero.messages.back().kind, platform::MsgKind::Warning);
    EXPECT_EQ(vero.messages.back().text, avvisoNonRisponde);
    EXPECT_EQ(server.lavori(), 0);
    EXPECT_TRUE(vero.printedFiles.empty());
    // Shut once each, not again while the notice is on the screen.
    EXPECT_EQ(e.chiusePiuVolte, 0);
}
} // namespace

// Counts, then does, every shutdown this program makes.
extern "C" int shutdown(int fd, int how)
{
    static const auto vera = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "shutdown"));
    struct stat st{};
    if (::fstat(fd, &st) == 0) {
        std::lock_guard l(chiusureM);
        ++chiusure[st.st_ino];
    }
    return vera(fd, how);
}

// Wherever the server stops (Qt's first queries, the printer's description, the
// dialog's, the job), the notice within seconds, the windows drawn meanwhile and
// nothing printed; then the next print, on a print system that answers, reaches it.
// The bound is short here; the program's own is tried below.
TEST_F(ReportPdf, APrintSystemThatStopsAnsweringIsToldWithinSeconds)
{
    LimiteStampa limite(2000);
    const CasoFermo casi[] = {
        {"una stampante: le prime domande di Qt", false, true, 2, true},
        {"una stampante: la descrizione della stampante", false, true, 6, false},
        {"una stampante: mentre il dialogo si prepara", false, true, 12, true},
        {"una stampante: dopo il dialogo", false, true, 17, true},
        {"una stampante: il lavoro", false, true, 21, true},
        // The job is created, its document never answered.
        {"una stampante: il documento del lavoro", false, true, 23, true},
        {"nessuna stampante", false, false, 2, true},
    };
    for (const CasoFermo& c : casi)
        provaFermo(c, sample(), env.folder, env);
    // The print system answers again: the job reaches it.
    ServerIppFinto server(path(QStringLiteral("buono.sock")), 1000, true, std::chrono::seconds(120));
    ASSERT_TRUE(server.pronto());
    SistemaDiStampa sistema(server.indirizzo());
    DialogoAccettato vero;
    vero.folder = env.folder;
    platform::setEnvironment(&vero);
    const bool stampato = print(sample(), nullptr, nullptr, QStringLiteral("Crea PDF"));
    platform::setEnvironment(&env);
    EXPECT_TRUE(stampato);
    EXPECT_TRUE(vero.messages.empty()) << vero.lastMessage().toStdString();
    EXPECT_EQ(vero.aperti, 1);
    EXPECT_EQ(server.lavori(), 1);
    // With a printer, the file offered is the program folder's too.
    EXPECT_EQ(vero.file, path(QStringLiteral("Documento di prova.pdf")));
}

// The same on a port of the loopback, also where the server no longer takes
// connections: a connection never completed is a wait that is bounded, not drawn.
TEST_F(ReportPdf, APrintSystemOnTheNetworkThatStopsAnsweringIsToldWithinSeconds)
{
    LimiteStampa limite(2000);
    const CasoFermo casi[] = {
        {"una stampante, in rete", true, true, 12, true},
        {"una stampante, in rete: la descrizione della stampante", true, true, 6, false},
        {"nessuna stampante, in rete", true, false, 2, true},
        {"una stampante in rete che non accetta più connessioni", true, true, 6, false, true},
        {"nessuna stampante, in rete, non accetta più connessioni", true, false, 2, false, true},
    };
    for (const CasoFermo& c : casi)
        provaFermo(c, sample(), env.folder, env);
}

// Where the system shows nothing of the process (/proc mounted empty, as in some
// containers), the same: the connection Qt's printing uses bounds its own waits, and
// a window thread that neither runs nor takes its events is held by the server.
TEST_F(ReportPdf, WhereProcIsHiddenAPrintSystemThatStopsAnsweringIsToldToo)
{
    LimiteStampa limite(2000, path(QStringLiteral("proc")));
    const CasoFermo casi[] = {
        {"una stampante: le prime domande di Qt", false, true, 2, true},
        {"una stampante: la descrizione della stampante", false, true, 6, false},
        {"una stampante: mentre il dialogo si prepara", false, true, 12, true},
        {"una stampante: il documento del lavoro", false, true, 23, true},
        {"una stampante, in rete", true, true, 12, true},
        {"una stampante in rete che non accetta più connessioni", true, true, 6, false, true},
        {"nessuna stampante, in rete, non accetta più connessioni", true, false, 2, false, true},
    };
    for (const CasoFermo& c : casi)
        provaFermo(c, sample(), env.folder, env);
}

// The user may take longer at a warning or at the dialog than the server may stay
// silent, where /proc shows nothing of the process too: the program waits for the
// user, and the job that follows is a new wait, and prints. After the print, libcups'
// connection keeps the bound: a request on it to a server that stops is not held
// longer.
TEST_F(ReportPdf, TheUserMayTakeTheirTimeAndWaitsAfterThePrintStayBounded)
{
    LimiteStampa limite(2000, path(QStringLiteral("proc")));
    {
        ServerIppFinto server(path(QStringLiteral("vuoto.sock")), 1000, false, std::chrono::seconds(120));
        ASSERT_TRUE(server.pronto());
        SistemaDiStampa sistema(server.indirizzo());
        DialogoAccettato vero;
        vero.folder = env.folder;
        vero.lettura = 3000;
        const EsitoStampa e = stampa(sample(), vero, false);
        platform::setEnvironment(&env);
        EXPECT_TRUE(e.stampato);
        ASSERT_EQ(vero.messages.size(), 1u) << vero.lastMessage().toStdString();
        EXPECT_TRUE(vero.messages[0].text.startsWith(QStringLiteral("Attenzione: non è disponibile nessuna stampante.")));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("Documento di prova.pdf"))));
    }
    // Its answers take long enough to be waited for.
    ServerIppFinto server(path(QStringLiteral("buono.sock")), 1000, true, std::chrono::seconds(120),
                          std::chrono::milliseconds(300));
    ASSERT_TRUE(server.pronto());
    SistemaDiStampa sistema(server.indirizzo());
    DialogoAccettato vero;
    vero.folder = env.folder;
    vero.attesa = 3000;
    const EsitoStampa e = stampa(sample(), vero);
    platform::setEnvironment(&env);
    EXPECT_TRUE(e.stampato);
    EXPECT_TRUE(vero.messages.empty()) << vero.lastMessage().toStdString();
    EXPECT_EQ(server.lavori(), 1);

    server.smetti();
    QElapsedTimer orologio;
    orologio.start();
    cups_dest_t* dests = nullptr;
    cupsFreeDests(cupsGetDests2(CUPS_HTTP_DEFAULT, &dests), dests);
    EXPECT_LT(orologio.elapsed(), 8000);
    EXPECT_GT(server.richieste(), server.risposte());
}

namespace {
struct CasoLento {
    const char* nome;
    int ritardo; // milliseconds every answer waits
    int limite;  // the bound, when a test sets it
    bool chiudeOgni; // the server closes each connection after its answer
    bool procNascosto;
};

void PrintTo(const CasoLento& c, std::ostream* os) { *os << c.nome; }

class ReportPdfLento : public ReportPdf, public ::testing::WithParamInterface<CasoLento> {};
} // namespace

// A remote or busy print server answering every request after a second is waited for,
// with the program's own bound, however many requests a print takes (two dozen here):
// the job is taken and nothing is told. With a short bound and answers after half a
// second, the same where every answer keeps the thread waiting longer than the bound
// in all: on libcups' connection, and where the server keeps no connection open, so
// that every wait is on a connection of its own, with /proc showing the process or not.
TEST_P(ReportPdfLento, APrintServerAnsweringEveryRequestSlowlyPrints)
{
    const CasoLento& c = GetParam();
    LimiteStampa limite(c.limite, c.procNascosto ? path(QStringLiteral("proc")) : QString());
    ServerIppFinto server(path(QStringLiteral("lento.sock")), 1000, true, std::chrono::seconds(120),
                          std::chrono::milliseconds(c.ritardo));
    ASSERT_TRUE(server.pronto());
    if (c.chiudeOgni)
        server.chiudeDopoOgniRisposta();
    SistemaDiStampa sistema(server.indirizzo());
    DialogoAccettato vero;
    vero.folder = env.folder;
    const EsitoStampa e = stampa(sample(), vero);
    platform::setEnvironment(&env);
    EXPECT_TRUE(e.stampato);
    EXPECT_TRUE(vero.messages.empty()) << vero.lastMessage().toStdString();
    EXPECT_EQ(vero.aperti, 1);
    EXPECT_EQ(server.lavori(), 1);
    EXPECT_EQ(server.richieste(), server.risposte());
    // Drawn while it waits on libcups' connection (a wait on another is not drawn).
    if (!c.chiudeOgni) {
        EXPECT_LT(e.lontano, c.ritardo + 1500);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , ReportPdfLento,
    ::testing::Values(CasoLento{"OgniRispostaDopoUnSecondo", 1000, 0, false, false},
                      CasoLento{"ConnessioneTenuta", 500, 2000, false, false},
                      CasoLento{"UnaConnessionePerRisposta", 500, 2000, true, false},
                      CasoLento{"UnaConnessionePerRispostaProcNascosto", 500, 2000, true, true}),
    [](const auto& i) { return std::string(i.param.nome); });

namespace {
struct CasoSilenzio {
    const char* nome;
    int pausa;    // the request whose answer comes after six seconds
    int risposte; // answered before the server stops
    bool procNascosto;
    int entro; // milliseconds after the last answer the notice may come
};

void PrintTo(const CasoSilenzio& c, std::ostream* os) { *os << c.nome; }

class ReportPdfSilenzio : public ReportPdf, public ::testing::WithParamInterface<CasoSilenzio> {};
} // namespace

// With the program's own bound: a print server silent for six seconds goes on and is
// waited for; one that stops is told about ten seconds after its last answer, whether
// the window thread waits on libcups' connection (the 11th and 13th requests) or on
// one of its own (the printer's description, the 7th and 10th); where /proc shows
// nothing of the process, within fifteen.
TEST_P(ReportPdfSilenzio, ASilenceOfSecondsIsWaitedForAndAServerThatStopsIsToldWithinAboutTen)
{
    const CasoSilenzio& c = GetParam();
    LimiteStampa limite(0, c.procNascosto ? path(QStringLiteral("proc")) : QString());
    ServerIppFinto server(path(QStringLiteral("fermo.sock")), c.risposte, true, std::chrono::seconds(120));
    ASSERT_TRUE(server.pronto());
    server.pausa(c.pausa, std::chrono::seconds(6));
    SistemaDiStampa sistema(server.indirizzo());
    DialogoAccettato vero;
    vero.folder = env.folder;
    const EsitoStampa e = stampa(sample(), vero);
    platform::setEnvironment(&env);
    EXPECT_FALSE(e.stampato);
    EXPECT_EQ(server.risposte(), c.risposte) << "a silence of six seconds was not waited for";
    ASSERT_EQ(vero.messages.size(), 1u) << vero.lastMessage().toStdString();
    EXPECT_EQ(vero.messages[0].text, avvisoNonRisponde);
    const auto dopo =
        std::chrono::duration_cast<std::chrono::milliseconds>(vero.avvisato - server.ultimaRisposta()).count();
    EXPECT_GE(dopo, 8000);
    EXPECT_LE(dopo, c.entro);
    EXPECT_EQ(server.lavori(), 0);
    EXPECT_EQ(e.chiusePiuVolte, 0);
}

INSTANTIATE_TEST_SUITE_P(, ReportPdfSilenzio,
                         ::testing::Values(CasoSilenzio{"ConnessioneDiLibcups", 11, 12, false, 13000},
                                           CasoSilenzio{"ConnessionePropria", 7, 9, false, 13000},
                                           CasoSilenzio{"ConnessioneDiLibcupsProcNascosto", 11, 12, true, 15000},
                                           CasoSilenzio{"ConnessionePropriaProcNascosto", 7, 9, true, 15000}),
                         [](const auto& i) { return std::string(i.param.nome); });

TEST_F(ReportPdf, EveryByteDelimitersLongTextsAndEmptyDocuments)
{
    // Every byte 0x20..0xFF, in lines of 16, in the proportional and the fixed font;
    // unbalanced and escaped-looking delimiters.
    Report r = onePage();
    QStringList expected;
    int row = 0;
    for (const char* family : {"Arial", "Courier New"}) {
        for (int first = 0x20; first <= 0xF0; first += 16) {
            QByteArray bytes;
            for (int b = first; b < first + 16; ++b)
                bytes += char(b);
            TextObject* t = box(r, QStringLiteral("txt%1").arg(row), 0, 5 * row, 190, 5);
            t->font.family = QString::fromLatin1(family);
            t->text = QStringLiteral("<") + fromCp1252(bytes) + QStringLiteral(">");
            // WinAnsi 0xA0 and 0xAD are the glyphs "space" and "hyphen": readers give
            // them back as ' ' and '-'.
            expected << printable(t->text)
                            .replace(QChar(0xA0), QLatin1Char(' '))
                            .replace(QChar(0xAD), QLatin1Char('-'));
            ++row;
        }
    }
    box(r, QStringLiteral("txtDelim"), 0, 5 * row, 190, 5)->text = QStringLiteral("a\\(b)) ((c\\\\ \\");
    box(r, QStringLiteral("txtLungo"), 0, 5 * row + 5, 190, 5)->text = QString(20000, QLatin1Char('('));
    const QString file = path(QStringLiteral("byte.pdf"));
    ASSERT_TRUE(writePdf(r.prepare(kNow), settings(false), file));
    const auto chk = pdftools::check(file);
    EXPECT_EQ(chk.exitCode, 0) << chk.out.toStdString();
    const QString text = pdftools::text(file);
    for (const QString& line : expected)
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << " U+" << QString::number(line.at(1).unicode(), 16).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("a\\(b)) ((c\\\\ \\")));

    // No page at all, and a page with nothing on it.
    for (int pages : {0, 1}) {
        PreparedReport empty;
        for (int i = 0; i < pages; ++i)
            empty.pages.emplace_back();
        const QString f = path(QStringLiteral("vuoto%1.pdf").arg(pages));
        ASSERT_TRUE(writePdf(empty, settings(pages == 1), f));
        const auto c = pdftools::check(f);
        EXPECT_EQ(c.exitCode, 0) << c.out.toStdString();
    }
}

