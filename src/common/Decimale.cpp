/*
 * Holds each value as an __int128 mantissa and a decimal count, where value = m / 10^scala. Leggi
 * turns digit strings into that pair. The arithmetic aligns scales and checks each step for
 * overflow, and every result passes through crea, which strips trailing fraction zeros and
 * enforces the digit limits. Arrotonda, Testo and FormaBreve write values back with ','.
 */
#include "common/Decimale.h"

#include "common/Text.h"

#include <string>

namespace {

constexpr int kMaxCifre = 36; // digits of the mantissa
constexpr int kMaxIntere = 30; // digits before the separator

__int128 potenza10(int n)
{
    __int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

__int128 assoluto(__int128 v) { return v < 0 ? -v : v; }

std::string cifreDi(__int128 v)
{
    v = assoluto(v);
    if (v == 0)
        return "0";
    std::string s;
    while (v > 0) {
        s.insert(s.begin(), char('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

} // namespace

Decimale Decimale::Intero(long long n) { return Decimale(n, 0); }

// The value is reduced first, so 1,500 is judged as 15 with scala 1. It is then rejected for more
// than 36 decimals or mantissa digits, or for 30 or more digits before the separator.
std::optional<Decimale> Decimale::crea(__int128 m, int scala)
{
    const Decimale r = Decimale(m, scala).ridotto();
    if (r.m_scala > kMaxCifre || assoluto(r.m_m) >= potenza10(kMaxCifre))
        return std::nullopt;
    if (assoluto(r.m_m) / potenza10(r.m_scala) >= potenza10(kMaxIntere))
        return std::nullopt;
    return r;
}

Decimale Decimale::ridotto() const
{
    __int128 m = m_m;
    int scala = m_scala;
    while (scala > 0 && m % 10 == 0) {
        m /= 10;
        --scala;
    }
    return Decimale(m, scala);
}

std::optional<Decimale> Decimale::Leggi(const QString& s)
{
    PartiNumero p;
    if (!ScomponiNumero(s, &p))
        return std::nullopt;
    // Exponent digits stop accumulating at 100000, which keeps the value from overflowing; the
    // limits below then reject such an exponent.
    long long esponente = 0;
    const bool meno = !p.esponente.empty() && p.esponente[0] == '-';
    for (char c : p.esponente)
        if (c >= '0' && c <= '9' && esponente < 100000)
            esponente = esponente * 10 + (c - '0');
    if (meno)
        esponente = -esponente;
    const bool negativo = p.negativo;
    const std::string& frazione = p.frazione;
    const std::string& intera = p.intera;

    std::string cifre = intera + frazione;
    // "0,0500" gives cifre "00500" and scala 4, which trims to 5 with scala 2, that is 0,05.
    // "12E3" gives scala -3, so three zeros are appended: 12000 with scala 0.
    long long scala = (long long)frazione.size() - esponente;
    // Leading zeros carry nothing; trailing zeros of the fraction neither.
    const size_t primo = cifre.find_first_not_of('0');
    // When every digit is zero the result is a plain zero, so "-0" reads as unsigned zero.
    if (primo == std::string::npos)
        return Decimale();
    cifre.erase(0, primo);
    while (scala > 0 && cifre.size() > 1 && cifre.back() == '0') {
        cifre.pop_back();
        --scala;
    }
    if (scala < 0) {
        if (-scala > kMaxCifre)
            return std::nullopt;
        cifre.append(size_t(-scala), '0');
        scala = 0;
    }
    if ((long long)cifre.size() > kMaxCifre || scala > kMaxCifre)
        return std::nullopt;
    __int128 m = 0;
    for (char c : cifre)
        m = m * 10 + (c - '0');
    return crea(negativo ? -m : m, int(scala));
}

// The mantissa is multiplied by 10 once per missing decimal. The result is nothing on overflow.
std::optional<__int128> Decimale::allinea(const Decimale& d, int scala)
{
    __int128 m = d.m_m;
    for (int k = d.m_scala; k < scala; ++k)
        if (__builtin_mul_overflow(m, __int128(10), &m))
            return std::nullopt;
    return m;
}

std::optional<Decimale> Decimale::piu(const Decimale& b) const
{
    const int scala = std::max(m_scala, b.m_scala);
    const auto x = allinea(*this, scala);
    const auto y = allinea(b, scala);
    __int128 r = 0;
    if (!x || !y || __builtin_add_overflow(*x, *y, &r))
        return std::nullopt;
    return crea(r, scala);
}

std::optional<Decimale> Decimale::meno(const Decimale& b) const { return piu(Decimale(-b.m_m, b.m_scala)); }

// Operands are reduced because their scales add. For example, 0,50 x 0,20 becomes 5 x 2 with scala
// 2, which crea reduces to 0,1.
std::optional<Decimale> Decimale::per(const Decimale& b) const
{
    const Decimale x = ridotto();
    const Decimale y = b.ridotto();
    __int128 r = 0;
    if (__builtin_mul_overflow(x.m_m, y.m_m, &r))
        return std::nullopt;
    return crea(r, x.m_scala + y.m_scala);
}

std::optional<Decimale> Decimale::diviso10(int n) const { return crea(m_m, m_scala + n); }

// Division truncates toward zero, and a remainder of at least half of d moves q one step away from
// zero. For -0,125 to 2 decimals: d is 10, q is -12 and resto is 5, giving -13.
Decimale Decimale::Arrotonda(int n) const
{
    if (n < 0)
        n = 0;
    if (m_scala <= n)
        return *this;
    const __int128 d = potenza10(m_scala - n);
    __int128 q = m_m / d;
    const __int128 resto = assoluto(m_m % d);
    if (resto * 2 >= d)
        q += m_m < 0 ? -1 : 1;
    return Decimale(q, n).ridotto();
}

// The rounded mantissa is scaled up to minimo decimals. Zeros are then prefixed until a digit
// precedes the ',', so 5 with scala 2 becomes "005" and then "0,05". A value rounded to zero has m
// equal to 0, so it gets no '-'.
QString Decimale::Testo(int minimo, int massimo) const
{
    Decimale r = Arrotonda(massimo).ridotto();
    __int128 m = r.m_m;
    int scala = r.m_scala;
    for (; scala < minimo; ++scala)
        m *= 10;
    std::string cifre = cifreDi(m);
    if (scala > 0) {
        if ((int)cifre.size() <= scala)
            cifre.insert(0, size_t(scala - cifre.size() + 1), '0');
        cifre.insert(cifre.size() - size_t(scala), 1, ',');
    }
    if (m < 0)
        cifre.insert(0, 1, '-');
    return QString::fromLatin1(cifre.c_str());
}

QString Decimale::FormaBreve() const
{
    const Decimale r = ridotto();
    const QString semplice = r.Testo(0, r.m_scala);
    if (r.m_m == 0)
        return semplice;
    // Exponent form: one digit, the separator, the other significant digits.
    std::string cifre = cifreDi(r.m_m);
    int zeri = 0;
    while (cifre.size() > 1 && cifre.back() == '0') {
        cifre.pop_back();
        ++zeri;
    }
    // For 1500000000000000, cifre "15" and zeri 14 give esponente 2 - 1 + 14 = 15, so the result
    // is "1,5E15". For 15 with scala 8, esponente is 1 - 8 = -7.
    const long long esponente = (long long)cifre.size() - 1 + zeri - r.m_scala;
    std::string e = cifre.substr(0, 1);
    if (cifre.size() > 1)
        e += ',' + cifre.substr(1);
    e += 'E' + std::to_string(esponente);
    if (r.m_m < 0)
        e.insert(0, 1, '-');
    const QString esp = QString::fromLatin1(e.c_str());
    return esp.size() < semplice.size() ? esp : semplice;
}

// Reduced forms are compared, so 1,50 equals 1,5.
bool Decimale::operator==(const Decimale& b) const
{
    const Decimale x = ridotto();
    const Decimale y = b.ridotto();
    return x.m_m == y.m_m && x.m_scala == y.m_scala;
}

QString NormalizzaEsatto(const QString& testo, const RegolaNumero& regola)
{
    if (const std::optional<QString> vuoto = TestoDelVuoto(testo, regola))
        return *vuoto;
    const std::optional<Decimale> v = Decimale::Leggi(testo);
    if (!v) {
        // Far beyond any amount: the binary rule still gives it a sensible form.
        double x = 0;
        return LeggiNumero(testo, &x) ? NormalizzaNumero(testo, regola) : regola.valoreErrore;
    }
    // Importo writes 2 to max(2, decimali) decimals and Semplice writes at most decimali. Intero,
    // or any other form, writes none.
    switch (regola.forma) {
    case FormaNumero::Importo:
        return v->Testo(2, std::max(2, regola.decimali));
    case FormaNumero::Semplice:
        return v->Testo(0, regola.decimali);
    case FormaNumero::Intero:
        break;
    }
    return v->Testo(0, 0);
}
