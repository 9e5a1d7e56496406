#pragma once
// The logo on the workshop's documents, shared by the work-sheet and quote documents.

#include <QImage>
#include <QString>

// The built-in picture: a blue euro sign of 297 x 184 pixels.
QImage LogoPredefinito();

// "Logo.bmp" of the program folder as any picture the platform reads; the built-in
// picture when it is missing or unreadable (no message: the documents print anyway).
QImage LogoDocumenti();

// The program folder's "Logo.bmp".
QString PercorsoLogo();
