#pragma once
// windows-1252, the code page of every stored text. All 256 byte values round-trip:
// the five bytes the code page leaves undefined map to the C1 code points of the same
// value. Characters outside the code page encode as '?'.

#include <QByteArray>
#include <QString>

QString fromCp1252(const char* data, qsizetype size);
inline QString fromCp1252(const QByteArray& b) { return fromCp1252(b.constData(), b.size()); }
QByteArray toCp1252(const QString& s);
// One character; '?' when it has no byte.
char cp1252Byte(QChar c);
bool inCp1252(QChar c);
