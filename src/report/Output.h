#pragma once
// The three ways out of a template: PDF file, printer, preview window. Each prepares
// the report with the clock of the environment and reports its own failures to the
// user with an Errore box; none of them says anything on success.

#include "report/Pdf.h"
#include "report/Report.h"

class QPainter;
class QWidget;

namespace report {

// Prepares with platform::env().now().
PreparedReport prepare(const Report& r);

// Paints one prepared page; `pxPerMm` device pixels per millimetre, the paper's
// top-left corner at the painter's origin.
void paintPage(QPainter& p, const PreparedPage& page, double pxPerMm);

// Writes the PDF; false (after an Errore naming the file) when it could not.
bool exportPdf(const PreparedReport& r, const PdfSettings& s, const QString& fileName,
               QWidget* owner = nullptr);

// The printer dialog first (platform::env().printDialog); false when it was cancelled
// (nothing printed, nothing said; *cancelled set when given) or printing failed (Errore).
// Without a printer an Avviso comes first, whose Annulla cancels. The dialog offers the
// document's PDF in the program folder for printing to a file, printers or not. A print
// system that does not answer, or stops answering on the way, is told in an Avviso
// within seconds and nothing is printed. `pdfButton`: the caption of the button that saves this
// document as PDF where the user prints from, which those notices name; empty for none.
bool print(const PreparedReport& r, QWidget* owner = nullptr, bool* cancelled = nullptr,
           const QString& pdfButton = QString());

// The modal preview window; returns when the user closes it.
void preview(const PreparedReport& r, QWidget* owner = nullptr);

} // namespace report
