// Laying a template out into prepared pages.

#include "report/Metrics.h"
#include "report/Report.h"

#include "common/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace report {

namespace {

constexpr double kEps = 1e-6;

struct Context {
    QDateTime now;
    int pageNumber = 1;
    // Split once per preparation: a list print's text is laid out on every page it
    // spans, and splitting it again for each page made long lists quadratic.
    mutable std::unordered_map<const TextObject*, TextLines> lines;
    mutable std::unordered_map<const TextObject*, double> widths; // auto-width texts

    const std::vector<QStringView>& linesOf(const TextObject& t) const
    {
        auto it = lines.find(&t);
        if (it == lines.end())
            it = lines.emplace(&t, splitLines(t.text)).first;
        return it->second.lines;
    }
};

// The band area that prints on the current page; a text line prints when its box is
// inside it.
struct Visible {
    double top = -std::numeric_limits<double>::infinity();
    double bottom = std::numeric_limits<double>::infinity();
    bool keeps(double lineTop, double lineBottom) const
    {
        return lineTop >= top - kEps && lineBottom <= bottom + kEps;
    }
};

// The lines [first, last] that may fall inside `vis`, one line of margin either side
// against rounding; `keeps` still decides each one.
std::pair<int, int> lineRange(int n, double y0, double lh, const Visible& vis)
{
    if (n == 0 || !(lh > 0))
        return {0, n - 1};
    auto index = [&](double y) {
        return std::clamp((y - y0) / lh, -2.0, double(n) + 1.0);
    };
    const int first = std::isfinite(vis.top) ? int(std::floor(index(vis.top - kEps))) - 1 : 0;
    const int last = std::isfinite(vis.bottom) ? int(std::ceil(index(vis.bottom + kEps))) : n - 1;
    return {std::max(first, 0), std::min(last, n - 1)};
}

QString withFields(const QString& text, const Context& ctx)
{
    QString t = text;
    t.replace(QLatin1String("[DATE]"), DateToStr(ctx.now.date()), Qt::CaseInsensitive);
    t.replace(QLatin1String("[TIME]"), TimeToStr(ctx.now.time()), Qt::CaseInsensitive);
    t.replace(QLatin1String("[PAGE#]"), QString::number(ctx.pageNumber), Qt::CaseInsensitive);
    return t;
}

Item mk(ItemKind k, const QString& name, const QRectF& r, const QColor& c)
{
    Item it;
    it.kind = k;
    it.object = name;
    it.rect = r;
    it.colour = c;
    return it;
}

void addLine(std::vector<Item>& out, const QString& name, QPointF a, QPointF b,
             const QColor& colour, double width)
{
    Item it = mk(ItemKind::Line, name, QRectF(a, b), colour);
    it.lineWidth = width;
    out.push_back(std::move(it));
}

void addFill(std::vector<Item>& out, const QString& name, const QRectF& r, const QColor& c)
{
    if (c.isValid() && c.alpha() > 0 && r.width() > 0 && r.height() > 0)
        out.push_back(mk(ItemKind::Fill, name, r, c));
}

// `rect` is the whole object on the page (it may reach above or below the part that
// prints here when a band is split); `clip` is the part that prints here; a line prints
// here when `vis` keeps its box.
void layoutText(const TextObject& t, QRectF rect, const QRectF& clipIn, const Context& ctx,
                const Visible& vis, std::vector<Item>& out)
{
    const std::vector<QStringView>& lines = ctx.linesOf(t);
    // Converted only where needed: a long list is laid out once per page it spans.
    auto printed = [&](QStringView l) {
        return printable(t.fields ? withFields(l.toString(), ctx) : l.toString());
    };

    QRectF clip = clipIn;
    if (t.autoWidth) {
        auto widest = [&] {
            double w = 0;
            for (QStringView l : lines)
                w = std::max(w, textWidth(printed(l), t.font));
            return w;
        };
        // Fields may differ from page to page ([PAGE#]); plain text is measured once.
        double w;
        if (t.fields) {
            w = widest();
        } else {
            auto it = ctx.widths.find(&t);
            if (it == ctx.widths.end())
                it = ctx.widths.emplace(&t, widest()).first;
            w = it->second;
        }
        const double newWidth = w + 2 * t.gapX;
        clip.setWidth(clip.width() + newWidth - rect.width());
        rect.setWidth(newWidth);
    }

    addFill(out, t.name(), clip, t.fill);

    const double size = t.font.sizePt * 25.4 / 72.0;
    const double lh = t.effectiveLineHeight();
    const double block = double(lines.size()) * lh;
    const QRectF inner = rect.adjusted(t.gapX, t.gapY, -t.gapX, -t.gapY);
    double y0 = inner.top();
    if (t.vAlign == VAlign::Center)
        y0 = rect.center().y() - block / 2;
    else if (t.vAlign == VAlign::Bottom)
        y0 = inner.bottom() - block;
    const double asc = fontAscent(t.font) * size;
    const double desc = fontDescent(t.font) * size;

    const auto [first, last] = lineRange(int(lines.size()), y0, lh, vis);
    for (int k = first; k <= last; ++k) {
        const double top = y0 + k * lh;
        if (!vis.keeps(top, top + lh) || lines[k].isEmpty())
            continue;
        const QString line = printed(lines[k]);
        double x = inner.left();
        if (t.hAlign == HAlign::Center)
            x = rect.center().x() - textWidth(line, t.font) / 2;
        else if (t.hAlign == HAlign::Right)
            x = inner.right() - textWidth(line, t.font);
        Item it = mk(ItemKind::Text, t.name(), clip, t.colour);
        it.text = line;
        it.font = t.font;
        it.origin = QPointF(x, top + (lh - asc - desc) / 2 + asc);
        out.push_back(std::move(it));
    }

    const Frame& f = t.frame;
    if (f.any()) {
        const bool topHere = rect.top() >= clip.top() - kEps;
        const bool bottomHere = rect.bottom() <= clip.bottom() + kEps;
        if (f.top && topHere)
            addLine(out, t.name(), clip.topLeft(), clip.topRight(), f.colour, f.width);
        if (f.bottom && bottomHere)
            addLine(out, t.name(), clip.bottomLeft(), clip.bottomRight(), f.colour, f.width);
        if (f.left)
            addLine(out, t.name(), clip.topLeft(), clip.bottomLeft(), f.colour, f.width);
        if (f.right)
            addLine(out, t.name(), clip.topRight(), clip.bottomRight(), f.colour, f.width);
    }
}

void layoutPicture(const PictureObject& p, const QRectF& r, std::vector<Item>& out)
{
    if (p.image.isNull() || r.width() <= 0 || r.height() <= 0)
        return;
    const double scale = std::min(r.width() / p.image.width(), r.height() / p.image.height());
    const double w = p.image.width() * scale;
    const double h = p.image.height() * scale;
    QRectF target(r.left(), r.top(), w, h);
    if (p.centre)
        target.moveCenter(r.center());
    Item it = mk(ItemKind::Image, p.name(), target, QColor());
    it.image = p.image;
    out.push_back(std::move(it));
}

void layoutObject(const Object& o, QPointF origin, const Context& ctx, std::vector<Item>& out)
{
    const QRectF r = o.rect().translated(origin);
    switch (o.kind()) {
    case ObjectKind::Text:
        layoutText(static_cast<const TextObject&>(o), r, r, ctx, Visible{}, out);
        break;
    case ObjectKind::Picture:
        layoutPicture(static_cast<const PictureObject&>(o), r, out);
        break;
    case ObjectKind::Line: {
        const auto& l = static_cast<const LineObject&>(o);
        addLine(out, l.name(), r.topLeft(), r.bottomRight(), l.colour, l.lineWidth);
        break;
    }
    case ObjectKind::Rectangle: {
        const auto& rc = static_cast<const RectObject&>(o);
        addFill(out, rc.name(), r, rc.fill);
        if (rc.colour.isValid()) {
            addLine(out, rc.name(), r.topLeft(), r.topRight(), rc.colour, rc.lineWidth);
            addLine(out, rc.name(), r.topRight(), r.bottomRight(), rc.colour, rc.lineWidth);
            addLine(out, rc.name(), r.bottomRight(), r.bottomLeft(), rc.colour, rc.lineWidth);
            addLine(out, rc.name(), r.bottomLeft(), r.topLeft(), rc.colour, rc.lineWidth);
        }
        break;
    }
    }
}

// The part [from, to) of a band, its top placed at page height `y`.
void layoutBandPart(const Band& b, const Page& pg, double y, double from, double to,
                    const Context& ctx, std::vector<Item>& out)
{
    const QPointF origin(pg.marginLeft, pg.marginTop + y - from);
    const double visTop = pg.marginTop + y;
    const double visBottom = visTop + (to - from);
    for (const auto& o : b.objects()) {
        const QRectF r = o->rect().translated(origin);
        if (o->kind() != ObjectKind::Text) {
            if (r.top() >= visTop - kEps && r.top() < visBottom - kEps)
                layoutObject(*o, origin, ctx, out);
            continue;
        }
        QRectF clip = r;
        clip.setTop(std::max(r.top(), visTop));
        clip.setBottom(std::min(r.bottom(), visBottom));
        if (clip.height() <= kEps && r.height() > kEps)
            continue;
        layoutText(static_cast<const TextObject&>(*o), r, clip, ctx, Visible{visTop, visBottom},
                   out);
    }
}

// Where a band may be cut at or above `limit` (band coordinates) without cutting a line
// of text in two.
double cutPosition(const Band& b, double from, double limit, const Context& ctx)
{
    double cut = limit;
    for (const auto& o : b.objects()) {
        if (o->kind() != ObjectKind::Text)
            continue;
        const auto& t = static_cast<const TextObject&>(*o);
        const double lh = t.effectiveLineHeight();
        const int n = int(ctx.linesOf(t).size());
        double y0 = t.top + t.gapY;
        if (t.vAlign == VAlign::Center)
            y0 = t.top + t.height / 2 - n * lh / 2;
        else if (t.vAlign == VAlign::Bottom)
            y0 = t.top + t.height - t.gapY - n * lh;
        // Only a line that crosses the limit can move the cut.
        const auto [first, last] = lineRange(n, y0, lh, Visible{limit - lh, limit});
        for (int k = first; k <= last; ++k) {
            const double top = y0 + k * lh;
            if (top < limit - kEps && top + lh > limit + kEps && top > from + kEps)
                cut = std::min(cut, top);
        }
    }
    return cut;
}

void preparePage(const Page& pg, Context& ctx, std::vector<PreparedPage>& out)
{
    auto newPage = [&]() -> PreparedPage& {
        PreparedPage p;
        p.width = pg.width();
        p.height = pg.height();
        // Pages of a long list hold alike: sized once like the last one, not grown
        // item by item (a page's growing list, freed and cut again page after page,
        // fragments the heap until every allocation searches it).
        if (!out.empty())
            p.items.reserve(out.back().items.size());
        out.push_back(std::move(p));
        ctx.pageNumber = int(out.size());
        for (const auto& o : pg.objects())
            layoutObject(*o, QPointF(pg.marginLeft, pg.marginTop), ctx, out.back().items);
        return out.back();
    };
    newPage();
    double y = 0;
    const double avail = pg.printableHeight();
    for (const auto& band : pg.bands()) {
        const Band& b = *band;
        const bool split = b.allowSplit && b.kind() == BandKind::MasterData;
        if (!split) {
            if (y + b.height > avail + kEps && y > kEps) {
                newPage();
                y = 0;
            }
            layoutBandPart(b, pg, y, 0, b.height, ctx, out.back().items);
            y += b.height;
            continue;
        }
        double done = 0;
        for (;;) {
            const double rest = b.height - done;
            if (y + rest <= avail + kEps) {
                layoutBandPart(b, pg, y, done, b.height, ctx, out.back().items);
                y += rest;
                break;
            }
            double cut = cutPosition(b, done, done + (avail - y), ctx);
            if (cut <= done + kEps) {
                if (y > kEps) { // nothing fits under what is already here
                    newPage();
                    y = 0;
                    continue;
                }
                cut = done + avail; // a single line taller than a page
            }
            layoutBandPart(b, pg, y, done, cut, ctx, out.back().items);
            done = cut;
            newPage();
            y = 0;
        }
    }
}

} // namespace

PreparedReport Report::prepare(const QDateTime& now) const
{
    PreparedReport r;
    r.name = name;
    Context ctx;
    ctx.now = now;
    for (const auto& p : m_pages)
        preparePage(*p, ctx, r.pages);
    return r;
}

QStringList PreparedPage::texts(const QString& object) const
{
    QStringList l;
    for (const Item& it : items)
        if (it.kind == ItemKind::Text && it.object.compare(object, Qt::CaseInsensitive) == 0)
            l << it.text;
    return l;
}

QStringList PreparedPage::allTexts() const
{
    QStringList l;
    for (const Item& it : items)
        if (it.kind == ItemKind::Text)
            l << it.text;
    return l;
}

const Item* PreparedPage::firstText(const QString& object) const
{
    for (const Item& it : items)
        if (it.kind == ItemKind::Text && it.object.compare(object, Qt::CaseInsensitive) == 0)
            return &it;
    return nullptr;
}

} // namespace report
