/*
 * Checks the input validators for tax codes, VAT numbers, card numbers and IBANs against tables of
 * inputs and expected outcomes. Each table goes through verifica, which converts the UTF-8 text to
 * a QString, calls the validator and compares outcome names. Helpers for check characters, office
 * names and card codes get direct expectations after each table.
 */
#include "common/Controlli.h"

#include <gtest/gtest.h>

namespace {

// Turns an outcome into its enumerator name so that EXPECT_STREQ prints readable values on a
// mismatch. "?" appears only for a value outside the three cases.
const char* nome(EsitoControllo e)
{
    switch (e) {
    case EsitoControllo::LunghezzaErrata: return "LunghezzaErrata";
    case EsitoControllo::Valido: return "Valido";
    case EsitoControllo::Errato: return "Errato";
    }
    return "?";
}

struct Caso {
    const char* testo; // UTF-8
    EsitoControllo atteso;
};

// Uses EXPECT rather than ASSERT, so one failing case doesn't hide the later ones; the streamed
// input names the case that failed.
void verifica(EsitoControllo (*f)(const QString&), const std::vector<Caso>& casi)
{
    for (const Caso& c : casi)
        EXPECT_STREQ(nome(f(QString::fromUtf8(c.testo))), nome(c.atteso)) << "input: " << c.testo;
}

} // namespace

TEST(CodiceFiscale, CasiPubbliciEInputStrani)
{
    using E = EsitoControllo;
    // Length counts QString characters, not UTF-8 bytes. Each € is three bytes but one character,
    // so sixteen of them pass the length rule and fail on the characters. An accented letter
    // likewise gives Errato, not LunghezzaErrata.
    verifica(ControllaCodFisc, {
        {"RSSMRA85T10A562S", E::Valido},
        {"rssmra85t10a562s", E::Valido},          // checked as its capitals
        {"BNCGVN70A01F205K", E::Valido},
        {"XXXXXX99Z99Z999R", E::Valido},          // nonsense date and place, right check
        {"RSSMRA85T10A562T", E::Errato},          // wrong check character
        {"RSSMRA85T10A562", E::LunghezzaErrata},  // 15
        {"RSSMRA85T10A562SS", E::LunghezzaErrata},
        {"", E::LunghezzaErrata},
        {"RSSMRÀ85T10A562S", E::Errato},          // accented letter
        {"RSSMRA85T10A562à", E::Errato},          // accented letter as check character
        {"RSSMRA85T1 A562S", E::Errato},          // blank inside
        {"RSS-RA85T10A562S", E::Errato},          // punctuation
        {"RSSMRA85T10A562#", E::Errato},
        {"€€€€€€€€€€€€€€€€", E::Errato},
    });
    // The check-character helper wants 15 uppercase characters. Lowercase input or a shorter
    // string gives a null QChar, even though ControllaCodFisc accepts lowercase.
    EXPECT_EQ(CarattereControlloCodFisc(QStringLiteral("RSSMRA85T10A562")), QChar('S'));
    EXPECT_TRUE(CarattereControlloCodFisc(QStringLiteral("rssmra85t10a562")).isNull());
    EXPECT_TRUE(CarattereControlloCodFisc(QStringLiteral("RSSMRA")).isNull());
}

TEST(PartitaIva, CifraDiControlloEUfficio)
{
    using E = EsitoControllo;
    // Validity rests on the check digit alone: 12345671031 passes although its key 103 names no
    // office below.
    verifica(ControllaPartitaIva, {
        {"12345670587", E::Valido},
        {"01234561205", E::Valido},
        {"00000000000", E::Valido},
        {"12345671031", E::Valido},             // office key without a row
        {"12345670588", E::Errato},
        {"1234567058A", E::Errato},
        {"1234567058a", E::Errato},
        {"12345 70587", E::Errato},
        {"1234567058", E::LunghezzaErrata},
        {"123456705870", E::LunghezzaErrata},
        {"", E::LunghezzaErrata},
    });
    // Takes ten digits and returns the eleventh. Nine characters or a non-digit give -1 instead of
    // a digit.
    EXPECT_EQ(CifraControlloPartitaIva(QStringLiteral("0000000001")), 8);
    EXPECT_EQ(CifraControlloPartitaIva(QStringLiteral("000000000")), -1);
    EXPECT_EQ(CifraControlloPartitaIva(QStringLiteral("00000000x1")), -1);

    // Keys are matched exactly as three-character strings. 058 names an office, 58 without the
    // leading zero finds nothing, and keys falling between listed ones (103, 119, 122) give an
    // empty name.
    const std::vector<std::pair<const char*, const char*>> uffici = {
        {"001", "Torino"}, {"040", "Forlì"}, {"058", "Roma 1"}, {"096", "Monza (Milano 2)"},
        {"102", "Napoli 2"}, {"120", "Bologna 2"}, {"121", "Napoli 2"},
        {"000", ""}, {"103", ""}, {"119", ""}, {"122", ""}, {"999", ""}, {"58", ""},
    };
    for (const auto& [chiave, nomeUfficio] : uffici)
        EXPECT_EQ(UfficioIva(QString::fromLatin1(chiave)), QString::fromUtf8(nomeUfficio)) << chiave;
}

