/*
 * Check-digit rules for Italian tax codes and VAT numbers, payment card numbers and IBANs, plus a
 * lookup from a three-digit key to an office name. Each Controlla function normalises its text and
 * tests the length first (LunghezzaErrata). It then compares the stored check character with the
 * one its helper recomputes (Errato or Valido). The helpers signal malformed input with a null
 * QChar, -1 or false. Card numbers pass from CifreCarta through LuhnValido to CodiceCarta, on
 * which MarcaCarta switches; no function keeps state between calls.
 */
#include "common/Controlli.h"

#include "common/Text.h"

#include <array>
#include <utility>

namespace {

bool cifra(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool letteraAZ(QChar c) { return c.unicode() >= 'A' && c.unicode() <= 'Z'; }

// Values of the characters in odd positions (1, 3, ..., 15), digits then A-Z.
constexpr std::array<int, 10> kDispariCifre = {1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
constexpr std::array<int, 26> kDispariLettere = {1,  0,  5,  7,  9,  13, 15, 17, 19,
                                                 21, 2,  4,  18, 20, 11, 3,  6,  8,
                                                 12, 14, 16, 10, 22, 25, 24, 23};

// Even positions: digits count as themselves, A-Z as 0-25.
int valorePari(QChar c) { return cifra(c) ? c.unicode() - '0' : c.unicode() - 'A'; }
// Only for a character already known to be a digit or A-Z: any other character indexes outside
// both tables.
int valoreDispari(QChar c)
{
    return cifra(c) ? kDispariCifre[c.unicode() - '0'] : kDispariLettere[c.unicode() - 'A'];
}

struct Ufficio {
    const char* chiave;
    const char* nome; // UTF-8
};

constexpr Ufficio kUfficiIva[] = {
    {"001", "Torino"}, {"002", "Vercelli"}, {"003", "Novara"}, {"004", "Cuneo"},
    {"005", "Asti"}, {"006", "Alessandria"}, {"007", "Aosta"}, {"008", "Imperia"},
    {"009", "Savona"}, {"010", "Genova 1"}, {"011", "La Spezia"}, {"012", "Varese"},
    {"013", "Como"}, {"014", "Sondrio"}, {"015", "Milano 1"}, {"016", "Bergamo"},
    {"017", "Brescia 1"}, {"018", "Pavia"}, {"019", "Cremona"}, {"020", "Mantova"},
    {"021", "Bolzano"}, {"022", "Trento"}, {"023", "Verona"}, {"024", "Vicenza"},
    {"025", "Belluno"}, {"026", "Treviso"}, {"027", "Venezia"}, {"028", "Padova"},
    {"029", "Rovigo"}, {"030", "Udine"}, {"031", "Gorizia"}, {"032", "Trieste"},
    {"033", "Piacenza"}, {"034", "Parma"}, {"035", "Reggio Emilia"}, {"036", "Modena"},
    {"037", "Bologna 1"}, {"038", "Ferrara"}, {"039", "Ravenna"}, {"040", "Forlì"},
    {"041", "Pesaro"}, {"042", "Ancona"}, {"043", "Macerata"}, {"044", "Ascoli Piceno"},
    {"045", "Massa Carrara"}, {"046", "Lucca"}, {"047", "Pistoia"}, {"048", "Firenze 1"},
    {"049", "Livorno"}, {"050", "Pisa"}, {"051", "Arezzo"}, {"052", "Siena"},
    {"053", "Grosseto"}, {"054", "Perugia"}, {"055", "Terni"}, {"056", "Viterbo"},
    {"057", "Rieti"}, {"058", "Roma 1"}, {"059", "Latina"}, {"060", "Frosinone"},
    {"061", "Caserta"}, {"062", "Benevento"}, {"063", "Napoli 1"}, {"064", "Avellino"},
    {"065", "Salerno"}, {"066", "Aquila"}, {"067", "Teramo"}, {"068", "Pescara"},
    {"069", "Chieti"}, {"070", "Campobasso"}, {"071", "Foggia"}, {"072", "Bari"},
    {"073", "Taranto"}, {"074", "Brindisi"}, {"075", "Lecce"}, {"076", "Potenza"},
    {"077", "Matera"}, {"078", "Cosenza"}, {"079", "Catanzaro"}, {"080", "Reggio Calabria"},
    {"081", "Trapani"}, {"082", "Palermo"}, {"083", "Messina"}, {"084", "Agrigento"},
    {"085", "Caltanissetta"}, {"086", "Enna"}, {"087", "Catania"}, {"088", "Ragusa"},
    {"089", "Siracusa"}, {"090", "Sassari"}, {"091", "Nuoro"}, {"092", "Cagliari"},
    {"093", "Pordenone"}, {"094", "Isernia"}, {"095", "Oristano"},
    {"096", "Monza (Milano 2)"}, {"097", "Prato (Firenze 2)"}, {"098", "Brescia 2"},
    {"099", "Chiavari (Genova 2)"}, {"100", "Roma 2"}, {"101", "Bologna 2"},
    {"102", "Napoli 2"}, {"120", "Bologna 2"}, {"121", "Napoli 2"},
};
// Keeps the table's length in step with its entries; keys 120 and 121 give the same names as 101
// and 102.
static_assert(std::size(kUfficiIva) == 104);

} // namespace

// Adds the table value of each odd position and the plain value of each even one, then maps the
// sum modulo 26 onto A-Z: a sum of 27 gives 'B'. A null QChar means the input is not exactly 15
// digits or capitals A-Z.
QChar CarattereControlloCodFisc(const QString& primi15)
{
    if (primi15.size() != 15)
        return QChar();
    int somma = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = primi15.at(i);
        if (!cifra(c) && !letteraAZ(c))
            return QChar();
        // Position i + 1 is odd when i is even.
        somma += (i % 2 == 0) ? valoreDispari(c) : valorePari(c);
    }
    return QChar('A' + somma % 26);
}

EsitoControllo ControllaCodFisc(const QString& testo)
{
    const QString c = MaiuscoloAZ(testo);
    if (c.size() != 16)
        return EsitoControllo::LunghezzaErrata;
    // A bad character among the first 15 makes atteso null, which is reported as Errato, not as a
    // length fault.
    const QChar atteso = CarattereControlloCodFisc(c.left(15));
    if (atteso.isNull() || c.at(15) != atteso)
        return EsitoControllo::Errato;
    return EsitoControllo::Valido;
}

// Digits at even indexes count as they are; those at odd indexes are doubled and the two digits of
// the double added. The check digit brings the sum up to a multiple of 10: for 1234567890 the sum
// is 47, giving 3. Returns -1 unless the input is exactly ten digits.
int CifraControlloPartitaIva(const QString& primi10)
{
    if (primi10.size() != 10 || !SoloCifre(primi10))
        return -1;
    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        const int d = primi10.at(i).unicode() - '0';
        if (i % 2 == 0) {
            somma += d;
        } else {
            const int doppio = 2 * d;
            somma += doppio / 10 + doppio % 10;
        }
    }
    return (10 - somma % 10) % 10;
}

