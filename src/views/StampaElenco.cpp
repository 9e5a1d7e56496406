/*
 * Builds and prints the list print. ModelloElenco lays out an A4 landscape page with three bands:
 * a title, a data band holding one monospaced text, and a footer with a date field. CompilaElenco
 * sets the title and the lines, then resizes the text and its band to fit the line count.
 * StampaElenco runs both on a fresh template and prints it.
 */
#include "views/StampaElenco.h"

#include "report/Output.h"

using namespace report;

namespace {
const QColor kGrigioArdesia(0x70, 0x80, 0x90);
constexpr double kAltezzaRiga = 12.822; // 1/96 inch per line of the summary
} // namespace

Report ModelloElenco()
{
    Report rep;
    rep.name = QStringLiteral("Riepilogo dati");
    Page* pg = rep.addPage(QStringLiteral("Page"));
    pg->setA4(Orientation::Landscape);

    Band* title = pg->addBand(BandKind::ReportTitle, QStringLiteral("ReportTitle"));
    title->height = px(30.23624);
    TextObject* t = title->addText(QStringLiteral("txtTitolo"));
    t->left = px(7.55906);
    t->top = px(3.77953);
    t->width = px(1031.81169);
    t->height = px(18.89765);
    t->font = {QStringLiteral("Verdana"), pxToPt(12), true};
    t->colour = Qt::white;
    t->fill = kGrigioArdesia;
    t->hAlign = HAlign::Center;
    t->vAlign = VAlign::Center;
    t->text = QStringLiteral("Riepilogo");

    // This band holds the whole list. allowSplit lets it continue over later pages when the text
    // is taller than one page.
    Band* data = pg->addBand(BandKind::MasterData, QStringLiteral("MasterData"));
    data->height = px(105.82684);
    data->allowSplit = true;
    TextObject* m = data->addText(QStringLiteral("txtRiepilogo"));
    m->left = px(11.33859);
    m->top = 0;
    m->width = px(1031.81169);
    m->height = px(102.04731);
    m->font = {QStringLiteral("Courier New"), 8, false};
    // The fixed line height with no gap is what makes CompilaElenco's height, line count times
    // kAltezzaRiga, match the printed text.
    m->lineHeight = px(kAltezzaRiga);
    m->gapY = 0;

    Band* footer = pg->addBand(BandKind::Footer, QStringLiteral("Footer"));
    footer->height = px(30.23624);
    TextObject* f = footer->addText(QStringLiteral("txtPagina"));
    f->left = px(11.33859);
    f->top = px(7.55906);
    f->width = px(1028.03216);
    f->height = px(18.89765);
    f->font = {QStringLiteral("Verdana"), pxToPt(10.666667), true};
    f->colour = Qt::white;
    f->fill = kGrigioArdesia;
    f->hAlign = HAlign::Center;
    f->vAlign = VAlign::Center;
    // fields is set so that the [DATE] placeholder is treated as a field and not printed
    // literally.
    f->text = QStringLiteral("Stampa eseguita in data [DATE]");
    f->fields = true;
    return rep;
}

void CompilaElenco(Report& rep, const QString& titolo, const QStringList& righe)
{
    if (TextObject* t = rep.findText(QStringLiteral("txtTitolo")))
        t->text = titolo;
    // Without the text object, only the title is set and the band keeps its designed height.
    TextObject* m = rep.findText(QStringLiteral("txtRiepilogo"));
    if (!m)
        return;
    m->setLines(righe);
    // Counted after setting: a line holding a line break prints as two, and the text
    // must be tall enough for all of them or the last ones would not print.
    m->height = px(m->lineCount() * kAltezzaRiga);
    // The band is 10 px taller than the text. For 50 lines, the text is px(641.1) and the band
    // px(651.1).
    if (Band* b = rep.findBand(QStringLiteral("MasterData")))
        b->height = m->height + px(10);
}

bool StampaElenco(QWidget* owner, const QString& titolo, const QStringList& righe)
{
    // Each call builds and fills a new template, so no earlier list carries over.
    Report rep = ModelloElenco();
    CompilaElenco(rep, titolo, righe);
    return print(prepare(rep), owner);
}