TEST(PartitaIva, IlPulsanteDelCodiceFiscaleSceglieIlControllo)
{
    // Any non-empty, all-digit text picks the VAT check, whatever its length. An empty text, a
    // letter or an inner blank keeps the tax-code check.
    EXPECT_TRUE(CodFiscDaControllareComePartitaIva(QStringLiteral("12345670587")));
    EXPECT_TRUE(CodFiscDaControllareComePartitaIva(QStringLiteral("123")));
    EXPECT_FALSE(CodFiscDaControllareComePartitaIva(QString()));
    EXPECT_FALSE(CodFiscDaControllareComePartitaIva(QStringLiteral("RSSMRA85T10A562S")));
    EXPECT_FALSE(CodFiscDaControllareComePartitaIva(QStringLiteral("1234567058 7")));
}

TEST(CartaDiCredito, LuhnEMarca)
{
    // A brand appears only when the digits pass the Luhn sum, and it comes from the leading
    // digits. 32 and 39 give non determinato, while a valid 2 or 7 prefix gives the same empty
    // name as a failed sum.
    const std::vector<std::pair<const char*, const char*>> casi = {
        {"4111111111111111", "Visa"},
        {"4111111111111112", ""},                       // last digit changed
        {"378282246310005", "American Express"},
        {"3530111333300000", "JCB"},
        {"30569309025904", "Diner's Club / Carte Blanche"},
        {"5555555555554444", "MasterCard"},
        {"6011111111111117", "Discover"},
        {"3200000000000002", "non determinato"},
        {"3900000000000005", "non determinato"},
        {"2221000000000009", ""},                       // right, but starts with 2
        {"79927398713", ""},                            // right, but starts with 7
        {"0", ""},                                      // right, code -2
        {"", ""},
        {"abc", ""},                                    // no digit at all
        {"----", ""},
        {"4111 1111 1111 1111", "Visa"},                // blanks skipped
        {"3-7828-2246-31000-5", "American Express"},    // brand from the digits
        // Only the first 20 characters count.
        {"4111111111111111111512345", "Visa"},
        {"4111111111111111111599999", "Visa"},
        {"4111111111111111111412345", ""},
    };
    // Only the first 20 characters are read, separators included. 41111111111111111115 passes, so
    // the tail is ignored; ending those 20 with 4 fails.
    for (const auto& [numero, marca] : casi)
        EXPECT_EQ(MarcaCarta(QString::fromLatin1(numero)), QString::fromLatin1(marca)) << numero;

    // These codes keep apart what MarcaCarta merges into an empty name: -2 for 0, 5 for a valid
    // number starting with 7, and 0 for a failed sum.
    EXPECT_EQ(CodiceCarta(QStringLiteral("0")), -2);
    EXPECT_EQ(CodiceCarta(QStringLiteral("79927398713")), 5);
    EXPECT_EQ(CodiceCarta(QStringLiteral("4111111111111112")), 0);
    // The first 20 characters are 12 34-56789012345678, and their 18 digits are returned.
    EXPECT_EQ(CifreCarta(QStringLiteral("12 34-5678901234567890123")), QStringLiteral("123456789012345678"));
}

TEST(Iban, ModuloNovantasette)
{
    using E = EsitoControllo;
    // The text is trimmed, must then be 27 characters long, and is judged with inner blanks
    // dropped. So IT60X05428111010 0000012345 fails on its 26 remaining characters, while IS14
    // 0159260076545510730339 passes.
    verifica(ControllaIban, {
        {"IT60X0542811101000000123456", E::Valido},
        {"it60x0542811101000000123456", E::Valido},
        {"It60X0542811101000000123456", E::Valido},
        {"  IT60X0542811101000000123456 ", E::Valido},  // trimmed first
        {"IT61X0542811101000000123456", E::Errato},
        {"IT60X054281110100000012345", E::LunghezzaErrata},   // 26
        {"IT60X05428111010000001234567", E::LunghezzaErrata}, // 28
        {"", E::LunghezzaErrata},
        // A blank inside: 27 characters, judged on the 26 left.
        {"IT60X054281110100000012345 ", E::LunghezzaErrata}, // the trailing blank is trimmed
        {"IT60X05428111010 0000012345", E::Errato},
        {"IS14 0159260076545510730339", E::Valido},    // 26-character IBAN, blank inside
        {"IT60X0542811101-000000123456", E::LunghezzaErrata},
        {"IT60X054281110-000000123456", E::Errato},
        {"IT60X05428111010000001234È6", E::Errato},
        {"IBAN                      X", E::Errato},         // nothing left but one letter
        {"A                         B", E::Errato},     // two characters after the blanks
    });
    // The check itself, without the length rule.
    EXPECT_TRUE(IbanCheckValido(QStringLiteral("IT60 X054 2811 1010 0000 0123 456")));
    // A leading IBAN in any case is skipped, as are blanks between groups. Nothing left, or too
    // little to check, gives false.
    EXPECT_TRUE(IbanCheckValido(QStringLiteral("IBAN IT60X0542811101000000123456")));
    EXPECT_TRUE(IbanCheckValido(QStringLiteral("iban it60x0542811101000000123456")));
    EXPECT_TRUE(IbanCheckValido(QStringLiteral("GB82WEST12345698765432")));
    EXPECT_FALSE(IbanCheckValido(QStringLiteral("GB82WEST12345698765433")));
    EXPECT_FALSE(IbanCheckValido(QStringLiteral("IT6")));
    EXPECT_FALSE(IbanCheckValido(QStringLiteral("IBAN")));
    EXPECT_FALSE(IbanCheckValido(QString()));
}
