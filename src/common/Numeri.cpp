/*
 * Reads and writes the fields' numbers with ',' as the separator, whatever the locale.
 * ScomponiNumero splits a text by the grammar, and LeggiNumero rebuilds the pieces in C form for
 * std::from_chars. Arrotonda rounds half away from zero, FloatToStr prints at most 15 significant
 * digits, and FormaImporto pads amounts. NormalizzaNumero runs TestoDelVuoto first, then parse,
 * round, print and pad in that order, with no shared state.
 */
#include "common/Numeri.h"

#include "common/Text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {
bool cifra(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
} // namespace

bool ScomponiNumero(const QString& s, PartiNumero* parti)
{
    qsizetype i = 0;
    qsizetype end = s.size();
    // Only the space character is trimmed; a tab at either end makes the text no number.
    while (i < end && s.at(i) == QLatin1Char(' '))
        ++i;
    while (end > i && s.at(end - 1) == QLatin1Char(' '))
        --end;
    PartiNumero p;
    if (i < end && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        p.negativo = s.at(i) == QLatin1Char('-');
        ++i;
    }
    while (i < end && cifra(s.at(i)))
        p.intera += char(s.at(i++).unicode());
    bool virgola = false;
    if (i < end && s.at(i) == QLatin1Char(',')) {
        virgola = true;
        ++i;
        while (i < end && cifra(s.at(i)))
            p.frazione += char(s.at(i++).unicode());
    }
    // The exponent is looked for only after a mantissa, so "e5" fails while "," and ",e5" pass.
    if (p.intera.empty() && p.frazione.empty() && !virgola)
        return false;
    if (i < end && (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e'))) {
        ++i;
        if (i < end && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
            p.esponente += char(s.at(i++).unicode());
        const qsizetype inizio = i;
        while (i < end && cifra(s.at(i)))
            p.esponente += char(s.at(i++).unicode());
        // An 'E' with no digits after it, as in "1E" or "1E+", makes the whole text fail.
        if (i == inizio)
            return false;
    }
    if (i != end)
        return false;
    *parti = std::move(p);
    return true;
}

bool LeggiNumero(const QString& s, double* out)
{
    PartiNumero p;
    if (!ScomponiNumero(s, &p))
        return false;
    const bool negativo = p.negativo;
    const std::string& intera = p.intera;
    const std::string& frazione = p.frazione;
    const std::string& esponente = p.esponente;

    // The text rebuilt in the C form that std::from_chars reads (locale-free).
    std::string c;
    // std::from_chars reads no leading '+', so the sign stays apart and is applied at the end.
    // Worked: "-12,5e+3" becomes "12.5e+3", and "," alone becomes "0".
    c = (intera.empty() ? std::string("0") : intera);
    if (!frazione.empty())
        c += '.' + frazione;
    if (!esponente.empty())
        c += 'e' + esponente;

    double v = 0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), v, std::chars_format::general);
    if (r.ptr != c.data() + c.size())
        return false;
    // Worked: "1e400" has magnitude 400 + 1 - 1 - 0 = 400 and fails. "0,001e-400" has its first
    // significant digit at index 3 of "0001", giving -400 + 1 - 1 - 3 = -403, and reads 0.
    if (r.ec == std::errc::result_out_of_range) {
        // Too large is not a number; too small is zero. Decide by the decimal
        // exponent of the first significant digit.
        const std::string cifre = intera + frazione;
        const size_t primo = cifre.find_first_not_of('0');
        if (primo == std::string::npos) {
            v = 0;
        } else {
            long long e = 0;
            size_t k = (!esponente.empty() && (esponente[0] == '+' || esponente[0] == '-')) ? 1 : 0;
            // The cap keeps e from overflowing long long on a very long exponent.
            for (; k < esponente.size() && e < 100000000; ++k)
                e = e * 10 + (esponente[k] - '0');
            if (!esponente.empty() && esponente[0] == '-')
                e = -e;
            const long long magnitudine = e + (long long)intera.size() - 1 - (long long)primo;
            if (magnitudine >= 0)
                return false;
            v = 0;
        }
    } else if (r.ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(v))
        return false;
    if (negativo)
        v = -v;
    // -0 compares equal to 0, so this assignment turns a negated zero into +0.
    if (v == 0)
        v = 0; // no negative zero
    *out = v;
    return true;
}

