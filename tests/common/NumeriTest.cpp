/*
 * Tests the number helpers. LeggiNumero parses text with a comma as decimal separator, FloatToStr
 * writes doubles in that form, Arrotonda rounds to a number of decimals, and NormalizzaNumero and
 * FormaImporto reshape typed text according to a RegolaNumero. Most tests are case tables, traced
 * with SCOPED_TRACE so that a failure names its input. One test checks that FloatToStr's output
 * parses back to the same value.
 */
#include "common/Numeri.h"

#include "QtPrint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One parsing case: the input, whether it must parse, and the value expected when it does.
struct Lettura {
    const char* testo;
    bool numero;
    double valore;
};

TEST(LeggiNumero, Grammar)
{
    // Accepted: an optional sign, digits with at most one comma where either side may be empty, an
    // optional E exponent with its own sign, and spaces around. Rejected: a dot, tabs, thousand
    // groups, nan, inf, hex and magnitudes beyond a double. Underflow is accepted and gives zero.
    const Lettura casi[] = {
        {"7", true, 7},
        {"  7,5  ", true, 7.5},
        {",5", true, 0.5},
        {"5,", true, 5},
        {",", true, 0},
        {"-,", true, 0},
        {"+3", true, 3},
        {"-1,25", true, -1.25},
        {"1E3", true, 1000},
        {"1,5e-2", true, 0.015},
        {"2E+2", true, 200},
        {"007", true, 7},
        {"1E-400", true, 0}, // too small is zero
        {"", false, 0},
        {"   ", false, 0},
        {"-", false, 0},
        {"+", false, 0},
        {"1,2,3", false, 0},
        {"1.5", false, 0},
        {"12a", false, 0},
        {"1 000", false, 0},
        {"1.000,5", false, 0},
        {"\t5", false, 0}, // blanks are spaces only
        {"5\t", false, 0},
        {"E5", false, 0},
        {"1E", false, 0},
        {"1E+", false, 0},
        {"--1", false, 0},
        {"nan", false, 0},
        {"NAN", false, 0},
        {"inf", false, 0},
        {"-INF", false, 0},
        {"infinity", false, 0},
        {"0x1A", false, 0},
        {"1E400", false, 0}, // beyond a double
        {"-1E309", false, 0},
        {"1E99999999999999999999", false, 0},
        {"1E-99999999999999999999", true, 0},
    };
    for (const Lettura& c : casi) {
        SCOPED_TRACE(c.testo);
        // A sentinel that no case yields, to catch a failed read writing its output.
        double v = -12345;
        EXPECT_EQ(LeggiNumero(QString::fromUtf8(c.testo), &v), c.numero);
        if (c.numero)
            EXPECT_DOUBLE_EQ(v, c.valore);
        else
            EXPECT_EQ(v, -12345) << "a failed read leaves the output alone";
    }
}

TEST(LeggiNumero, NonAsciiDigitsAndSignsAreNotNumbers)
{
    double v = 0;
    // Only ASCII digits, the ASCII sign characters and the plain space count.
    EXPECT_FALSE(LeggiNumero(QStringLiteral("\uFF11"), &v)); // fullwidth one
    EXPECT_FALSE(LeggiNumero(QStringLiteral("\u0661"), &v)); // Arabic-Indic one
    EXPECT_FALSE(LeggiNumero(QStringLiteral("\u2212" "1"), &v)); // minus sign
    EXPECT_FALSE(LeggiNumero(QStringLiteral("\u00A0" "1"), &v)); // no-break space
}

TEST(LeggiNumero, NegativeZeroReadsAsZero)
{
    double v = 1;
    ASSERT_TRUE(LeggiNumero(QStringLiteral("-0"), &v));
    // A parsed "-0" has its sign bit cleared.
    EXPECT_FALSE(std::signbit(v));
}

