/*
 * A flag list over the fleet archive: each card read with the vehicle layout is kept only when
 * Regola accepts it and is shown as one RigaAutomezzo line, and the card picked is passed on to
 * the fleet window.
 */
#include "registers/Disponibili.h"

#include "common/Schede.h"
#include "registers/Flotta.h"
#include "registers/TrovaFlotta.h"

TfrmDisponibili* frmDisponibili = nullptr;

TfrmDisponibili::TfrmDisponibili(QWidget* owner)
    : FinestraElenco(Tipo::ListaFlag, owner)
{
    setCaption(QStringLiteral(" Riepilogo automezzi in vendita"));
    if (partiDifferite())
        return;

    setTitoloStampa(QStringLiteral("Riepilogo automezzi in vendita"));
}

const Tracciato& TfrmDisponibili::Layout() const { return TSchedaAutomezzo::Layout(); }

QString TfrmDisponibili::FileArchivio() const { return QString::fromLatin1(FileFlotta); }

QString TfrmDisponibili::Riga(const SchedaVista& s) const { return RigaAutomezzo(s); }

bool TfrmDisponibili::Regola(const SchedaVista& s) const
{
    // A card is accepted only when its Disponibile text equals FlagSi() exactly.
    return s.testo(QStringLiteral("Disponibile")) == FlagSi();
}

void TfrmDisponibili::Consegna(const SchedaVista& s, qint64 numero)
{
    if (frmFlotta)
        frmFlotta->CaricaScheda(s, numero);
}
