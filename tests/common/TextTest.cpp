/*
 * Tests the text helpers, the keyboard filters and the windows-1252 conversion. Text functions are
 * checked on edge inputs such as negative counts, blanks, control characters and non-ASCII
 * letters. The filters are driven through passa, which reports whether a filter let a key through
 * untouched. The code-page tests cover all 256 bytes in both directions.
 */
#include "common/Cp1252.h"
#include "common/KeyFilters.h"
#include "common/Text.h"

#include "QtPrint.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Text, LeftAndRight)
{
    const QString abc = QStringLiteral("abc");
    // Counts at or below zero give an empty string; counts past the end give the whole string.
    EXPECT_EQ(Left(abc, 0), QString());
    EXPECT_EQ(Left(abc, 2), QStringLiteral("ab"));
    EXPECT_EQ(Left(abc, 5), abc);
    EXPECT_EQ(Left(abc, -1), QString());
    EXPECT_EQ(Right(abc, 5), abc);
    EXPECT_EQ(Right(abc, 2), QStringLiteral("bc"));
    EXPECT_EQ(Right(abc, 0), QString());
    EXPECT_EQ(Right(QString(), 3), QString());
}

TEST(Text, TrimRemovesBlanksAndControlsOnly)
{
    EXPECT_EQ(Trim(QStringLiteral(" \t\r\n x y \x01")), QStringLiteral("x y"));
    // The no-break space is neither a blank nor a control, so it stays.
    EXPECT_EQ(Trim(QStringLiteral("\u00A0x\u00A0")), QStringLiteral("\u00A0x\u00A0"));
    EXPECT_EQ(Trim(QStringLiteral("   ")), QString());
}

TEST(Text, CaseChangesOnlyPlainLetters)
{
    // Only a-z and A-Z change; accented letters, ß and ÿ are left as they are.
    EXPECT_EQ(MaiuscoloAZ(QStringLiteral("abc z \u00E0\u00E8\u00FF\u00DF 1-")), QStringLiteral("ABC Z \u00E0\u00E8\u00FF\u00DF 1-"));
    EXPECT_EQ(MinuscoloAZ(QStringLiteral("ABC Z \u00C0\u00C8 1")), QStringLiteral("abc z \u00C0\u00C8 1"));
}

TEST(Text, SoloCifre)
{
    // An empty string counts as all digits.
    EXPECT_TRUE(SoloCifre(QString()));
    EXPECT_TRUE(SoloCifre(QStringLiteral("0123456789")));
    EXPECT_FALSE(SoloCifre(QStringLiteral("12 3")));
    EXPECT_FALSE(SoloCifre(QStringLiteral("-1")));
    EXPECT_FALSE(SoloCifre(QStringLiteral("\uFF11"))); // fullwidth digit
}

TEST(Text, DataValida)
{
    // Day, month and four-digit year, checked against the calendar: 2024 is a leap year and 1900
    // is not. One-digit day and month, and spaces around, are accepted.
    const std::pair<const char*, bool> casi[] = {
        {"15/03/2024", true},  {"29/02/2024", true},  {"31/12/1999", true}, {"01/01/0001", true},
        {"1/2/2024", true},    {" 15/03/2024 ", true},
        {"31/04/2024", false}, {"29/02/2023", false}, {"29/02/1900", false}, {"00/01/2024", false},
        {"32/01/2024", false}, {"15/13/2024", false}, {"15/03/24", false},   {"15-03-2024", false},
        {"15/03/2024/1", false}, {"a5/03/2024", false}, {"", false},        {"//", false},
        {"15/03/12024", false},
    };
    for (const auto& [testo, valida] : casi) {
        SCOPED_TRACE(testo);
        EXPECT_EQ(DataValida(QString::fromLatin1(testo)), valida);
    }
    EXPECT_EQ(LeggiData(QStringLiteral("5/3/2024")), QDate(2024, 3, 5));
}

