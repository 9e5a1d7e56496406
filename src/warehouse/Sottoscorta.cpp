/*
 * Lists the warehouse articles that InEsaurimento reports as running out, using the article layout
 * and line over the warehouse file. Regola is const, so it counts unreadable articles in a mutable
 * counter. FormShow resets that counter and raises m_riempimento around the base FormShow, so only
 * that fill is counted. One warning afterwards gives the total. A chosen row goes to
 * CaricaArticoloInEditore with its card number.
 */
#include "warehouse/Sottoscorta.h"

#include "common/Schede.h"
#include "platform/Messages.h"
#include "warehouse/Articolo.h"
#include "warehouse/TrovaMagazzino.h"

TfrmSottoscorta* frmSottoscorta = nullptr;

TfrmSottoscorta::TfrmSottoscorta(QWidget* owner)
    : FinestraElenco(Tipo::ListaFlag, owner)
{
    setCaption(QStringLiteral(" Materiali in esaurimento"));
    // With deferred parts only the caption is set and the print title is skipped.
    if (partiDifferite())
        return;

    setTitoloStampa(QStringLiteral("Materiali in esaurimento"));
}

const Tracciato& TfrmSottoscorta::Layout() const { return TSchedaArticolo::Layout(); }

QString TfrmSottoscorta::FileArchivio() const { return QLatin1String(FileMagazzino); }

QString TfrmSottoscorta::Riga(const SchedaVista& s) const { return RigaArticolo(s); }

bool TfrmSottoscorta::Regola(const SchedaVista& s) const
{
    bool leggibile = true;
    const bool sotto = InEsaurimento(s, &leggibile);
    // An unreadable article is still kept or dropped by InEsaurimento's result; only the count
    // depends on the fill flag.
    if (!leggibile && m_riempimento)
        ++m_illeggibili;
    return sotto;
}

void TfrmSottoscorta::Consegna(const SchedaVista& s, qint64 numero) { CaricaArticoloInEditore(s, numero); }

void TfrmSottoscorta::FormShow()
{
    m_illeggibili = 0;
    m_riempimento = true;
    FinestraElenco::FormShow();
    // Cleared straight after the fill, so a later Regola call cannot add to the count the warning
    // reports.
    m_riempimento = false;
    // Unreadable numbers counted as 0 would make the list look complete: say so.
    if (m_illeggibili == 1)
        Avviso(QStringLiteral("Attenzione: 1 scheda contiene una giacenza o un avviso sottoscorta non "
                              "validi, considerati pari a zero.\r\n\r\nCorreggere la scheda nel "
                              "magazzino per un elenco attendibile."),
               this);
    else if (m_illeggibili > 1)
        Avviso(QStringLiteral("Attenzione: %1 schede contengono una giacenza o un avviso sottoscorta "
                              "non validi, considerati pari a zero.\r\n\r\nCorreggere queste schede "
                              "nel magazzino per un elenco attendibile.")
                   .arg(m_illeggibili),
               this);
}
