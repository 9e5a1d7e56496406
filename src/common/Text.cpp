/*
 * Implements the shared text helpers: ASCII-only trimming and case folding, a strict dd/mm/yyyy
 * reader built on Trim and SoloCifre, and zero-padded date and time formatting.
 */
#include "common/Text.h"

#include <QStringList>

// Qt's left returns the whole text for a negative n, so any n below one yields an empty text
// instead.
QString Left(const QString& s, int n)
{
    if (n <= 0)
        return QString();
    return s.left(n);
}

QString Right(const QString& s, int n)
{
    if (n <= 0)
        return QString();
    return s.right(n);
}

QString Trim(const QString& s)
{
    int b = 0;
    int e = s.size();
    // Every code up to U+0020 goes, tabs and newlines too: "\t ab \n" gives "ab".
    while (b < e && s.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

QString MaiuscoloAZ(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString MinuscoloAZ(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + 32);
    return r;
}

bool SoloCifre(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return true;
}

QDate LeggiData(const QString& s)
{
    const QStringList parts = Trim(s).split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QDate();
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const QString p = parts[i];
        // Day and month take at most two digits, the year at most four; with the check below the
        // year needs exactly four, so "1/2/24" is refused.
        if (p.isEmpty() || !SoloCifre(p) || p.size() > (i == 2 ? 4 : 2))
            return QDate();
        v[i] = p.toInt();
    }
    if (parts[2].size() != 4)
        return QDate();
    // Arguments go year, month, day; a day that does not exist, such as 31/02, makes QDate
    // invalid.
    return QDate(v[2], v[1], v[0]);
}

bool DataValida(const QString& s) { return LeggiData(s).isValid(); }

QString DateToStr(const QDate& d)
{
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString OraMinuti(const QTime& t)
{
    return QStringLiteral("%1:%2").arg(t.hour(), 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString TimeToStr(const QTime& t)
{
    return OraMinuti(t) + QStringLiteral(":%1").arg(t.second(), 2, 10, QLatin1Char('0'));
}

void ImpostaFormati() {}

const QStringList& SigleProvince()
{
    static const QStringList p = QStringLiteral(
        "AG AL AN AO AP AQ AR AT AV BA BG BI BL BN BO BR BS BT BZ CA CB CE CH CI CL CN CO CR CS CT "
        "CZ EE EN FC FE FG FI FM FO FR GE GO GR IM IS KR LC LE LI LO LT LU MB MC MD ME MI MN MO MS "
        "MT NA NO NU OG OR OT PA PC PD PE PG PI PN PO PR PT PU PV PZ RA RC RE RG RI RM RN RO SA SI "
        "SO SP SR SS SV TA TE TN TO TP TR TS TV UD VA VB VC VE VI VR VT VV").split(QLatin1Char(' '));
    return p;
}
