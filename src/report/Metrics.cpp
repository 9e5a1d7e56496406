#include "report/Metrics.h"

#include "common/Cp1252.h"

namespace report {

namespace {

// Widths of the codes 32..255 in WinAnsiEncoding (1/1000 em). Undefined codes get the
// width of '?', which is what they print as.
constexpr short kHelvetica[224] = {
    // 32..63
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
    // 64..95
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
    // 96..127
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 556,
    // 128..159
    556, 556, 222, 556, 333, 1000, 556, 556, 333, 1000, 667, 333, 1000, 556, 611, 556,
    556, 222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500, 333, 944, 556, 500, 667,
    // 160..191
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    // 192..223
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    // 224..255
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500};

constexpr short kHelveticaBold[224] = {
    // 32..63
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    // 64..95
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    // 96..127
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584, 611,
    // 128..159
    556, 611, 278, 556, 500, 1000, 556, 556, 333, 1000, 667, 333, 1000, 611, 611, 611,
    611, 278, 278, 500, 500, 350, 556, 1000, 333, 1000, 556, 333, 944, 611, 500, 667,
    // 160..191
    278, 333, 556, 556, 556, 556, 280, 556, 333, 737, 370, 556, 584, 333, 737, 333,
    400, 584, 333, 333, 333, 611, 556, 278, 333, 333, 365, 556, 834, 834, 834, 611,
    // 192..223
    722, 722, 722, 722, 722, 722, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,
    // 224..255
    556, 556, 556, 556, 556, 556, 889, 556, 556, 556, 556, 556, 278, 278, 278, 278,
    611, 611, 611, 611, 611, 611, 611, 584, 611, 611, 611, 611, 611, 556, 611, 556};

bool undefinedByte(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

} // namespace

bool isFixedPitch(const Font& f)
{
    return f.family.compare(QLatin1String("Courier New"), Qt::CaseInsensitive) == 0
        || f.family.compare(QLatin1String("Courier"), Qt::CaseInsensitive) == 0;
}

StdFont stdFontOf(const Font& f)
{
    if (isFixedPitch(f))
        return f.bold ? StdFont::CourierBold : StdFont::Courier;
    return f.bold ? StdFont::HelveticaBold : StdFont::Helvetica;
}

namespace {

// The byte a character prints as; '?' when it has none or no glyph.
char printedByte(QChar c)
{
    const auto b = static_cast<unsigned char>(cp1252Byte(c));
    // Controls and the code page's holes have no glyph.
    return (b < 32 || b == 127 || undefinedByte(b)) ? '?' : char(b);
}

// Calls f with each byte the text prints as: one per character, one '?' per pair of
// surrogates.
template <class F>
void forEachPrintedByte(const QString& text, F&& f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            f('?');
            ++i;
            continue;
        }
        f(printedByte(c));
    }
}

} // namespace

QByteArray winAnsi(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    forEachPrintedByte(text, [&](char b) { out += b; });
    return out;
}

QString printable(const QString& text)
{
    // Most texts print as they are: those are returned without a copy. A character
    // that prints otherwise prints as '?' (windows-1252 maps each byte to one character).
    for (QChar c : text)
        if (printedByte(c) == '?' && c != QLatin1Char('?'))
            return fromCp1252(winAnsi(text));
    return text;
}

int glyphWidth(StdFont f, unsigned char byte)
{
    if (f == StdFont::Courier || f == StdFont::CourierBold)
        return 600;
    if (byte < 32 || byte == 127 || undefinedByte(byte))
        byte = '?';
    return f == StdFont::Helvetica ? kHelvetica[byte - 32] : kHelveticaBold[byte - 32];
}

// Line placement follows the screen fonts the layouts were designed with (Arial and
// Courier New), so lines sit where they did in the designer.
double fontAscent(const Font& f) { return isFixedPitch(f) ? 0.833 : 0.905; }
double fontDescent(const Font& f) { return isFixedPitch(f) ? 0.300 : 0.212; }

double textWidth(const QString& text, const Font& font)
{
    const StdFont sf = stdFontOf(font);
    long total = 0;
    forEachPrintedByte(text, [&](char c) { total += glyphWidth(sf, static_cast<unsigned char>(c)); });
    return total / 1000.0 * font.sizePt * 25.4 / 72.0;
}

} // namespace report
