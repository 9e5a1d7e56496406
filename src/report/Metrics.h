#pragma once
// The standard metrics of the fonts documents print with, and the text a line really
// prints (windows-1252; anything else becomes '?').

#include "report/Report.h"

#include <QByteArray>

namespace report {

enum class StdFont { Helvetica, HelveticaBold, Courier, CourierBold };

StdFont stdFontOf(const Font& f);
bool isFixedPitch(const Font& f);
// The bytes a text prints as (WinAnsiEncoding); one '?' per character it cannot print.
QByteArray winAnsi(const QString& text);
// The same, back as text.
QString printable(const QString& text);
// Advance width of a byte, in 1/1000 of the font size.
int glyphWidth(StdFont f, unsigned char byte);
// Ascent and descent as used for placing lines, in units of the font size.
double fontAscent(const Font& f);
double fontDescent(const Font& f);

} // namespace report
