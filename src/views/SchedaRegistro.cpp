/*
 * Builds and outputs the register card: Modello lays out one A4 portrait page, Compila fills it,
 * and prepara chains Modello, Compila and report::prepare. Stampa, Anteprima and PDF each call
 * prepara, so every output starts from a fresh template. Compila finds its objects only by the
 * names Modello gives them (txtTitolo, titCampoNN, txtCampoNN, txtCalce), so renaming an object in
 * one function needs the same change in the other.
 */
#include "views/SchedaRegistro.h"

#include "report/Output.h"

#include "common/Text.h"
#include "platform/Environment.h"
#include "views/FinestraDocumento.h"

#include <QPainter>
#include <QSvgRenderer>

namespace SchedaRegistro {

namespace {

const QColor kArancioScuro(0xFF, 0x8C, 0x00);
const QColor kVerdeAcqua(0x00, 0x80, 0x80);
const QString kAutore = QStringLiteral("Quenlar");

// The folder picture of the card, drawn at three times its design size for paper.
QImage logo()
{
    // Built once, by the lambda on the first call; later calls return the same 246 x 204 pixel
    // image. The transparent fill comes before rendering, so pixels the SVG leaves unpainted stay
    // transparent rather than holding uninitialised memory.
    static const QImage img = [] {
        QImage i(82 * 3, 68 * 3, QImage::Format_ARGB32_Premultiplied);
        i.fill(Qt::transparent);
        QSvgRenderer svg(QStringLiteral(":/img/scheda_logo.svg"));
        QPainter p(&i);
        svg.render(&p);
        return i;
    }();
    return img;
}

// Adds a text object named `name` with the given box, an Arial font that is not bold, colours and
// horizontal alignment, always centred vertically. It returns the object so the caller can set its
// text in the same statement.
report::TextObject* testo(report::Page* pg, const QString& name, double l, double t, double w,
                          double h, double size, const QColor& colour, const QColor& fill,
                          report::HAlign align)
{
    auto* o = pg->addText(name);
    o->left = l;
    o->top = t;
    o->width = w;
    o->height = h;
    o->font = {QStringLiteral("Arial"), size, false};
    o->colour = colour;
    o->fill = fill;
    o->hAlign = align;
    o->vAlign = report::VAlign::Center;
    return o;
}

// Builds the template, fills it and prepares it.
report::PreparedReport prepara(const QString& titolo, const RigheScheda& righe)
{
    report::Report rep = Modello();
    Compila(rep, titolo, righe);
    return report::prepare(rep);
}

} // namespace

report::Report Modello()
{
    using namespace report;
    Report rep;
    rep.name = QStringLiteral("Scheda informativa");
    rep.author = kAutore;
    Page* pg = rep.addPage(QStringLiteral("Page1"));
    pg->setA4(Orientation::Portrait);

    auto* img = pg->addPicture(QStringLiteral("imgLogo"));
    img->left = 3;
    img->top = 3;
    img->width = 17;
    img->height = 13;
    img->centre = true;
    img->image = logo();

    testo(pg, QStringLiteral("txtTitolo"), 23, 3, 165, 9, 16, Qt::white, kArancioScuro,
          HAlign::Center)
        ->text = QStringLiteral("Titolo Scheda");

    auto* lin1 = pg->addLine(QStringLiteral("linSepara01"));
    lin1->left = 23;
    lin1->top = 16;
    lin1->width = 165;

    // Rows 1 to 24, named with a two-digit suffix ("01" to "24"). Row k starts at 24 + 10 * (k -
    // 1), so row 24 starts at 254 and ends at 260, above the line at 265. The "Campo k" texts are
    // placeholders that Compila overwrites.
    for (int k = 1; k <= 24; ++k) {
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        const double top = 24 + 10 * (k - 1);
        const QString design = QStringLiteral("Campo %1").arg(k);
        testo(pg, QStringLiteral("titCampo") + nn, 3, top, 52, 6, 9, Qt::white, kVerdeAcqua,
              HAlign::Left)
            ->text = design;
        testo(pg, QStringLiteral("txtCampo") + nn, 60, top, 128, 6, 10, Qt::black, QColor(),
              HAlign::Left)
            ->text = design;
    }

    auto* lin2 = pg->addLine(QStringLiteral("linSepara02"));
    lin2->left = 3;
    lin2->top = 265;
    lin2->width = 185;

    testo(pg, QStringLiteral("txtCalce"), 3, 269, 185, 6, 10, Qt::white, kArancioScuro,
          HAlign::Center)
        ->text = QStringLiteral("Termine scheda");
    return rep;
}

report::PdfSettings ImpostazioniPdf()
{
    report::PdfSettings s;
    s.title = QStringLiteral("Scheda informativa");
    s.subject = QStringLiteral("Scheda informativa");
    s.author = kAutore;
    s.creator = kAutore;
    s.compressed = false;
    return s;
}

void Compila(report::Report& rep, const QString& titolo, const RigheScheda& righe)
{
    // Sets portrait orientation again, because Compila takes any report it is given and not only a
    // fresh Modello.
    rep.page(0)->orientation = report::Orientation::Portrait;
    // Each object is looked up by name, and a name that is missing is skipped without an error.
    if (auto* t = rep.findText(QStringLiteral("txtTitolo")))
        t->text = titolo;
    for (int k = 1; k <= 24; ++k) {
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        // Rows past the end of `righe` get an empty RigaScheda, which clears both the caption and
        // the value. With 3 rows, fields 04 to 24 print empty. Rows after the 24th are ignored.
        const RigaScheda riga = size_t(k) <= righe.size() ? righe[size_t(k - 1)] : RigaScheda{};
        if (auto* t = rep.findText(QStringLiteral("titCampo") + nn))
            t->text = riga.titolo;
        if (auto* t = rep.findText(QStringLiteral("txtCampo") + nn))
            t->text = riga.valore;
    }
    // The clock is read once, so the date and the time in the footer come from the same instant.
    const QDateTime now = platform::env().now();
    if (auto* t = rep.findText(QStringLiteral("txtCalce")))
        t->text = QStringLiteral("Stampa eseguita in data ") + DateToStr(now.date())
                + QStringLiteral(" alle ore ") + TimeToStr(now.time());
}

// Prepares the card and hands it to report::print along with an extra "Crea PDF" button label.
bool Stampa(QWidget* owner, const QString& titolo, const RigheScheda& righe)
{
    // Every register that prints a card has its "Crea PDF" button beside "Stampa".
    return report::print(prepara(titolo, righe), owner, nullptr, QStringLiteral("Crea PDF"));
}

void Anteprima(QWidget* owner, const QString& titolo, const RigheScheda& righe)
{
    report::preview(prepara(titolo, righe), owner);
}

// Writes the file at programFolder() followed by fileName, then offers to open it. The result is
// true for every outcome except EsitoPdf::NonScritto.
bool PDF(QWidget* owner, const QString& titolo, const RigheScheda& righe, const QString& fileName)
{
    return ScriviPdfEOffri(owner, prepara(titolo, righe), ImpostazioniPdf(),
                           platform::env().programFolder() + fileName)
        != EsitoPdf::NonScritto;
}

} // namespace SchedaRegistro