QString FloatToStr(double x)
{
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (x == 0)
        return QStringLiteral("0");

    // 15 significant digits, correctly rounded: "d.dddddddddddddde[+-]xx".
    char buf[64];
    // Precision 14 in scientific form gives one digit before the point and 14 after, 15 in all.
    // The exponent is read from this output, so a carry such as 999999999999999.9 to
    // 1.00000000000000e+15 already counts as the next power.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
    const std::string t(buf, r.ptr);
    const size_t ePos = t.find('e');
    std::string cifre = t.substr(0, 1) + t.substr(2, ePos - 2);
    const int e10 = std::stoi(t.substr(ePos + 1));
    while (cifre.size() > 1 && cifre.back() == '0')
        cifre.pop_back();

    std::string out = x < 0 ? "-" : "";
    // Worked: 2.5 gives digits "25" and exponent 0, so one integer digit and "2,5". 1500 gives
    // "15" and exponent 3, padded to "1500". 0.00015 gives exponent -4 and "0,00015".
    if (e10 >= 15 || e10 < -5) {
        out += cifre[0];
        if (cifre.size() > 1)
            out += ',' + cifre.substr(1);
        out += 'E';
        out += std::to_string(e10);
    } else if (e10 >= 0) {
        const size_t interi = size_t(e10) + 1;
        if (cifre.size() <= interi) {
            out += cifre + std::string(interi - cifre.size(), '0');
        } else {
            out += cifre.substr(0, interi) + ',' + cifre.substr(interi);
        }
    } else {
        out += "0," + std::string(size_t(-e10 - 1), '0') + cifre;
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

double Arrotonda(double x, int n)
{
    // The scale 10^n, built by repeated products each kept as a double, is exact for
    // the decimals the fields use (every power of ten up to 10^22 is a double), so the
    // rounding acts on the stored value of x alone; n of zero or less scales by 1.
    double p = 1;
    if (n == 1)
        p = 10;
    else
        for (int i = 0; i < n; ++i)
            p *= 10;
    // A large n makes p infinite, and then x comes back unrounded.
    if (!std::isfinite(x) || !std::isfinite(p))
        return x;
    // Half away from zero: a negative value rounds as its magnitude does.
    const bool negativo = x < 0;
    // Worked: 1.125 with n = 2 gives 112.5, plus 0.5 is 113, truncated 113, divided by 100 is
    // 1.13.
    const long double y = std::trunc(static_cast<long double>(std::fabs(x)) * p + 0.5L);
    double r = static_cast<double>(y / p);
    if (negativo)
        r = -r;
    if (r == 0)
        r = 0; // never -0
    return r;
}

QString FormaImporto(const QString& testo)
{
    if (testo.contains(QLatin1Char('E')))
        return testo; // the exponent form takes no padding: it would no longer read back
    if (!testo.contains(QLatin1Char(',')))
        return testo + QStringLiteral(",00");
    const qsizetype n = testo.size();
    // Worked: "12" becomes "12,00", "12,5" becomes "12,50", and "12,3456" stays as it is.
    if (n >= 2 && testo.at(n - 2) == QLatin1Char(',') && cifra(testo.at(n - 1)))
        return testo + QLatin1Char('0');
    return testo;
}

std::optional<QString> TestoDelVuoto(const QString& testo, const RegolaNumero& regola)
{
    if (!Trim(testo).isEmpty())
        return std::nullopt;
    // DaValore, and any value the switch does not name, falls through to the rule's blank value.
    switch (regola.vuoto) {
    case RegolaVuoto::RestaVuoto:
        return QString();
    case RegolaVuoto::ComeDigitato:
        return testo;
    case RegolaVuoto::DaValore:
        break;
    }
    return regola.valoreVuoto;
}

QString NormalizzaNumero(const QString& testo, const RegolaNumero& regola)
{
    if (const std::optional<QString> vuoto = TestoDelVuoto(testo, regola))
        return *vuoto;
    double v = 0;
    if (!LeggiNumero(testo, &v))
        return regola.valoreErrore;
    // The integer form ignores decimali. Worked: "3,456" as an amount with 2 decimals reads 3.456,
    // rounds to 3.46 and prints "3,46" with no padding, while "12" prints "12" and is padded to
    // "12,00".
    const int n = regola.forma == FormaNumero::Intero ? 0 : regola.decimali;
    const QString t = FloatToStr(Arrotonda(v, n));
    return regola.forma == FormaNumero::Importo ? FormaImporto(t) : t;
}

QString NormalizzaNumero(const QString& testo, int decimali, FormaNumero forma, RegolaVuoto vuoto,
                         const QString& valoreVuoto, const QString& valoreErrore)
{
    return NormalizzaNumero(testo, RegolaNumero{decimali, forma, vuoto, valoreVuoto, valoreErrore});
}
