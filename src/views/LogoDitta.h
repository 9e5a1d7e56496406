#pragma once
// The logo on the workshop's documents, shared by the work-sheet and quote documents.

#include <QImage>
#include <QString>

// The built-in picture: a blue euro sign of 297 x 184 pixels.
QImage LogoPredefinito();

// The most the logo needs: its place on the page (77 x 38 mm) at 600 dpi.
inline constexpr int LarghezzaMassimaLogo = 1820;
inline constexpr int AltezzaMassimaLogo = 900;

// The most pixels a picture may have to be read as a logo: twice a 48 MP phone photo.
// A larger one (a PNG of 30000 x 30000 pixels fits in a few megabytes) would hold the
// window for seconds and take gigabytes; it is refused from its header, before any
// pixel is decoded.
inline constexpr qint64 PixelMassimiLogo = 100'000'000;

// A picture file read as a logo, whatever the format its content shows: upright by
// its EXIF orientation, and a picture larger than the logo needs scaled down while it
// is read, proportions kept (a camera's photo is never too large to read). A smaller
// picture keeps its size. A null image when the file holds no readable picture: not
// a regular file, above PixelMassimiLogo, a JPEG cut short, or nothing a decoder takes.
QImage LeggiLogo(const QString& percorso);

// "Logo.bmp" of the program folder read by LeggiLogo; the built-in picture when it is
// missing or unreadable (no message: the documents print anyway).
QImage LogoDocumenti();

// The program folder's "Logo.bmp".
QString PercorsoLogo();