EsitoControllo ControllaPartitaIva(const QString& testo)
{
    const QString p = MaiuscoloAZ(testo);
    // Length is tested before content, so eleven letters give Errato while three digits give
    // LunghezzaErrata.
    if (p.size() != 11)
        return EsitoControllo::LunghezzaErrata;
    if (!SoloCifre(p))
        return EsitoControllo::Errato;
    return CifraControlloPartitaIva(p.left(10)) == p.at(10).unicode() - '0'
        ? EsitoControllo::Valido
        : EsitoControllo::Errato;
}

// Linear search by exact key: "001" matches, "1" does not; an unknown key gives an empty string.
QString UfficioIva(const QString& chiave)
{
    for (const Ufficio& u : kUfficiIva)
        if (chiave == QLatin1String(u.chiave))
            return QString::fromUtf8(u.nome);
    return QString();
}

// A tax code field that holds only digits is checked with the VAT number rule instead; an empty
// field is checked by neither rule.
bool CodFiscDaControllareComePartitaIva(const QString& testoTrimmed)
{
    return !testoTrimmed.isEmpty() && SoloCifre(testoTrimmed);
}

QString CifreCarta(const QString& testo)
{
    QString d;
    // Only the first 20 characters are looked at, and separators are dropped, so "4111-1111"
    // yields "41111111".
    const QString primi = Left(testo, 20);
    for (QChar c : primi)
        if (cifra(c))
            d += c;
    return d;
}

