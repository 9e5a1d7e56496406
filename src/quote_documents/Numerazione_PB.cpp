/*
 * Opens the shared numbering window on the quotes' tag, "Numerazione.ini" and the section that the
 * editor's Nuovo reads.
 */
#include "quote_documents/Numerazione_PB.h"

TfrmNumerazione_PB* frmNumerazione_PB = nullptr;

TfrmNumerazione_PB::TfrmNumerazione_PB(QWidget* owner)
    : FinestraNumerazione(owner, QStringLiteral("preventivi_pb"), QStringLiteral("Numerazione.ini"),
                          QStringLiteral("Numerazione Preventivi Brevi"))
{
}
