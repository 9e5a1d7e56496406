/*
 * Lists the cards of the customer archive whose "Ricontatta" field equals FlagSi(), each as a
 * RigaCliente line ending with the pending issues. A chosen card goes, with its number, to the
 * customer editor when that form exists.
 */
#include "registers/Ricontatta.h"

#include "common/Schede.h"
#include "common/Text.h"
#include "registers/Clienti.h"
#include "registers/TrovaClienti.h"

TfrmRicontatta* frmRicontatta = nullptr;

TfrmRicontatta::TfrmRicontatta(QWidget* owner)
    : FinestraElenco(Tipo::ListaFlag, owner)
{
    setCaption(QStringLiteral(" Riepilogo clienti da ricontattare"));
    // When partiDifferite() is true, the constructor returns before the print title is set.
    if (partiDifferite())
        return;

    setTitoloStampa(QStringLiteral("Riepilogo clienti da ricontattare"));
}

const Tracciato& TfrmRicontatta::Layout() const { return TSchedaCliente::Layout(); }

QString TfrmRicontatta::FileArchivio() const { return QString::fromLatin1(FileClienti); }

QString TfrmRicontatta::Riga(const SchedaVista& s) const
{
    return RigaCliente(s, s.testo(QStringLiteral("Questioni")));
}

bool TfrmRicontatta::Regola(const SchedaVista& s) const
{
    return s.testo(QStringLiteral("Ricontatta")) == FlagSi();
}

void TfrmRicontatta::Consegna(const SchedaVista& s, qint64 numero)
{
    if (frmClienti)
        frmClienti->CaricaScheda(s, numero);
}
