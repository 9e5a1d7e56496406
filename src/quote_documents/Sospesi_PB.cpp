/*
 * Lists the pending quotes with the shared list window over the quotes' archive and record layout.
 * RigaPreventivo formats each line, and the chosen record goes to the quote editor.
 */
#include "quote_documents/Sospesi_PB.h"

#include "common/Schede.h"
#include "quote_documents/TrovaPreventivi_PB.h"
#include "quotes/PreventiviBrevi.h"

TfrmSospesi_PB* frmSospesi_PB = nullptr;

TfrmSospesi_PB::TfrmSospesi_PB(QWidget* owner)
    : FinestraElenco(Tipo::ListaFlag, owner)
{
    setCaption(QStringLiteral(" Riepilogo preventivi in sospeso"));
    if (partiDifferite())
        return;

    setTitoloStampa(QStringLiteral("Riepilogo preventivi in sospeso"));
    // The quotes stand as they follow one another in the archive.
    lstRecords->setSorted(false);
}

const Tracciato& TfrmSospesi_PB::Layout() const { return TSchedaPreventivo::Layout(); }

QString TfrmSospesi_PB::FileArchivio() const { return QString::fromLatin1(FilePreventivi); }

QString TfrmSospesi_PB::Riga(const SchedaVista& s) const { return RigaPreventivo(s); }

bool TfrmSospesi_PB::Regola(const SchedaVista& s) const
{
    // The editor's "In sospeso" box is stored in the field "Saldata", so a set flag is what marks
    // a quote as pending.
    return s.testo(QStringLiteral("Saldata")) == FlagSi();
}

void TfrmSospesi_PB::Consegna(const SchedaVista& s, qint64 numero)
{
    // Nothing is delivered when the editor does not exist.
    if (frmPreventiviBrevi)
        frmPreventiviBrevi->CaricaScheda(s, numero);
}
