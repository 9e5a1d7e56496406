/*
 * Ties the shared numbering window to the work sheets. It passes the caller tag "lavoro", the
 * settings file name and the section to the base, and builds the file's path from the program
 * folder.
 */
#include "worksheet_documents/NumerazioneDoc.h"

#include "platform/Environment.h"

TfrmNumerazioneDoc* frmNumerazioneDoc = nullptr;

namespace {
const char* const kFile = "Vudavuzi_Dozevozuvur.ini";
} // namespace

TfrmNumerazioneDoc::TfrmNumerazioneDoc(QWidget* owner)
    : FinestraNumerazione(owner, QStringLiteral("lavoro"), QString::fromLatin1(kFile), Sezione(), false)
{
}

QString TfrmNumerazioneDoc::PercorsoImpostazioni()
{
    return platform::env().programFolder() + QString::fromLatin1(kFile);
}

QString TfrmNumerazioneDoc::Sezione() { return QStringLiteral("Numerazione Schede Lavoro"); }
