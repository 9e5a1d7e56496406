/*
 * Prints the quote on the editor through the shared quote window. The constructor only supplies
 * captions, sizes and picture; the action prepares the document with Prepara and hands it to
 * report::print.
 */
#include "quote_documents/StampaPrev_PB.h"

#include "report/Output.h"

TfrmStampaPrev_PB* frmStampaPrev_PB = nullptr;

// The values follow Aspetto's field order: caption, a 364 x 287 client area, a white sheet 215
// high, the action's caption, the Annulla and Stampa rectangles, then title, explanation, picture
// and prompt.
TfrmStampaPrev_PB::TfrmStampaPrev_PB(QWidget* owner)
    : FinestraPreventivo(
          owner, DocumentoPreventivo::Copia::Stampa,
          {QStringLiteral(" Stampa preventivo"), QSize(364, 287), 215, QStringLiteral("Stampa"),
           QRect(18, 243, 137, 28), QRect(208, 243, 137, 28), QStringLiteral("Stampa preventivo"),
           QStringLiteral("Il preventivo viene composto con i dati inseriti nella schermata dei "
                          "preventivi e inviato alla stampante."),
           QStringLiteral(":/img/preventivi_stampa.svg"),
           QStringLiteral("Fare clic su Stampa per scegliere la stampante e stampare il documento, "
                          "oppure su Annulla per tornare alla schermata precedente.")})
{
}

// Printed or cancelled, the window closes; after a failure (named in an Errore) it
// stays for another try.
void TfrmStampaPrev_PB::btnStampaClick()
{
    report::PreparedReport documento;
    // On a false return the window is already closed and the editor's warning shown, so nothing is
    // left to do.
    if (!Prepara(&documento))
        return;
    bool annullata = false;
    if (report::print(documento, this, &annullata, QStringLiteral("PDF")) || annullata)
        Close();
}
