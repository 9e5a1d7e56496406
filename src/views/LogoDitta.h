#pragma once
// The logo on the workshop's documents, shared by the work-sheet and quote documents.

#include <QImage>
#include <QString>

// The built-in picture: a blue euro sign of 297 x 184 pixels.
QImage LogoPredefinito();

// The most the logo needs: its place on the page (77 x 38 mm) at 600 dpi.
inline constexpr int LarghezzaMassimaLogo = 1820;
inline constexpr int AltezzaMassimaLogo = 900;

// The most memory reading a picture as a logo may take, in MiB. What a picture would take
// is reckoned from its header, as Qt decodes that kind (the format it decodes to from its
// depth, colours, transparency and interlacing; a GIF on its whole screen; a JPEG at a
// reduced size, with every coefficient when its data comes in more than one scan), and a
// picture above it is refused before any pixel is decoded: a PNG of 10000 x 10000 pixels
// at 16 bits per channel fits in a megabyte or two and would take more than a gigabyte,
// while a 200 MP phone photo costs a few dozen megabytes and a 30 MP PNG read a row at a
// time a few.
inline constexpr int MegabyteMassimiLogo = 256;

// The most pixels of a picture decoded pixel by pixel (any but a JPEG, decoded at a reduced
// size, and a drawing): a few seconds' reading on the window thread.
inline constexpr int MegapixelMassimiLogo = 100;

// How reading a picture as a logo went.
struct EsitoLogo {
    enum Tipo { Letto, Illeggibile, TroppoGrande, TroppiPixel };
    Tipo tipo = Letto;
    qint64 byteNecessari = 0; // what reading it takes, as reckoned (TroppoGrande: over the limit)
    qint64 pixel = 0;         // TroppiPixel: the picture's
};

// A picture file read as a logo, whatever the format its content shows: upright by
// its EXIF orientation, and a picture larger than the logo needs scaled down while it
// is read, proportions kept; never larger than LarghezzaMassimaLogo x AltezzaMassimaLogo,
// whatever size the reader gives. A smaller picture keeps its size. A null image when the
// file holds no readable picture (not a regular file, a file shorter than its header
// says, a JPEG cut short, or nothing a decoder takes) or one that would take more than
// MegabyteMassimiLogo to read or has more than MegapixelMassimiLogo to decode; `esito`,
// when given, tells which.
QImage LeggiLogo(const QString& percorso, EsitoLogo* esito = nullptr);

// "Logo.bmp" of the program folder read by LeggiLogo; the built-in picture when it is
// missing or unreadable (no message: the documents print anyway).
QImage LogoDocumenti();

// The program folder's "Logo.bmp".
QString PercorsoLogo();
