/*
 * Checks the warehouse sums, which work on numbers typed as text with a decimal comma: price with
 * VAT, VAT taken off a price, stock value, stock totals and the inventory total text. It also
 * checks the VAT rates read from the e-invoicing ini file and their defaults. Malformed numbers
 * give an empty optional or a cleared flag instead of a figure.
 */
#include "support/Harness.h"

#include "common/IniFile.h"
#include "warehouse/CalcoliMagazzino.h"

#include <QFile>

namespace {

// Two inputs and the expected text.
struct Caso {
    const char* a;
    const char* b;
    const char* atteso; // nullptr: not a number
};

TEST(Calcoli, PrezzoIvato)
{
    // Two decimals even for whole inputs (100 → 122,00). 12,3456 × 1,10 = 13,58016 → 13,58. A
    // second comma or a % sign is refused.
    const Caso casi[] = {
        {"100", "22,00", "122,00"},
        {"10,99", "22", "13,41"}, // 13,4078 before rounding
        {"100", "0", "100,00"},
        {"0,00", "22,00", "0,00"},
        {"12,3456", "10,00", "13,58"},
        {"1,2,3", "22", nullptr},
        {"100", "22%", nullptr},
    };
    for (const Caso& c : casi) {
        const auto r = PrezzoIvato(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        SCOPED_TRACE(c.a);
        if (!c.atteso)
            EXPECT_FALSE(r.has_value());
        else
            EXPECT_EQ(r.value_or(QStringLiteral("?")), QString::fromUtf8(c.atteso));
    }
}

TEST(Calcoli, Scorporo)
{
    struct C {
        const char* ivato;
        const char* aliquota;
        const char* prezzo;
        const char* aliquotaScritta;
    };
    // 10 / 1,22 = 8,197 → 8,20 and 110 / 1,105 = 99,547 → 99,55. The rate comes back without
    // trailing zeros ("22,00" → "22").
    const C casi[] = {
        {"122", "22,00", "100,00", "22"},
        {"10", "22", "8,20", "22"},
        {"50", "0", "50,00", "0"},
        {"110", "10,5", "99,55", "10,5"},
    };
    for (const C& c : casi) {
        SCOPED_TRACE(c.ivato);
        const auto r = Scorpora(QString::fromUtf8(c.ivato), QString::fromUtf8(c.aliquota));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->prezzo, QString::fromUtf8(c.prezzo));
        EXPECT_EQ(r->aliquota, QString::fromUtf8(c.aliquotaScritta));
    }
    // A price that is not a number is refused.
    EXPECT_FALSE(Scorpora(QStringLiteral("abc"), QStringLiteral("22")).has_value());
    // A rate of -100 would divide by zero: refused, not an infinite price.
    EXPECT_FALSE(Scorpora(QStringLiteral("10"), QStringLiteral("-100")).has_value());
}

TEST(Calcoli, ValoreDellaGiacenza)
{
    // 0,333 × 3 = 0,999 → 1,00. Two empty inputs value to 0,00. Halves round away from zero on
    // both sides: 0,125 × −1 → −0,13.
    const Caso casi[] = {
        {"2,5", "3", "7,50"},
        {"12,50", "3", "37,50"},
        {"0,333", "3", "1,00"},
        {"2", "0", "0,00"},
        {"1,5", "4", "6,00"},
        {"1,5", "3", "4,50"},
        {"", "", "0,00"},
        {"4", "7,5", "30,00"},
        {"2,5", "-2", "-5,00"}, // a negative stock keeps its sign, rounded symmetrically
        {"0,125", "-1", "-0,13"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.a) + " x " + c.b);
        const ValoreMerce v = CalcolaValore(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ(v.valore.value_or(QStringLiteral("?")), QString::fromUtf8(c.atteso));
    }
    // The two flags tell which input failed: a bad cost leaves the stock marked valid, and the
    // reverse holds too.
    const ValoreMerce costo = CalcolaValore(QStringLiteral("1,2,3"), QStringLiteral("3"));
    EXPECT_FALSE(costo.valore.has_value());
    EXPECT_FALSE(costo.costoValido);
    EXPECT_TRUE(costo.giacenzaValida);
    const ValoreMerce giacenza = CalcolaValore(QStringLiteral("2"), QStringLiteral("x"));
    EXPECT_TRUE(giacenza.costoValido);
    EXPECT_FALSE(giacenza.giacenzaValida);
}

TEST(Calcoli, TotaleDellaGiacenza)
{
    // The third argument is the sign of the change: 10 − 12 = −2, and 0 leaves 7 unchanged.
    // Results carry no padding zeros ("3,5").
    EXPECT_EQ(TotaleGiacenza(QStringLiteral("10"), QStringLiteral("12"), -1), QStringLiteral("-2"));
    EXPECT_EQ(TotaleGiacenza(QStringLiteral("3"), QStringLiteral("1"), +1), QStringLiteral("4"));
    EXPECT_EQ(TotaleGiacenza(QStringLiteral("2,5"), QStringLiteral("1"), +1), QStringLiteral("3,5"));
    EXPECT_EQ(TotaleGiacenza(QStringLiteral("7"), QStringLiteral("1"), 0), QStringLiteral("7"));
    EXPECT_FALSE(TotaleGiacenza(QStringLiteral("1a"), QStringLiteral("1"), +1).has_value());
    // Halves round up (2,5 → 3); empty or non-numeric text reads as 0.
    EXPECT_EQ(NumeroIntero(QStringLiteral("2,5")), QStringLiteral("3"));
    EXPECT_EQ(NumeroIntero(QStringLiteral("")), QStringLiteral("0"));
    EXPECT_EQ(NumeroIntero(QStringLiteral("abc")), QStringLiteral("0"));
    EXPECT_EQ(NumeroIntero(QStringLiteral("-2")), QStringLiteral("-2"));
}

TEST(Calcoli, TotaleInventario)
{
    // 0.1 + 0.2 is not exactly 0.3 in binary, yet it shows as 0,30. 0.12345 shows four decimals,
    // "0,1235".
    EXPECT_EQ(TestoTotale(0), QStringLiteral("€ 0,00"));
    EXPECT_EQ(TestoTotale(10.50 + 2.25), QStringLiteral("€ 12,75"));
    EXPECT_EQ(TestoTotale(0.10 + 0.20), QStringLiteral("€ 0,30"));
    EXPECT_EQ(TestoTotale(1000), QStringLiteral("€ 1000,00"));
    EXPECT_EQ(TestoTotale(1234.5), QStringLiteral("€ 1234,50"));
    EXPECT_EQ(TestoTotale(0.12345), QStringLiteral("€ 0,1235"));
}

class AliquoteTest : public EnvTest {};

TEST_F(AliquoteTest, DefaultsTakeThePlaceOfEmptyAndZero)
{
    // First read, before this test writes the file: the three defaults.
    const QString ini = path(QStringLiteral("Fatturazione_Elettronica_B2B.ini"));
    EXPECT_EQ(AliquoteIva(IniFile(ini)),
              (QStringList{QStringLiteral("22,00"), QStringLiteral("10,00"), QStringLiteral("5,00")}));

    // Values are trimmed. "0,00" gives way to the default 10,00, while a bare "0" is kept as
    // written.
    writeFile(QStringLiteral("Fatturazione_Elettronica_B2B.ini"),
              QByteArray("[Aliquote IVA]\r\nAliquota 1=  21,00  \r\nAliquota 2=0,00\r\nAliquota 3=0\r\n"));
    EXPECT_EQ(AliquoteIva(IniFile(ini)),
              (QStringList{QStringLiteral("21,00"), QStringLiteral("10,00"), QStringLiteral("0")}));

    // Section and key names match regardless of case. Missing rates 1 and 3 fall back to their
    // defaults.
    writeFile(QStringLiteral("Fatturazione_Elettronica_B2B.ini"),
              QByteArray("[aliquote iva]\r\naliquota 2=4\r\n"));
    EXPECT_EQ(AliquoteIva(IniFile(ini)),
              (QStringList{QStringLiteral("22,00"), QStringLiteral("4"), QStringLiteral("5,00")}));
}

} // namespace
