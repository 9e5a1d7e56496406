#include "quote_documents/Crea_PDF_Prev_PB.h"

#include "platform/Environment.h"
#include "views/FinestraDocumento.h"

TfrmCrea_PDF_Prev_PB* frmCrea_PDF_Prev_PB = nullptr;

TfrmCrea_PDF_Prev_PB::TfrmCrea_PDF_Prev_PB(QWidget* owner)
    : FinestraPreventivo(
          owner, DocumentoPreventivo::Copia::PDF,
          {QStringLiteral(" Esporta in PDF"), QSize(363, 299), 223, QStringLiteral("Crea PDF"),
           QRect(18, 254, 137, 28), QRect(208, 254, 137, 28), QStringLiteral("Esporta in PDF"),
           QStringLiteral("Il preventivo viene composto con i dati inseriti nella schermata dei "
                          "preventivi e salvato nel file Preventivo.pdf della cartella del programma."),
           QStringLiteral(":/img/preventivi_pdf.svg"),
           QStringLiteral("Fare clic su Crea PDF per creare il file, oppure su Annulla per tornare "
                          "alla schermata precedente.")})
{
}

QString TfrmCrea_PDF_Prev_PB::PercorsoPdf()
{
    return platform::env().programFolder() + QStringLiteral("Preventivo.pdf");
}

// A failed export has been reported: no question, and the window stays open. After
// No the file stays written and the window open, for another try or Annulla.
void TfrmCrea_PDF_Prev_PB::btnStampaClick()
{
    const QString percorso = PercorsoPdf();
    report::PreparedReport documento;
    if (!Prepara(&documento))
        return;
    if (ScriviPdfEOffri(this, documento, DocumentoPreventivo::ImpostazioniPdf(), percorso)
        == EsitoPdf::Aperto)
        Close();
}