// Luhn test with the last digit as check digit. For "59": 5 doubled is 10, less 9 gives 1, and (10
// - 1) % 10 = 9 matches the last digit. Empty or non-digit input fails.
bool LuhnValido(const QString& cifre)
{
    if (cifre.isEmpty() || !SoloCifre(cifre))
        return false;
    const int n = int(cifre.size());
    int somma = 0;
    // From the digit just before the check digit leftwards, every second one doubled.
    for (int i = n - 2, k = 0; i >= 0; --i, ++k) {
        int d = cifre.at(i).unicode() - '0';
        if (k % 2 == 0) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        somma += d;
    }
    return (10 - somma % 10) % 10 == cifre.at(n - 1).unicode() - '0';
}

int CodiceCarta(const QString& testo)
{
    const QString d = CifreCarta(testo);
    // A failed Luhn test covers the empty digit string, so d.at(0) below always has a digit.
    if (!LuhnValido(d))
        return 0;
    // The first digit less 2: 3 gives 1, 4 gives 2, 5 gives 3, 6 gives 4; a leading 0 or 1 gives a
    // negative code, which MarcaCarta maps to an empty string.
    return (d.at(0).unicode() - '0') - 2;
}

QString MarcaCarta(const QString& testo)
{
    switch (CodiceCarta(testo)) {
    case 1: {
        // The brand of a 3 lies in the second digit. The digits are used, not the
        // raw characters, so a number typed with separators still finds its brand.
        const QString d = CifreCarta(testo);
        switch (d.size() > 1 ? d.at(1).unicode() : 0) {
        case '0':
        case '6':
        case '8': return QStringLiteral("Diner's Club / Carte Blanche");
        case '4':
        case '7': return QStringLiteral("American Express");
        case '1':
        case '3':
        case '5': return QStringLiteral("JCB");
        default: return QStringLiteral("non determinato");
        }
    }
    case 2: return QStringLiteral("Visa");
    case 3: return QStringLiteral("MasterCard");
    case 4: return QStringLiteral("Discover");
    default: return QString();
    }
}

bool IbanCheckValido(const QString& testo)
{
    QString s = testo;
    s.remove(QLatin1Char(' '));
    s = MaiuscoloAZ(s);
    // Only the first "IBAN" found is removed.
    const qsizetype iban = s.indexOf(QLatin1String("IBAN"));
    if (iban >= 0)
        s.remove(iban, 4);
    if (s.size() < 4)
        return false;
    // Moves the first four characters to the end, then letters become numbers, A as 10 through Z
    // as 35; any other character fails the check.
    s = s.mid(4) + s.left(4);

    QString numero;
    for (QChar c : s) {
        if (letteraAZ(c))
            numero += QString::number(c.unicode() - 'A' + 10);
        else if (cifra(c))
            numero += c;
        else
            return false;
    }

    // Modulo 97 in pieces of nine digits: each remainder leads the next piece.
    qsizetype pos = 0;
    QString pezzo;
    int resto = 0;
    // Each piece is at most nine digits: the previous remainder (one or two digits) plus the next
    // seven or eight. This keeps toLongLong far from overflow. A valid IBAN leaves remainder 1.
    while (pos < numero.size()) {
        pezzo = (pos == 0 ? QString() : QString::number(resto));
        const qsizetype quanti = 9 - pezzo.size();
        pezzo += numero.mid(pos, quanti);
        pos += quanti;
        resto = int(pezzo.toLongLong() % 97);
    }
    return resto == 1;
}

EsitoControllo ControllaIban(const QString& testo)
{
    // The 27 characters are counted after Trim but before IbanCheckValido drops spaces, so a form
    // with spaces inside fails on length.
    const QString i = Trim(testo);
    if (i.size() != 27)
        return EsitoControllo::LunghezzaErrata;
    return IbanCheckValido(i) ? EsitoControllo::Valido : EsitoControllo::Errato;
}
