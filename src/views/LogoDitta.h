#pragma once
// The logo on the workshop's documents, shared by the work-sheet and quote documents.

#include <QImage>
#include <QString>

// The built-in picture: a blue euro sign of 297 x 184 pixels.
QImage LogoPredefinito();

// The most the logo needs: its place on the page (77 x 38 mm) at 600 dpi.
inline constexpr int LarghezzaMassimaLogo = 1820;
inline constexpr int AltezzaMassimaLogo = 900;

// A picture file read as a logo, whatever the format its content shows: upright by
// its EXIF orientation, and a picture larger than the logo needs scaled down while it
// is read, proportions kept (a camera's photo is never too large to read). A smaller
// picture keeps its size. A null image when the file holds no readable picture.
QImage LeggiLogo(const QString& percorso);

// "Logo.bmp" of the program folder read by LeggiLogo; the built-in picture when it is
// missing or unreadable (no message: the documents print anyway).
QImage LogoDocumenti();

// The program folder's "Logo.bmp".
QString PercorsoLogo();
