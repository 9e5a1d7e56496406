/*
 * Document window with the print action and a PDF button; its report comes from SchedaCompilata,
 * given the window's logo.
 */
#include "worksheet_documents/StampaLav.h"

#include "worksheet_documents/ModelloLavoro.h"

TfrmStampaLav* frmStampaLav = nullptr;

TfrmStampaLav::TfrmStampaLav(QWidget* owner)
    : FinestraDocumento(Azione::Stampa, owner)
{
    ImpostaPulsantePdf(QStringLiteral("PDF"));
}

report::Report TfrmStampaLav::Documento() { return SchedaCompilata(logo()); }
