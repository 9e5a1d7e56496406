/*
 * Builds the preview from the compiled work sheet with the logo, then unbolds the sheet-number
 * field when the report holds it.
 */
#include "worksheet_documents/AnteprimaLav.h"

#include "worksheet_documents/ModelloLavoro.h"

TfrmAnteprimaLav* frmAnteprimaLav = nullptr;

TfrmAnteprimaLav::TfrmAnteprimaLav(QWidget* owner)
    : FinestraDocumento(Azione::Anteprima, owner)
{
}

report::Report TfrmAnteprimaLav::Documento()
{
    report::Report rep = SchedaCompilata(logo());
    // On screen the number is set in regular weight.
    if (report::TextObject* t = rep.findText(QStringLiteral("txtNumScheda")))
        t->font.bold = false;
    return rep;
}
