/*
 * Parses an amount text and adds it to the exact running sum; any refusal leaves the sum as it
 * was.
 */
#include "common/SommaImporti.h"

bool SommaImporti::aggiungi(const QString& testo)
{
    const std::optional<Decimale> d = Decimale::Leggi(testo);
    if (!d || !(d->Arrotonda(9) == *d))
        return false;
    const std::optional<Decimale> somma = m_somma.piu(*d);
    if (!somma)
        return false;
    m_somma = *somma;
    return true;
}
