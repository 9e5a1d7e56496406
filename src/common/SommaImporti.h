#pragma once
// Exact sums of amount texts, in exact decimals (never binary floating point), so
// 0,1 + 0,2 is 0,3 and a total equals the sum of the figures shown.

#include "common/Decimale.h"

#include <QString>

class SommaImporti {
public:
    // Adds an amount written as the number reader accepts it (',' decimals, optional
    // sign and exponent). False, and nothing added, for a text that is not a number or
    // an amount too large or finer than a billionth.
    bool aggiungi(const QString& testo);
    // The sum rounded half away from zero to `decimali` (0..9) places, written in the
    // shortest form: ',' separator, no trailing zeros, no grouping ("123,5", "1234").
    QString testo(int decimali) const { return m_somma.Testo(0, decimali); }

private:
    Decimale m_somma;
};
