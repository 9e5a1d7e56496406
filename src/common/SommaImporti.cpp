#include "common/SommaImporti.h"

#include "common/Numeri.h"

#include <algorithm>

namespace {

constexpr int kScala = 9;
// Beyond 10^36 billionths a sum could overflow; no amount of a workshop comes near.
const __int128 kLimite = [] {
    __int128 l = 1;
    for (int i = 0; i < 36; ++i)
        l *= 10;
    return l;
}();

bool cifra(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

} // namespace

bool SommaImporti::aggiungi(const QString& testo)
{
    double controllo = 0;
    if (!LeggiNumero(testo, &controllo))
        return false;
    // The reader accepted the text: blanks, sign, digits, ',' digits, exponent.
    const QString t = testo.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
        negativo = t.at(i++) == QLatin1Char('-');
    __int128 cifre = 0;
    int decimali = 0;
    bool dopoVirgola = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char(',')) {
            dopoVirgola = true;
            continue;
        }
        if (!cifra(c))
            break;
        if (cifre == 0 && c == QLatin1Char('0')) {
            if (dopoVirgola)
                ++decimali;
            continue;
        }
        if (cifre >= kLimite)
            return false;
        cifre = cifre * 10 + (c.unicode() - '0');
        if (dopoVirgola)
            ++decimali;
    }
    long long esponente = 0;
    if (i < t.size()) { // 'E' or 'e'
        ++i;
        bool espNegativo = false;
        if (i < t.size() && (t.at(i) == QLatin1Char('+') || t.at(i) == QLatin1Char('-')))
            espNegativo = t.at(i++) == QLatin1Char('-');
        for (; i < t.size() && esponente < 1000; ++i)
            esponente = esponente * 10 + (t.at(i).unicode() - '0');
        if (espNegativo)
            esponente = -esponente;
    }
    if (cifre == 0)
        return true;
    // value = cifre * 10^(esponente - decimali); in billionths: shift by kScala.
    long long spostamento = esponente - decimali + kScala;
    if (spostamento < 0)
        return false; // finer than a billionth: not kept exactly
    for (; spostamento > 0; --spostamento) {
        if (cifre >= kLimite)
            return false;
        cifre *= 10;
    }
    const __int128 somma = m_miliardesimi + (negativo ? -cifre : cifre);
    if (somma >= kLimite * 10 || somma <= -kLimite * 10)
        return false;
    m_miliardesimi = somma;
    return true;
}

QString SommaImporti::testo(int decimali) const
{
    decimali = std::clamp(decimali, 0, kScala);
    __int128 passo = 1;
    for (int k = decimali; k < kScala; ++k)
        passo *= 10;
    const bool negativo = m_miliardesimi < 0;
    __int128 v = negativo ? -m_miliardesimi : m_miliardesimi;
    v = (v + passo / 2) / passo; // half away from zero
    QString cifre;
    do {
        cifre.prepend(QChar(char('0' + int(v % 10))));
        v /= 10;
    } while (v > 0);
    while (cifre.size() <= decimali)
        cifre.prepend(QLatin1Char('0'));
    QString intera = cifre.left(cifre.size() - decimali);
    QString frazione = cifre.mid(cifre.size() - decimali);
    while (frazione.endsWith(QLatin1Char('0')))
        frazione.chop(1);
    QString out = frazione.isEmpty() ? intera : intera + QLatin1Char(',') + frazione;
    if (negativo && out != QLatin1String("0"))
        out.prepend(QLatin1Char('-'));
    return out;
}
