/*
 * A modal print preview: a toolbar of buttons and a zoom list above a scroll area that holds a
 * PageView. The view paints every prepared page one under the other, each centred with a shadow.
 * Both the form and the view keep the report by reference. The zoom lives in PageView::zoom.
 * setZoom uses the fixed steps and selects the matching list entry; the two fit entries compute a
 * zoom from the first page and the viewport. m_fit remembers a fit choice so that resizing
 * recomputes it, and relayout resizes the view after every change so the scroll bars follow.
 */
#include "report/Preview.h"

#include "report/Output.h"

#include "platform/Controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace report {

namespace {
constexpr int kGap = 16; // screen pixels around and between pages
// Ascending order matters: the zoom buttons search it in both directions, setZoom clamps to its
// ends, and list entry i means kZooms[i].
const double kZooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
// The list's entries 9 and 10 come right after the nine percentages.
constexpr int kFitWidth = 9;  // combo entries after the percentages
constexpr int kFitPage = 10;
} // namespace

// The pages one under the other, on a grey desk.
class PageView : public QWidget {
public:
    PageView(const PreparedReport& r, QWidget* parent) : QWidget(parent), m_report(r)
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        setPalette(pal);
    }
    double zoom = 1.0;
    // At 96 logical dpi about 3.78 px per mm, so at zoom 1 a 210 mm page is about 794 px wide.
    double screenPxPerMm() const { return logicalDpiX() / 25.4; }
    double scale() const { return zoom * screenPxPerMm(); }

    void relayout()
    {
        // The width is the widest page plus a gap either side. The height is one gap above the
        // first page plus each page and the gap after it. The fixed size is what makes the scroll
        // area show bars.
        double w = 0, h = kGap;
        for (const PreparedPage& p : m_report.pages) {
            w = std::max(w, p.width * scale());
            h += p.height * scale() + kGap;
        }
        setFixedSize(int(w) + 2 * kGap, int(h));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const double s = scale();
        double y = kGap;
        for (const PreparedPage& page : m_report.pages) {
            // Each page is centred across the view, and its shadow, offset by 3 px, is painted
            // under the white paper.
            const QRectF paper((width() - page.width * s) / 2, y, page.width * s, page.height * s);
            p.fillRect(paper.translated(3, 3), QColor(0x50, 0x50, 0x50));
            p.fillRect(paper, Qt::white);
            p.save();
            // paintPage expects the paper's top-left corner at the origin, in pixels per
            // millimetre at this zoom.
            p.translate(paper.topLeft());
            paintPage(p, page, s);
            p.restore();
            y += paper.height() + kGap;
        }
    }

private:
    // Not owned: the report must outlive the view.
    const PreparedReport& m_report;
};

TfrmAnteprima::TfrmAnteprima(const PreparedReport& report, QWidget* owner)
    : TForm(owner), m_report(report)
{
    setCaption(QStringLiteral("Anteprima di stampa"));
    resize(1000, 760);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(6);
    auto button = [&](const QString& text, const QString& tip) {
        auto* b = new TButton(text, this);
        b->setToolTip(tip);
        b->setMinimumHeight(28);
        bar->addWidget(b);
        return b;
    };
    cmdStampa = button(QStringLiteral("Stampa..."), QStringLiteral("Stampa il documento"));
    bar->addSpacing(12);
    cmdZoomMeno = button(QStringLiteral("−"), QStringLiteral("Riduci"));
    cboZoom = new QComboBox(this);
    cboZoom->setFont(designFont(QStringLiteral("Verdana"), 9));
    for (double z : kZooms)
        cboZoom->addItem(QStringLiteral("%1 %").arg(int(z * 100)));
    cboZoom->addItem(QStringLiteral("Larghezza pagina"));
    cboZoom->addItem(QStringLiteral("Pagina intera"));
    cboZoom->setMinimumHeight(28);
    bar->addWidget(cboZoom);
    cmdZoomPiu = button(QStringLiteral("+"), QStringLiteral("Ingrandisci"));
    cmdZoomMeno->setFixedWidth(32);
    cmdZoomPiu->setFixedWidth(32);
    bar->addSpacing(12);
    cmdSchermoIntero = button(QStringLiteral("Schermo intero"),
                              QStringLiteral("Mostra l'anteprima a tutto schermo"));
    bar->addStretch(1);
    lblPagine = new TLabel(this);
    lblPagine->setFont(designFont(QStringLiteral("Verdana"), 9));
    const int n = int(report.pages.size());
    lblPagine->setText(n == 1 ? QStringLiteral("1 pagina") : QStringLiteral("%1 pagine").arg(n));
    bar->addWidget(lblPagine);
    bar->addSpacing(12);
    cmdChiudi = button(QStringLiteral("Chiudi"), QStringLiteral("Chiude l'anteprima"));

    scrPagine = new QScrollArea(this);
    scrPagine->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrPagine->setBackgroundRole(QPalette::Dark);
    // setWidget puts the view inside the scroll area, which keeps it centred horizontally and at
    // the top.
    m_view = new PageView(report, scrPagine);
    scrPagine->setWidget(m_view);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addLayout(bar);
    main->addWidget(scrPagine, 1);

    cmdStampa->onClick = [this] { cmdStampaClick(); };
    cmdZoomPiu->onClick = [this] { cmdZoomPiuClick(); };
    cmdZoomMeno->onClick = [this] { cmdZoomMenoClick(); };
    cmdSchermoIntero->onClick = [this] { cmdSchermoInteroClick(); };
    cmdChiudi->onClick = [this] { cmdChiudiClick(); };
    // activated fires only when the user chooses, not on setCurrentIndex, so setZoom selecting an
    // entry does not come back here.
    connect(cboZoom, &QComboBox::activated, this, [this](int i) { cboZoomChange(i); });

    // Selects the 100 % entry and sizes the view.
    setZoom(1.0);
}

