/*
 * Searches the quotes' archive through the shared list window. Ten criteria edits are added in the
 * same order as kCampi, which CampiCriteri hands back, so the i-th edit is matched against the
 * i-th record field. RigaPreventivo formats one quote as a fixed-width line and is shared with the
 * pending list. A chosen quote reaches the editor only when this window carries the editor's tag
 * and the editor exists.
 */
#include "quote_documents/TrovaPreventivi_PB.h"

#include "common/Elenco.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "quotes/PreventiviBrevi.h"

TfrmTrovaPreventivi_PB* frmTrovaPreventivi_PB = nullptr;

namespace {
// The record fields the criteria match, in criteria order.
const char* const kCampi[] = {"NumFatt",    "Data",      "Cliente",        "ViaCliente",  "CittaCliente",
                              "Pagamento", "IvaCliente", "CodFiscCliente", "Riferimenti", "Note"};
} // namespace

QString RigaPreventivo(const SchedaVista& s)
{
    auto f = [&](const char* nome) { return s.testo(QString::fromLatin1(nome)); };
    // Number and date fill one 25-character column: the text is padded with 25 spaces and cut with
    // Left. Quote "7" with no date gives "7 del " followed by spaces up to 25.
    return RigaElenco({Letterale(QStringLiteral("Prev. n. ")),
                       // Number and date share one column: with no number it begins " del ".
                       Letterale(Left(f("NumFatt") + QStringLiteral(" del ") + f("Data")
                                          + QString(25, QLatin1Char(' ')),
                                      25)),
                       Letterale(QStringLiteral("  ")),
                       Colonna(f("Cliente"), 35),
                       Letterale(QStringLiteral("  P.I. ")),
                       Colonna(f("IvaCliente"), 11),
                       Letterale(QStringLiteral("  Rif. ")),
                       Colonna(f("Riferimenti"), 35),
                       Letterale(QStringLiteral("  Tot. € ")),
                       UltimaColonna(f("TotFattura"))});
}

TfrmTrovaPreventivi_PB::TfrmTrovaPreventivi_PB(QWidget* owner)
    : FinestraElenco(Tipo::Ricerca, owner)
{
    setCaption(QStringLiteral(" Trova preventivi in archivio"));
    if (partiDifferite())
        return;

    setTitoloStampa(QStringLiteral("Riepilogo preventivi emessi"));
    setPrefissoConta(QStringLiteral("Il presente elenco contiene "));
    // The count line starts at zero schede before any search.
    lblTrovate->setText(QStringLiteral("Il presente elenco contiene 0 schede."));
    // Each call adds one criterion edit, in the order that kCampi follows.
    txtNumFatt = AggiungiCriterio(QStringLiteral("Preventivo n."));
    txtData = AggiungiCriterio(QStringLiteral("Data emissione (gg/mm/aaaa):"));
    txtCliente = AggiungiCriterio(QStringLiteral("Cliente:"));
    txtViaCliente = AggiungiCriterio(QStringLiteral("Via e numero civico:"));
    txtCittaCliente = AggiungiCriterio(QStringLiteral("Città:"));
    txtPagamento = AggiungiCriterio(QStringLiteral("Pagamento:"));
    txtIvaCliente = AggiungiCriterio(QStringLiteral("Partita IVA:"));
    txtCodFiscCliente = AggiungiCriterio(QStringLiteral("Codice fiscale:"));
    txtRiferimenti = AggiungiCriterio(QStringLiteral("Riferimenti:"));
    txtNote = AggiungiCriterio(QStringLiteral("Note:"));
}

const Tracciato& TfrmTrovaPreventivi_PB::Layout() const { return TSchedaPreventivo::Layout(); }

QString TfrmTrovaPreventivi_PB::FileArchivio() const { return QString::fromLatin1(FilePreventivi); }

QString TfrmTrovaPreventivi_PB::Riga(const SchedaVista& s) const { return RigaPreventivo(s); }

QStringList TfrmTrovaPreventivi_PB::CampiCriteri() const
{
    QStringList c;
    // Field names are built afresh from kCampi on each call, in array order.
    for (const char* nome : kCampi)
        c << QString::fromLatin1(nome);
    return c;
}

void TfrmTrovaPreventivi_PB::Consegna(const SchedaVista& s, qint64 numero)
{
    // Only a window tagged "preventivi_pb", as cmdTrovaClick opens it, hands the quote to the
    // editor; with any other tag the choice is not delivered here.
    if (tag() == QLatin1String("preventivi_pb") && frmPreventiviBrevi)
        frmPreventiviBrevi->CaricaScheda(s, numero);
}
