/*
 * Lists the sheets of the year archive open in the work-sheet editor whose "Riconsegnato" field
 * equals FlagNo, one RigaElencoLavoro line each. A chosen sheet goes to CaricaSchedaLavoro with
 * its number.
 */
#include "worksheet_documents/DaRiconsegnare.h"

#include "common/Schede.h"
#include "common/Text.h"
#include "worksheet_documents/EditoreLavoro.h"
#include "worksheet_documents/ElencoLavori.h"

TfrmDaRiconsegnare* frmDaRiconsegnare = nullptr;

TfrmDaRiconsegnare::TfrmDaRiconsegnare(QWidget* owner)
    : FinestraElenco(Tipo::ListaFlag, owner)
{
    setCaption(QStringLiteral(" Riepilogo veicoli non riconsegnati"));
    if (partiDifferite())
        return;

    setTitoloStampa(QStringLiteral("Riepilogo veicoli non riconsegnati"));
    // The sheets stand as they follow one another in the archive.
    lstRecords->setSorted(false);
}

const Tracciato& TfrmDaRiconsegnare::Layout() const { return TSchedaLavoro::Layout(); }

// Read from the editor at each call; with no editor the path is empty.
QString TfrmDaRiconsegnare::PercorsoArchivio() const { return PercorsoAnnoLavoro(); }

QString TfrmDaRiconsegnare::Riga(const SchedaVista& s) const { return RigaElencoLavoro(s); }

bool TfrmDaRiconsegnare::Regola(const SchedaVista& s) const
{
    // Only text equal to FlagNo() lets a sheet in; any other value keeps it out.
    return s.testo(QStringLiteral("Riconsegnato")) == FlagNo();
}

void TfrmDaRiconsegnare::Consegna(const SchedaVista& s, qint64 numero)
{
    CaricaSchedaLavoro(s, numero);
}
