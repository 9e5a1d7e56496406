/*
 * Shows the quote on screen. The window is built by FinestraPreventivo from the preview copy of
 * the template and this window's captions, size and button places. The action button fills that
 * template, prepares it and opens the report preview.
 */
#include "quote_documents/AnteprimaPrev_PB.h"

#include "report/Output.h"

TfrmAnteprimaPrev_PB* frmAnteprimaPrev_PB = nullptr;

TfrmAnteprimaPrev_PB::TfrmAnteprimaPrev_PB(QWidget* owner)
    : FinestraPreventivo(
          owner, DocumentoPreventivo::Copia::Anteprima,
          {QStringLiteral(" Anteprima di stampa"), QSize(364, 287), 215, QStringLiteral("Mostra anteprima"),
           QRect(18, 243, 145, 28), QRect(200, 243, 145, 28), QStringLiteral("Anteprima di stampa"),
           QStringLiteral("Il preventivo viene composto con i dati inseriti nella schermata dei "
                          "preventivi e mostrato sullo schermo così come verrà stampato."),
           QStringLiteral(":/img/preventivi_anteprima.svg"),
           QStringLiteral("Fare clic su Mostra anteprima per visualizzare il documento, oppure su "
                          "Annulla per tornare alla schermata precedente.")})
{
}

void TfrmAnteprimaPrev_PB::btnStampaClick()
{
    report::PreparedReport documento;
    // When Prepara fails it has already closed the window, so the handler returns without showing
    // a preview.
    if (!Prepara(&documento))
        return;
    report::preview(documento, this);
    Close();
}
