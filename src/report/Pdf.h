#pragma once
// The PDF writer: PDF 1.4 with the standard fonts (not embedded, WinAnsiEncoding),
// pictures as Flate image streams, page contents compressed or not per document.

#include "report/Report.h"

#include <QByteArray>
#include <QString>

namespace report {

struct PdfSettings {
    QString title, subject, author, creator;
    bool compressed = false; // page content streams through Flate
    // Viewer preferences.
    bool hideToolbar = false, hideMenubar = false, hideWindowUI = false;
    bool fitWindow = false, centerWindow = false;
    bool printScaling = false; // false: the viewer prints at actual size
    QDateTime created; // invalid: no creation date
};

// The whole file in memory.
QByteArray pdfDocument(const PreparedReport& report, const PdfSettings& settings);

// Writes the file, replacing an existing one only once the new one is complete.
// On failure returns false and, when given, the reason in *error.
bool writePdf(const PreparedReport& report, const PdfSettings& settings,
              const QString& fileName, QString* error = nullptr);

} // namespace report
