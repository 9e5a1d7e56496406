/*
 * Implements the template model of Report.h: ownership of objects and bands, lookup by name, page
 * measures and text lines. Each container keeps its children in a vector of unique_ptr and hands
 * out raw pointers. Lookups go through pages in order, and a page's own objects before its bands.
 * They return the first name that matches, ignoring case. Text breaks at CR LF, CR or LF, and
 * lineCount counts the same breaks without splitting.
 */
#include "report/Report.h"

namespace report {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

template <class T>
T* addTo(std::vector<std::unique_ptr<Object>>& list, const QString& name)
{
    // The object lives on the heap, so the raw pointer returned stays valid when the vector later
    // grows and moves its unique_ptrs.
    auto obj = std::make_unique<T>(name);
    T* raw = obj.get();
    list.push_back(std::move(obj));
    return raw;
}

// Returns the first match in insertion order, so of two objects whose names differ only in case
// the earlier one is found. Null when the list is empty or nothing matches.
Object* findIn(const std::vector<std::unique_ptr<Object>>& list, const QString& name)
{
    for (const auto& o : list)
        if (sameName(o->name(), name))
            return o.get();
    return nullptr;
}

} // namespace

TextLines splitLines(const QString& text)
{
    TextLines r;
    r.text = text;
    if (r.text.contains(QLatin1Char('\r'))) {
        // CR LF must become LF before lone CRs are turned, otherwise "a\r\nb" would become
        // "a\n\nb" and gain an empty line.
        r.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        r.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    }
    if (r.text.isEmpty())
        return r;
    const QStringView all(r.text);
    qsizetype start = 0;
    // Letting i reach size() makes the end of the text close the last line like a break. "a\nb"
    // yields "a" at i=1 and "b" at i=3, and a trailing "\n" yields a final empty line.
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i == all.size() || all[i] == QLatin1Char('\n')) {
            r.lines.push_back(all.mid(start, i - start));
            start = i + 1;
        }
    }
    return r;
}

QStringList TextObject::lines() const
{
    QStringList l;
    for (QStringView v : splitLines(text).lines)
        l << v.toString();
    return l;
}

int TextObject::lineCount() const
{
    if (text.isEmpty())
        return 0;
    int n = 1;
    // Counts the same breaks splitLines makes, with CR LF counted once, so "a\r\nb\rc" gives 3
    // without building any list.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\r')) {
            ++n;
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i; // CR LF is one break
        } else if (text.at(i) == QLatin1Char('\n')) {
            ++n;
        }
    }
    return n;
}

void TextObject::setLines(const QStringList& l) { text = l.join(QLatin1Char('\n')); }

double TextObject::effectiveLineHeight() const
{
    // With no line height set, 1.2 times the font size in points becomes millimetres: 10 pt gives
    // 12 pt, times 25.4 / 72, about 4.23 mm.
    return lineHeight > 0 ? lineHeight : font.sizePt * 1.2 * 25.4 / 72.0;
}

TextObject* Band::addText(const QString& name) { return addTo<TextObject>(m_objects, name); }
Object* Band::find(const QString& name) const { return findIn(m_objects, name); }

double Page::width() const
{
    // Landscape swaps the designed measures: A4 designed as 210 x 297 prints 297 wide and 210
    // high.
    return orientation == Orientation::Portrait ? paperWidth : paperHeight;
}

double Page::height() const
{
    return orientation == Orientation::Portrait ? paperHeight : paperWidth;
}

TextObject* Page::addText(const QString& name) { return addTo<TextObject>(m_objects, name); }
PictureObject* Page::addPicture(const QString& name) { return addTo<PictureObject>(m_objects, name); }
LineObject* Page::addLine(const QString& name) { return addTo<LineObject>(m_objects, name); }
RectObject* Page::addRect(const QString& name) { return addTo<RectObject>(m_objects, name); }

Band* Page::addBand(BandKind kind, const QString& name)
{
    m_bands.push_back(std::make_unique<Band>(kind, name));
    return m_bands.back().get();
}

Object* Page::find(const QString& name) const
{
    // The page's own objects win over its bands' objects, and bands are searched in the order they
    // were added.
    if (Object* o = findIn(m_objects, name))
        return o;
    for (const auto& b : m_bands)
        if (Object* o = b->find(name))
            return o;
    return nullptr;
}

Band* Page::findBand(const QString& name) const
{
    for (const auto& b : m_bands)
        if (sameName(b->name(), name))
            return b.get();
    return nullptr;
}

Page* Report::addPage(const QString& name)
{
    m_pages.push_back(std::make_unique<Page>(name));
    return m_pages.back().get();
}

Object* Report::find(const QString& name) const
{
    for (const auto& p : m_pages)
        if (Object* o = p->find(name))
            return o;
    return nullptr;
}

TextObject* Report::findText(const QString& name) const
{
    Object* o = find(name);
    // Only the first object with that name is checked: if it is not a text the result is null,
    // even when a later object of that name is a text.
    return o && o->kind() == ObjectKind::Text ? static_cast<TextObject*>(o) : nullptr;
}

PictureObject* Report::findPicture(const QString& name) const
{
    Object* o = find(name);
    return o && o->kind() == ObjectKind::Picture ? static_cast<PictureObject*>(o) : nullptr;
}

Band* Report::findBand(const QString& name) const
{
    for (const auto& p : m_pages)
        if (Band* b = p->findBand(name))
            return b;
    return nullptr;
}

} // namespace report
