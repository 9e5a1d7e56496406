/*
 * Document window with the print action; its report comes from DettaglioCompilato, given the
 * window's logo.
 */
#include "worksheet_documents/StampaDet.h"

#include "worksheet_documents/ModelloLavoro.h"

TfrmStampaDet* frmStampaDet = nullptr;

TfrmStampaDet::TfrmStampaDet(QWidget* owner)
    : FinestraDocumento(Azione::Stampa, owner)
{
}

report::Report TfrmStampaDet::Documento() { return DettaglioCompilato(logo()); }
