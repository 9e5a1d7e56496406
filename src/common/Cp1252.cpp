/*
 * Converts between windows-1252 bytes and QString, one unit per byte. Bytes 0x80-0x9F go through
 * the kHigh table and every other byte is its own code point. reverse inverts that mapping, and
 * toCp1252 writes '?' for any unit it cannot place, so each half of a surrogate pair becomes one
 * '?'.
 */
#include "common/Cp1252.h"

#include <array>

namespace {
// 0x80..0x9F; undefined bytes (81, 8D, 8F, 90, 9D) map to the same C1 code point.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code points below 0x80 and from 0xA0 to 0xFF map to themselves. Any other code point is searched
// for in kHigh, and a match at index i gives byte 0x80 + i. It gives -1 when there is no match.
int reverse(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}
} // namespace

QString fromCp1252(const char* data, qsizetype size)
{
    QString s(size, Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
    }
    return s;
}

bool inCp1252(QChar c) { return reverse(c.unicode()) >= 0; }

char cp1252Byte(QChar c)
{
    const int b = reverse(c.unicode());
    return b < 0 ? '?' : static_cast<char>(b);
}

QByteArray toCp1252(const QString& s)
{
    QByteArray out(s.size(), Qt::Uninitialized);
    char* p = out.data();
    for (qsizetype i = 0; i < s.size(); ++i)
        p[i] = cp1252Byte(s.at(i));
    return out;
}