TEST(Text, DateAndTimeTexts)
{
    EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    // Seconds and milliseconds are cut, not rounded: 10:59:59.900 gives "10:59".
    EXPECT_EQ(OraMinuti(QTime(10, 59, 59, 900)), QStringLiteral("10:59"));
    EXPECT_EQ(OraMinuti(QTime(0, 5)), QStringLiteral("00:05"));
    EXPECT_EQ(TimeToStr(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
}

// ---------------------------------------------------------------------------------

bool passa(void (*filtro)(int&, QChar&), int key, QChar c)
{
    // The filter works on copies. It swallows a key by zeroing both code and character, and
    // anything else must leave both unchanged, which is checked here.
    int k = key;
    QChar ch = c;
    filtro(k, ch);
    if (k == 0 && ch.isNull())
        return false;
    EXPECT_EQ(k, key);
    EXPECT_EQ(ch, c);
    return true;
}

TEST(KeyFilters, Numerico)
{
    for (char c = '0'; c <= '9'; ++c)
        EXPECT_TRUE(passa(FiltroNumerico, c, QLatin1Char(c)));
    // The comma passes when carried with key code 188.
    EXPECT_TRUE(passa(FiltroNumerico, 188, QLatin1Char(',')));
    for (const char c : {'.', '-', '+', 'a', ' ', 'E'})
        EXPECT_FALSE(passa(FiltroNumerico, 0, QLatin1Char(c))) << c;
    // The editing keys pass whatever character they carry.
    for (const int k : {8, 46, 37, 39})
        EXPECT_TRUE(passa(FiltroNumerico, k, QChar())) << k;
    // An editing key still passes when it carries a character.
    EXPECT_TRUE(passa(FiltroNumerico, 8, QChar(8)));
    // Keys without a character are swallowed (Home, End, Up, Down).
    for (const int k : {36, 35, 38, 40})
        EXPECT_FALSE(passa(FiltroNumerico, k, QChar())) << k;
    EXPECT_FALSE(passa(FiltroNumerico, 0, QChar(0x0661))); // a non-Latin digit
}

TEST(KeyFilters, Cifre)
{
    EXPECT_TRUE(passa(FiltroCifre, '7', QLatin1Char('7')));
    // Unlike FiltroNumerico, FiltroCifre swallows the comma too.
    EXPECT_FALSE(passa(FiltroCifre, 188, QLatin1Char(',')));
    EXPECT_FALSE(passa(FiltroCifre, 0, QLatin1Char('.')));
    for (const int k : {8, 46, 37, 39})
        EXPECT_TRUE(passa(FiltroCifre, k, QChar())) << k;
}

TEST(KeyFilters, DescrizioneSwallowsExactlyItsSet)
{
    const QString set = QStringLiteral("&/<>\u00A3"
                                       "\u00C0\u00C1\u00C2\u00C4\u00C7\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD\u00CE"
                                       "\u00CF\u00D1\u00D2\u00D3\u00D4\u00D6\u00D9\u00DA\u00DB\u00DC"
                                       "\u00E0\u00E1\u00E2\u00E4\u00E7\u00E8\u00E9\u00EA\u00EB\u00EC\u00ED\u00EE"
                                       "\u00EF\u00F1\u00F2\u00F3\u00F4\u00F6\u00F9\u00FA\u00FB\u00FC");
    // Every code point below 0x300 is tried. The description filter swallows exactly the set, and
    // the degrees variant also swallows the degree sign U+00B0.
    for (int u = 1; u < 0x300; ++u) {
        const QChar c(u);
        const bool inSet = set.contains(c);
        EXPECT_EQ(passa(FiltroDescrizione, 65, c), !inSet) << std::hex << u;
        EXPECT_EQ(passa(FiltroDescrizioneGradi, 65, c), !inSet && u != 0xB0) << std::hex << u;
    }
    // Characters next to the set, or resembling it, that must still pass.
    for (const QChar c : {QChar(0x00E3), QChar(0x20AC), QChar('%'), QChar(0x00B0), QChar(0x00C3),
                          QChar(0x00DF), QChar(0x00FF)})
        EXPECT_TRUE(passa(FiltroDescrizione, 65, c)) << int(c.unicode());
    EXPECT_FALSE(passa(FiltroDescrizione, 65, QChar(0x00E8)));
    EXPECT_FALSE(passa(FiltroDescrizione, 65, QChar('&')));
    EXPECT_FALSE(passa(FiltroDescrizioneGradi, 65, QChar(0x00B0)));
    EXPECT_TRUE(passa(FiltroDescrizione, 46, QChar())); // keys without a character pass
}

// ---------------------------------------------------------------------------------

TEST(Cp1252, EveryByteRoundTrips)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    // Decodes all 256 byte values in order.
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1252(text), all);
    std::set<char16_t> distinct;
    for (QChar c : text) {
        distinct.insert(c.unicode());
        EXPECT_TRUE(inCp1252(c));
    }
    // 256 distinct characters means no two bytes decode to the same one, so the mapping is one to
    // one.
    EXPECT_EQ(distinct.size(), 256u);
}

TEST(Cp1252, KnownCharacters)
{
    const std::pair<unsigned char, char16_t> casi[] = {
        {0x80, 0x20AC}, {0x8A, 0x0160}, {0x9F, 0x0178}, {0x92, 0x2019}, {0xE0, 0x00E0},
        {0xEC, 0x00EC}, {0xA0, 0x00A0}, {0x41, 0x0041}, {0x00, 0x0000},
        // The five bytes the code page leaves undefined: the C1 code point of the same value.
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
    };
    // Each byte decodes to the listed code unit, and cp1252Byte maps that unit back to the byte.
    for (const auto& [b, u] : casi) {
        const char ch = char(b);
        EXPECT_EQ(fromCp1252(&ch, 1), QString(QChar(u))) << int(b);
        EXPECT_EQ(cp1252Byte(QChar(u)), ch) << int(b);
    }
}

TEST(Cp1252, CharactersOutsideBecomeQuestionMarks)
{
    // U+0080 is outside even though byte 0x80 exists, because that byte decodes to the euro sign;
    // a lone surrogate is outside too.
    for (const char16_t u : {char16_t(0x0080), char16_t(0x0100), char16_t(0x20AD), char16_t(0x4E2D),
                             char16_t(0xFFFD), char16_t(0xD83D)}) {
        EXPECT_FALSE(inCp1252(QChar(u))) << int(u);
        EXPECT_EQ(cp1252Byte(QChar(u)), '?') << int(u);
    }
    // toCp1252 puts '?' in place of each character outside the code page and keeps the rest.
    EXPECT_EQ(toCp1252(QStringLiteral("a\u0100\u20ACb")), QByteArray("a?\x80" "b"));
}

} // namespace
