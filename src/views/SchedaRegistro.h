#pragma once
// The register card: one A4 sheet with a title, 24 rows of caption and value and the
// date and time of printing. The customer, vehicle and article editors each hand over
// their title, their rows (values already trimmed and joined) and their PDF file name.

#include "report/Pdf.h"
#include "report/Report.h"

#include <QString>
#include <vector>

class QWidget;

struct RigaScheda {
    QString titolo; // caption (titCampoNN)
    QString valore; // value (txtCampoNN)
};
using RigheScheda = std::vector<RigaScheda>; // rows 1..24; missing rows print empty

namespace SchedaRegistro {

// The template `repScheda` as designed.
report::Report Modello();
// The export settings of `pdfScheda`.
report::PdfSettings ImpostazioniPdf();
// Fills the template: title, the 24 rows, the footer with the clock's date and time.
void Compila(report::Report& rep, const QString& titolo, const RigheScheda& righe);

// Printer dialog, then print; false when cancelled or failed.
bool Stampa(QWidget* owner, const QString& titolo, const RigheScheda& righe);
// Modal preview window.
void Anteprima(QWidget* owner, const QString& titolo, const RigheScheda& righe);
// Writes programFolder() + fileName (e.g. "Cliente.pdf"), then offers to open it;
// false (after the error box, with no question) when the file could not be written.
bool PDF(QWidget* owner, const QString& titolo, const RigheScheda& righe,
         const QString& fileName);

} // namespace SchedaRegistro
