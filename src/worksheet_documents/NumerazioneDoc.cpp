#include "worksheet_documents/NumerazioneDoc.h"

TfrmNumerazioneDoc* frmNumerazioneDoc = nullptr;

TfrmNumerazioneDoc::TfrmNumerazioneDoc(QWidget* owner)
    : FinestraNumerazione(owner, QStringLiteral("lavoro"), QStringLiteral("Vudavuzi_Dozevozuvur.ini"),
                          QStringLiteral("Numerazione Schede Lavoro"), false)
{
}