TEST(FloatToStr, ShortestFormWithComma)
{
    // At most 15 significant digits, a comma as separator and no trailing zeros. From 1e15 upward
    // and below 1e-5 the form switches to an exponent with 'E': 0.00001 stays plain, while
    // 0.0000099 becomes "9,9E-6".
    const std::pair<double, const char*> casi[] = {
        {0, "0"},
        {-0.0, "0"},
        {25, "25"},
        {2.5, "2,5"},
        {12.5, "12,5"},
        {0.1234, "0,1234"},
        {-3, "-3"},
        {-0.5, "-0,5"},
        {0.1 + 0.2, "0,3"}, // 15 significant digits
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {100, "100"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {-1e15, "-1E15"},
        {1.5e20, "1,5E20"},
        {9.9999999999999999e14, "1E15"}, // rounds up into the exponent form
        {0.00001, "0,00001"},
        {0.000012345, "0,000012345"},
        {0.0000099, "9,9E-6"},
        {1e-7, "1E-7"},
        {-2.5e-10, "-2,5E-10"},
        {1.7976931348623157e308, "1,79769313486232E308"},
    };
    for (const auto& [x, atteso] : casi) {
        SCOPED_TRACE(atteso);
        EXPECT_EQ(FloatToStr(x), QString::fromLatin1(atteso));
    }
}

TEST(FloatToStr, WrittenTextsReadBack)
{
    // Includes values that come out in the exponent form.
    const double valori[] = {0.5, 12.3456, -7.25, 1e15, 3.5e-9, 123456.789, 1e300};
    for (double x : valori) {
        double v = 0;
        ASSERT_TRUE(LeggiNumero(FloatToStr(x), &v)) << FloatToStr(x).toStdString();
        // EXPECT_DOUBLE_EQ allows a few units in the last place, since 15 digits need not restore
        // every bit.
        EXPECT_DOUBLE_EQ(v, x);
    }
}

TEST(Arrotonda, HalfUpOnTheBinaryValue)
{
    struct Caso {
        double x;
        int n;
        double atteso;
    };
    // Rounding acts on the stored binary value, not on the decimal text. 2.675 and 1.005 are
    // stored just below their halves and so round down to 2.67 and 1.0; 1.125 is exact and rounds
    // half up to 1.13.
    const Caso casi[] = {
        {1.125, 2, 1.13},   {2.675, 2, 2.67},    {2.345, 2, 2.35},  {1.005, 2, 1.0},
        {2.5, 0, 3},        {2.4999, 0, 2},      {7.123456, 4, 7.1235},
        {0.333 * 3, 2, 1},  {12.5, 1, 12.5},     {0.05, 1, 0.1},    {7, 2, 7},
        {1e300, 4, 1e300},  {123456789.125, 2, 123456789.13},
        {2.5, -1, 3}, // negative decimals count as none
        // Negatives are symmetric: half away from zero.
        {-2.5, 0, -3},      {-5, 2, -5},         {-1.234, 2, -1.23},
        {-1.2, 0, -1},      {-1.125, 2, -1.13},  {-0.5, 0, -1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.x << " n=" << c.n);
        // Exact comparison: the result must be the very double the table's decimal literal
        // denotes.
        EXPECT_EQ(Arrotonda(c.x, c.n), c.atteso);
    }
}

TEST(Arrotonda, NeverNegativeZeroAndPassesNonFinite)
{
    // A negative value that rounds to zero comes back as +0, so it never prints with a minus.
    EXPECT_FALSE(std::signbit(Arrotonda(-0.001, 2)));
    EXPECT_FALSE(std::signbit(Arrotonda(-0.0, 0)));
    EXPECT_EQ(FloatToStr(Arrotonda(-0.004, 2)), QStringLiteral("0"));
    // NaN and infinity pass through unchanged.
    EXPECT_TRUE(std::isnan(Arrotonda(std::nan(""), 2)));
    EXPECT_EQ(Arrotonda(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
}

// One normalization case: the typed text, the rule, and the exact text expected.
struct Normalizza {
    const char* testo;
    RegolaNumero regola;
    const char* atteso;
};

TEST(NormalizzaNumero, ThreeFormsAndTheirRules)
{
    using F = FormaNumero;
    using V = RegolaVuoto;
    // The fields, as the cases below show, are: decimals, form, what empty input becomes, the text
    // given to empty input under DaValore, and the text returned for input that does not parse
    // ("abc" gives "0,00").
    const RegolaNumero importo2{2, F::Importo, V::RestaVuoto, {}, QStringLiteral("0,00")};
    const RegolaNumero importo4{4, F::Importo, V::RestaVuoto, {}, QStringLiteral("0,00")};
    const RegolaNumero semplice4{4, F::Semplice, V::RestaVuoto, {}, QStringLiteral("0")};
    const RegolaNumero intero{0, F::Intero, V::DaValore, QStringLiteral("1"), QStringLiteral("1")};
    const RegolaNumero interoDaQuattro{4, F::Intero, V::RestaVuoto, {}, QStringLiteral("0")};
    const RegolaNumero comeDigitato{2, F::Importo, V::ComeDigitato, {}, QString()};
    const RegolaNumero vuotoZero{2, F::Importo, V::DaValore, QStringLiteral("0,00"), QStringLiteral("0,00")};
    // Importo pads to the rule's decimals (7 gives "7,00"), Semplice drops trailing zeros
    // ("2,50000" gives "2,5"), and Intero rounds to whole numbers whatever the decimals are. Blank
    // input stays empty under RestaVuoto, is returned untouched under ComeDigitato, and takes the
    // given text under DaValore.
    const Normalizza casi[] = {
        {"7", importo2, "7,00"},
        {"7,5", importo2, "7,50"},
        {"7,123456", importo4, "7,1235"},
        {"12,3456", importo4, "12,3456"},
        {"7,123456", importo2, "7,12"},
        {",5", importo2, "0,50"},
        {",", importo2, "0,00"},
        {"1,2,3", importo2, "0,00"},
        {"abc", importo2, "0,00"},
        {"  12  ", importo2, "12,00"},
        {"1234", importo2, "1234,00"},
        {"2,675", importo2, "2,67"},
        {"-1,234", importo2, "-1,23"},
        {"-0,001", importo2, "0,00"}, // never "-0,00"
        {"", importo2, ""},
        {"   ", importo2, ""},
        {"2,50000", semplice4, "2,5"},
        {",", semplice4, "0"},
        {"0,5", semplice4, "0,5"},
        {"x", semplice4, "0"},
        {"2,6", intero, "3"},
        {"2,4", intero, "2"},
        {"ab", intero, "1"},
        {"", intero, "1"},
        {"2,6", interoDaQuattro, "3"}, // the integer form always rounds to 0 decimals
        {"  ", comeDigitato, "  "},
        {"", vuotoZero, "0,00"},
        {"1E15", importo2, "1E15"}, // the exponent form is not padded
    };
    for (const Normalizza& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(NormalizzaNumero(QString::fromUtf8(c.testo), c.regola), QString::fromUtf8(c.atteso));
    }
    // An overload taking the rule's parts directly instead of a RegolaNumero.
    EXPECT_EQ(NormalizzaNumero(QStringLiteral("3,5"), 2, F::Importo, V::RestaVuoto, {}, QStringLiteral("0,00")),
              QStringLiteral("3,50"));
}

TEST(FormaImporto, PadsToTwoDecimals)
{
    EXPECT_EQ(FormaImporto(QStringLiteral("12")), QStringLiteral("12,00"));
    EXPECT_EQ(FormaImporto(QStringLiteral("12,5")), QStringLiteral("12,50"));
    EXPECT_EQ(FormaImporto(QStringLiteral("12,34")), QStringLiteral("12,34"));
    // Only pads: a third decimal is kept, not rounded away.
    EXPECT_EQ(FormaImporto(QStringLiteral("12,345")), QStringLiteral("12,345"));
    EXPECT_EQ(FormaImporto(QStringLiteral("-0,5")), QStringLiteral("-0,50"));
}

} // namespace
