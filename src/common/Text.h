#pragma once
// Text helpers shared by every window. Texts are QStrings (16-bit characters).

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

// The first n characters (all of the text when shorter).
QString Left(const QString& s, int n);
// The last n characters (all of the text when shorter).
QString Right(const QString& s, int n);
// Removes characters <= U+0020 at both ends (not U+00A0).
QString Trim(const QString& s);
// Turns only 'a'..'z' into capitals.
QString MaiuscoloAZ(const QString& s);
// Folds only 'A'..'Z' to lower case.
QString MinuscoloAZ(const QString& s);
// True when every character is '0'..'9' (an empty text included).
bool SoloCifre(const QString& s);
// Reads a dd/mm/yyyy date (one-digit day or month accepted, four-digit year,
// blanks around allowed); an invalid QDate when it is not an existing date.
QDate LeggiData(const QString& s);
bool DataValida(const QString& s);
// The two-letter province codes the province boxes offer, in alphabetical order.
const QStringList& SigleProvince();
// dd/mm/yyyy, '/' whatever the system locale.
QString DateToStr(const QDate& d);
// hh:nn
QString OraMinuti(const QTime& t);
// hh:nn:ss
QString TimeToStr(const QTime& t);
// The two format settings every window sets on creation; this program's formats are
// fixed (',' decimal separator, dd/mm/yyyy dates), so this only states the fact.
void ImpostaFormati();
