/*
 * Sets up the shared list-search window for the work-sheet archive. The constructor sets the
 * caption, print title and count text, and adds ten text criteria. The overrides supply the record
 * layout, the yearly archive path, each list line and the values the criteria are matched against.
 * Campi returns the stored values in the order the criteria were added, so the criterion and the
 * value at each position belong together. Consegna passes a chosen sheet to the editor only when
 * the window's tag is "lavoro".
 */
#include "worksheet_documents/TrovaLavoro.h"

#include "common/Schede.h"
#include "worksheet_documents/EditoreLavoro.h"
#include "worksheet_documents/ElencoLavori.h"

TfrmTrovaLavoro* frmTrovaLavoro = nullptr;

namespace {
// The record fields the criteria match, in criteria order.
const char* const kCampi[] = {"NumScheda", "Data", "Cliente", "IndirizzoRes", "Marca",
                              "Targa", "Meccanico", "Stato", "Lavori", "Annotazioni"};
} // namespace

TfrmTrovaLavoro::TfrmTrovaLavoro(QWidget* owner)
    : FinestraElenco(Tipo::Ricerca, owner)
{
    setCaption(QStringLiteral(" Trova Schede di Lavoro in archivio"));
    // When partiDifferite() is true, the constructor stops after the caption, and the print title,
    // count text and criteria are not set here.
    if (partiDifferite())
        return;

    setTitoloStampa(QStringLiteral("Riepilogo Schede di Lavoro emesse"));
    setPrefissoConta(QStringLiteral("Il presente elenco contiene "));
    lblTrovate->setText(QStringLiteral("Il presente elenco contiene 0 schede."));
    // These ten calls must stay in the same order as kCampi: position 1 is NumScheda, position 3
    // is Cliente, and so on up to Annotazioni at 10.
    txtNumScheda = AggiungiCriterio(QStringLiteral("SCHEDA DI LAVORO N."));
    txtData = AggiungiCriterio(QStringLiteral("Data emissione (gg/mm/aaaa):"));
    txtCliente = AggiungiCriterio(QStringLiteral("Cliente:"));
    txtIndirizzoRes = AggiungiCriterio(QStringLiteral("Indirizzo e città di residenza:"));
    txtMarca = AggiungiCriterio(QStringLiteral("Marca e modello veicolo:"));
    txtTarga = AggiungiCriterio(QStringLiteral("Targa:"));
    txtMeccanico = AggiungiCriterio(QStringLiteral("Meccanico esecutore:"));
    txtStato = AggiungiCriterio(QStringLiteral("Stato dei lavori:"));
    txtLavori = AggiungiCriterio(QStringLiteral("Lavori eseguiti:"));
    txtAnnotazioni = AggiungiCriterio(QStringLiteral("Annotazioni:"));
}

const Tracciato& TfrmTrovaLavoro::Layout() const { return TSchedaLavoro::Layout(); }

QString TfrmTrovaLavoro::PercorsoArchivio() const { return PercorsoAnnoLavoro(); }

QString TfrmTrovaLavoro::Riga(const SchedaVista& s) const { return RigaElencoLavoro(s); }

QStringList TfrmTrovaLavoro::Campi(const SchedaVista& s) const
{
    // Matched as stored.
    QStringList c;
    // Each name is looked up in the sheet's layout and its raw value is appended. For example, the
    // third name, Cliente, fills the third slot, which is the one matched against the Cliente:
    // criterion.
    for (const char* nome : kCampi)
        c << s.grezzo(s.tracciato().indiceDi(QString::fromLatin1(nome)));
    return c;
}

void TfrmTrovaLavoro::Consegna(const SchedaVista& s, qint64 numero)
{
    // Any other tag leaves the chosen sheet unused.
    if (tag() == QLatin1String("lavoro"))
        CaricaSchedaLavoro(s, numero);
}
