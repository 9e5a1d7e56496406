/*
 * Tests the exact decimal type. It reads text with a comma separator and an optional exponent,
 * formats within a range of decimals rounding half away from zero, and does range-checked
 * arithmetic. It also covers the exit rule that rewrites a typed field.
 */
#include "common/Decimale.h"

#include "QtPrint.h"

#include <gtest/gtest.h>

namespace {

// Fails the test on unreadable text but still returns a default Decimale, so the caller can go on.
Decimale d(const char* s)
{
    const std::optional<Decimale> v = Decimale::Leggi(QString::fromUtf8(s));
    EXPECT_TRUE(v.has_value()) << s;
    return v.value_or(Decimale());
}

TEST(Decimale, ReadsTheNumberGrammarExactly)
{
    struct Caso {
        const char* testo;
        const char* breve; // nullptr: not a number
    };
    // Only plain blanks around the number are trimmed. A tab, an inner blank, a dot, a second
    // comma or 1E40 make the text unreadable.
    const Caso casi[] = {
        {"1,005", "1,005"},   {",5", "0,5"},       {"5,", "5"},          {",", "0"},
        {" 12 ", "12"},       {"007", "7"},        {"-0", "0"},          {"-0,000", "0"},
        {"1E3", "1E3"},       {"1,5e-7", "1,5E-7"}, {"+2,50", "2,5"},    {"-3,10", "-3,1"},
        {"1E40", nullptr},    {"1,2,3", nullptr},   {"1.0", nullptr},    {"", nullptr},
        {"1E", nullptr},      {"abc", nullptr},     {"\t1", nullptr},    {"1 2", nullptr},
    };
    for (const Caso& c : casi) {
        const std::optional<Decimale> v = Decimale::Leggi(QString::fromUtf8(c.testo));
        ASSERT_EQ(v.has_value(), c.breve != nullptr) << c.testo;
        if (v) {
            EXPECT_EQ(v->FormaBreve(), QString::fromUtf8(c.breve)) << c.testo;
        }
    }
}

TEST(Decimale, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct Caso {
        const char* testo;
        int minimo, massimo;
        const char* atteso;
    };
    // Rounding works on the written digits: 2,675 to two places gives 2,68. A negative that rounds
    // to zero shows no sign, and the minimum pads, so -5 becomes -5,00.
    const Caso casi[] = {
        {"1,005", 2, 2, "1,01"},  {"2,675", 2, 2, "2,68"},    {"-0,125", 2, 2, "-0,13"},
        {"-5", 2, 4, "-5,00"},    {"0,00005", 0, 4, "0,0001"}, {"-0,00004", 2, 2, "0,00"},
        {"-0,004", 2, 2, "0,00"}, {"12,3456", 2, 4, "12,3456"}, {"1,99999", 2, 4, "2,00"},
        {"0,5", 0, 0, "1"},       {"-2,5", 0, 0, "-3"},       {"91,8", 2, 4, "91,80"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(d(c.testo).Testo(c.minimo, c.massimo), QString::fromUtf8(c.atteso)) << c.testo;
}

TEST(Decimale, ArithmeticIsExactAndRangeChecked)
{
    EXPECT_EQ(*d("0,1").piu(d("0,2")), d("0,3"));
    EXPECT_EQ(*d("3").per(d("0,335")), d("1,005"));
    EXPECT_EQ(*d("10").meno(d("15")), d("-5"));
    EXPECT_EQ(*d("1,15").per(d("10"))->diviso10(2), d("0,115"));
    // Results past the range, such as 1E31 or 1E30, give an empty optional.
    EXPECT_FALSE(d("1E29").per(d("100")).has_value());
    EXPECT_FALSE(d("1E29").piu(d("9E29")).has_value());
}

TEST(Decimale, ShortestFormKeepsTheValue)
{
    EXPECT_EQ(d("1234567890,00").FormaBreve(), QStringLiteral("1234567890"));
    EXPECT_EQ(d("12345678,90").FormaBreve(), QStringLiteral("12345678,9"));
    // In these cases the exponent is used only where it is shorter. 1234567890 stays plain because
    // 123456789E1 would be longer.
    EXPECT_EQ(d("1000000000000000").FormaBreve(), QStringLiteral("1E15"));
    EXPECT_EQ(d("-0,00001").FormaBreve(), QStringLiteral("-1E-5"));
    EXPECT_EQ(d("12345678901").FormaBreve(), QStringLiteral("12345678901"));
    for (const char* s : {"1E15", "-1E-5", "1,2345E12", "0,0001"})
        EXPECT_EQ(d(d(s).FormaBreve().toUtf8().constData()), d(s)) << s;
}

TEST(Decimale, ExitRuleWorksOnTheWrittenValue)
{
    // quattro keeps blank text as typed and doesn't pad decimals. soldi empties blank text, pads
    // to two decimals and writes 0,00 for text it can't use.
    const RegolaNumero quattro{4, FormaNumero::Semplice, RegolaVuoto::ComeDigitato, QString(), QString()};
    const RegolaNumero soldi{4, FormaNumero::Importo, RegolaVuoto::RestaVuoto, QString(), QStringLiteral("0,00")};
    EXPECT_EQ(NormalizzaEsatto(QStringLiteral("1,00005"), quattro), QStringLiteral("1,0001"));
    EXPECT_EQ(NormalizzaEsatto(QStringLiteral("-5"), quattro), QStringLiteral("-5"));
    EXPECT_EQ(NormalizzaEsatto(QStringLiteral("  "), quattro), QStringLiteral("  "));
    EXPECT_EQ(NormalizzaEsatto(QStringLiteral("  "), soldi), QString());
    EXPECT_EQ(NormalizzaEsatto(QStringLiteral("x"), soldi), QStringLiteral("0,00"));
    EXPECT_EQ(NormalizzaEsatto(QStringLiteral("1E-40"), soldi), QStringLiteral("0,00"));
    EXPECT_EQ(NormalizzaEsatto(QStringLiteral("7"), soldi), QStringLiteral("7,00"));
}

} // namespace
