#pragma once
// Exact decimal numbers for money: a whole mantissa and a count of decimals, so 0,1 is
// exactly one tenth and sums of amounts add up on paper. Read and written in the
// program's number grammar (',' as the separator, no grouping). Values beyond about
// 10^30 or with more than 30 decimals are out of range and read as no number.

#include "common/Numeri.h"

#include <QString>

#include <optional>

class Decimale {
public:
    Decimale() = default;
    static Decimale Intero(long long n);

    // Reads a number as LeggiNumero does (blanks around, optional sign, digits with at
    // most one ',', optional exponent), exactly. Nothing when it is not a number or
    // lies outside the range.
    static std::optional<Decimale> Leggi(const QString& testo);

    // Arithmetic; nothing when the result leaves the range.
    std::optional<Decimale> piu(const Decimale& b) const;
    std::optional<Decimale> meno(const Decimale& b) const;
    std::optional<Decimale> per(const Decimale& b) const;
    // Divided by 10^n (exact: only the count of decimals changes).
    std::optional<Decimale> diviso10(int n) const;

    // Rounded to n decimals, half away from zero (1,005 -> 1,01; -0,125 -> -0,13).
    Decimale Arrotonda(int n) const;

    bool zero() const { return m_m == 0; }
    bool negativo() const { return m_m < 0; }

    // The text with at least minimo and at most massimo decimals: rounded to massimo
    // first, trailing zeros dropped down to minimo. Never "-0".
    QString Testo(int minimo, int massimo) const;
    // The shortest text that reads back as the same value: the plain form without
    // trailing zeros, or the exponent form ("1E15", "1,5E-7") when that is shorter.
    QString FormaBreve() const;

    bool operator==(const Decimale& b) const;

private:
    Decimale(__int128 m, int scala) : m_m(m), m_scala(scala) {}
    static std::optional<Decimale> crea(__int128 m, int scala);
    Decimale ridotto() const; // trailing zeros of the fraction removed
    static std::optional<__int128> allinea(const Decimale& d, int scala);

    __int128 m_m = 0;
    int m_scala = 0; // decimals: value = m / 10^scala
};

// The exit rule of a number field worked out exactly: as NormalizzaNumero, but the
// value is rounded as written in decimals (1,00005 to four decimals is 1,0001), half
// away from zero for negative values too.
QString NormalizzaEsatto(const QString& testo, const RegolaNumero& regola);
