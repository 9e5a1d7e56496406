// Laying a template out into prepared pages.

#include "report/Metrics.h"
#include "report/Report.h"

#include "common/Text.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace report {

namespace {

constexpr double kEps = 1e-6;

struct Context {
    QDateTime now;
    int pageNumber = 1;
};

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
// here when `keep` accepts its box.
void layoutText(const TextObject& t, QRectF rect, const QRectF& clipIn, const Context& ctx,
                const std::function<bool(double, double)>& keep, std::vector<Item>& out)
{
    // Converted only where needed: a long list is laid out once per page it spans.
    const QStringList lines = t.lines();
    auto printed = [&](const QString& l) { return printable(t.fields ? withFields(l, ctx) : l); };

    QRectF clip = clipIn;
    if (t.autoWidth) {
        double w = 0;
        for (const QString& l : lines)
            w = std::max(w, textWidth(printed(l), t.font));
        const double newWidth = w + 2 * t.gapX;
        clip.setWidth(clip.width() + newWidth - rect.width());
        rect.setWidth(newWidth);
    }

    addFill(out, t.name(), clip, t.fill);

    const double size = t.font.sizePt * 25.4 / 72.0;
    const double lh = t.effectiveLineHeight();
    const double block = lines.size() * lh;
    const QRectF inner = rect.adjusted(t.gapX, t.gapY, -t.gapX, -t.gapY);
    double y0 = inner.top();
    if (t.vAlign == VAlign::Center)
        y0 = rect.center().y() - block / 2;
    else if (t.vAlign == VAlign::Bottom)
        y0 = inner.bottom() - block;
    const double asc = fontAscent(t.font) * size;
    const double desc = fontDescent(t.font) * size;

    for (int k = 0; k < lines.size(); ++k) {
        const double top = y0 + k * lh;
        if (!keep(top, top + lh) || lines[k].isEmpty())
            continue;
        const QString line = printed(lines[k]);
        const double w = textWidth(line, t.font);
        double x = inner.left();
        if (t.hAlign == HAlign::Center)
            x = rect.center().x() - w / 2;
        else if (t.hAlign == HAlign::Right)
            x = inner.right() - w;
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
        layoutText(static_cast<const TextObject&>(o), r, r, ctx,
                   [](double, double) { return true; }, out);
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
        layoutText(static_cast<const TextObject&>(*o), r, clip, ctx,
                   [&](double top, double bottom) {
                       return top >= visTop - kEps && bottom <= visBottom + kEps;
                   },
                   out);
    }
}

// Where a band may be cut at or above `limit` (band coordinates) without cutting a line
// of text in two.
double cutPosition(const Band& b, double from, double limit)
{
    double cut = limit;
    for (const auto& o : b.objects()) {
        if (o->kind() != ObjectKind::Text)
            continue;
        const auto& t = static_cast<const TextObject&>(*o);
        const double lh = t.effectiveLineHeight();
        const int n = int(t.lines().size());
        double y0 = t.top + t.gapY;
        if (t.vAlign == VAlign::Center)
            y0 = t.top + t.height / 2 - n * lh / 2;
        else if (t.vAlign == VAlign::Bottom)
            y0 = t.top + t.height - t.gapY - n * lh;
        for (int k = 0; k < n; ++k) {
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
            double cut = cutPosition(b, done, done + (avail - y));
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
    Context ctx{now};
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
