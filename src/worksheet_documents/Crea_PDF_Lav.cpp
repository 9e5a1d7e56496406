/*
 * Sets up PDF output of the compiled work sheet to "Scheda_di_Lavoro.pdf" with the work-sheet PDF
 * settings, unless parts are deferred.
 */
#include "worksheet_documents/Crea_PDF_Lav.h"

#include "worksheet_documents/ModelloLavoro.h"

TfrmCrea_PDF_Lav* frmCrea_PDF_Lav = nullptr;

TfrmCrea_PDF_Lav::TfrmCrea_PDF_Lav(QWidget* owner)
    : FinestraDocumento(Azione::Pdf, owner)
{
    if (partiDifferite())
        return;
    ImpostaPdf(QStringLiteral("Scheda_di_Lavoro.pdf"), ImpostazioniPdfLavoro());
}

report::Report TfrmCrea_PDF_Lav::Documento() { return SchedaCompilata(logo()); }