double TfrmAnteprima::zoom() const { return m_view->zoom; }

void TfrmAnteprima::setZoom(double factor)
{
    // An explicit zoom ends fit mode, so a later resize leaves it alone.
    m_fit = -1;
    m_view->zoom = std::clamp(factor, kZooms[0], kZooms[std::size(kZooms) - 1]);
    int index = -1;
    for (int i = 0; i < int(std::size(kZooms)); ++i)
        if (std::abs(kZooms[i] - m_view->zoom) < 1e-6)
            index = i;
    if (index >= 0)
        cboZoom->setCurrentIndex(index);
    else
        cboZoom->setEditText(QString());
    m_view->relayout();
}

void TfrmAnteprima::cboZoomChange(int index)
{
    if (index >= 0 && index < int(std::size(kZooms))) {
        setZoom(kZooms[index]);
        return;
    }
    // Remembered even when there are no pages, so resizes keep trying the fit.
    m_fit = index;
    if (m_report.pages.empty())
        return;
    const PreparedPage& page = m_report.pages.front();
    const double perMm = m_view->screenPxPerMm();
    // The viewport less the gaps either side and 4 px more. For an 832 px viewport that leaves 796
    // px; a 210 mm page at 3.78 px/mm is 794 px, so the zoom is about 1.0.
    const QSize area = scrPagine->viewport()->size() - QSize(2 * kGap + 4, 2 * kGap + 4);
    double z = area.width() / (page.width * perMm);
    // Whole page takes the smaller of the width and height ratios, so the first page fits both
    // ways.
    if (index == kFitPage)
        z = std::min(z, area.height() / (page.height * perMm));
    // Fit zooms may go past the fixed steps, from 0.1 to 8.
    m_view->zoom = std::clamp(z, 0.1, 8.0);
    m_view->relayout();
}

void TfrmAnteprima::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    // Recomputes a fit choice for the new viewport size.
    if (m_fit >= 0)
        cboZoomChange(m_fit);
}

void TfrmAnteprima::cmdZoomPiuClick()
{
    // The first step above the current zoom, so after a fit zoom of 0.9 the next is 1.0; at 4.0
    // nothing happens.
    for (double z : kZooms)
        if (z > zoom() + 1e-6) {
            setZoom(z);
            return;
        }
}

void TfrmAnteprima::cmdZoomMenoClick()
{
    // Searches down for the first step below the current zoom; at 0.25 nothing happens.
    for (int i = int(std::size(kZooms)) - 1; i >= 0; --i)
        if (kZooms[i] < zoom() - 1e-6) {
            setZoom(kZooms[i]);
            return;
        }
}

void TfrmAnteprima::cmdSchermoInteroClick()
{
    const bool full = windowState() & Qt::WindowFullScreen;
    // Leaving full screen goes to maximised, not to the window's earlier size.
    setWindowState(full ? (windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized
                        : windowState() | Qt::WindowFullScreen);
    cmdSchermoIntero->setText(full ? QStringLiteral("Schermo intero")
                                   : QStringLiteral("Esci da schermo intero"));
}

// print reports its own failures, with this window as owner.
void TfrmAnteprima::cmdStampaClick() { print(m_report, this); }

void TfrmAnteprima::cmdChiudiClick() { Close(); }

} // namespace report
