#pragma once
// The quote on paper: one A4 page laid out at fixed places, filled with the texts of
// the quote editor's controls as they stand (trimmed, joined with fixed captions,
// never recomputed). The preview, print and PDF windows each keep their own copy of
// the template, which differ in a few widths, the privacy sentence and the weight of
// the total captions.

#include "report/Pdf.h"
#include "report/Report.h"

#include <QHash>
#include <QImage>
#include <QString>

namespace DocumentoPreventivo {

enum class Copia { Anteprima, Stampa, PDF };

// The template `repDocumento` of the window that holds the copy.
report::Report Modello(Copia copia);
// The export settings of `pdfEsporta`.
report::PdfSettings ImpostazioniPdf();

// The editor's control texts by control name ("txtNumFatt", "txtQuant12",
// "txtImporto12", "txtTotFattura", "memTarga", ...), as the editor displays them.
using Testi = QHash<QString, QString>;
Testi TestiEditore(); // from the global quote editor

// Fills the template: the page turned to portrait, the logo, the 210 filled texts.
void Compila(report::Report& rep, const Testi& testi, const QImage& logo);

} // namespace DocumentoPreventivo
