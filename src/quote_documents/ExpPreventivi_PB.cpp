/*
 * An export window set up for the quote archive. The constructor gives FinestraEsporta the output
 * file name, sheet title, 25 column descriptions and help texts. The three overrides give the
 * record layout to read, the archive file and how each record becomes a row. Celle yields one cell
 * per kCampi entry, in the order of that array. That order must match the column list given to
 * ImpostaEsportazione one to one; both hold 25 entries.
 */
#include "quote_documents/ExpPreventivi_PB.h"

#include "common/Schede.h"

TfrmExpPreventivi_PB* frmExpPreventivi_PB = nullptr;

namespace {
// The record field of each column, in column order.
const char* const kCampi[] = {"NumFatt",       "Data",          "Ditta",          "CittaDitta",  "IvaDitta",
                              "CodFiscDitta",  "Cliente",       "ViaCliente",     "CapCliente",  "CittaCliente",
                              "ProvCliente",   "IvaCliente",    "CodFiscCliente", "Riferimenti", "Pagamento",
                              "Banca",         "Iban",          "TotImponibile",  "PercIva",     "TotImposta",
                              "TotIva",        "TotEsente",     "TotFattura",     "Note",        "Saldata"};
} // namespace

TfrmExpPreventivi_PB::TfrmExpPreventivi_PB(QWidget* owner)
    : FinestraEsporta(owner)
{
    setCaption(QStringLiteral(" Esporta archivio preventivi in Microsoft Excel"));
    // When partiDifferite() is true, the window keeps its caption but no export is configured.
    if (partiDifferite())
        return;

    // Grid header and width, read-only, file header and width; then the amounts, right-
    // aligned numbers in the file.
    auto c = [](const char* griglia, int lg, bool sola, const char* file, int lf) {
        // For text columns the grid and file headers and widths may differ. For example, CAP is
        // 100 wide in the grid and 70 in the file, and the client-name header is shorter in the
        // file.
        return ColonnaEsporta{QString::fromUtf8(griglia), lg, sola, QString::fromUtf8(file), lf, false};
    };
    auto importo = [](const char* testo, int lg, bool sola) {
        // Amount columns use one caption and width for both grid and file. For example, "% IVA" is
        // 100 wide in both.
        const QString t = QString::fromUtf8(testo);
        return ColonnaEsporta{t, lg, sola, t, lg, true, true};
    };
    // The n-th column here labels the cell that Celle reads from kCampi[n].
    ImpostaEsportazione(
        QStringLiteral("Preventivi_30_Voci.xls"), QStringLiteral("Riepilogo preventivi"),
        {c("Preventivo n.", 160, true, "Preventivo n.", 160),
         c("Data emissione", 120, true, "Data emissione", 120),
         c("Ditta emittente", 250, true, "Ditta emittente", 250),
         c("Città", 250, true, "Città", 250),
         c("Partita IVA", 150, true, "Partita IVA", 150),
         c("Codice fiscale", 150, true, "Codice fiscale", 150),
         c("Cognome e nome o ragione sociale Cliente", 250, true, "Cognome e nome Cliente", 250),
         c("Via e numero civico", 250, true, "Via e numero civico", 250),
         c("CAP", 100, true, "CAP", 70),
         c("Città", 250, true, "Città", 250),
         c("Prov.", 50, true, "Prov.", 50),
         c("Partita IVA Cliente", 150, true, "Partita IVA Cliente", 150),
         c("Codice fiscale Cliente", 150, true, "Codice fiscale Cliente", 150),
         c("Riferimenti", 250, true, "Riferimenti", 250),
         c("Pagamento", 250, true, "Pagamento", 250),
         c("Banca d'appoggio", 250, true, "Banca d'appoggio", 250),
         c("IBAN", 250, true, "IBAN", 250),
         importo("Totale imponibile", 150, true),
         importo("% IVA", 100, true),
         importo("Totale imposta", 150, false),
         importo("Totale IVA inclusa", 150, false),
         importo("Totale esente", 150, false),
         importo("TOTALE PREVENTIVO", 150, false),
         c("Note", 350, false, "Note", 350),
         c("In sospeso", 100, false, "In sospeso", 100)},
        QStringLiteral("Esportazione archivio preventivi in Microsoft Excel."),
        {QStringLiteral("Il pulsante Esporta archivio consente di esportare tutti i preventivi in "
                        "archivio in un foglio di lavoro in formato XLS, che potrà essere aperto con "
                        "qualsiasi programma in grado di leggere i file di questo tipo (ad esempio, con "
                        "Open Office, Libre Office o Microsoft Office)."),
         QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
                        "sull'icona di Excel. Questa operazione crea in tempo reale il file XLS, che potrà "
                        "essere aperto immediatamente rispondendo affermativamente al messaggio di domanda "
                        "che appare."),
         QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso "
                        "assegnandogli un nome qualsiasi.")});
}

// Records are read with the same layout TSchedaPreventivo uses.
const Tracciato& TfrmExpPreventivi_PB::Layout() const { return TSchedaPreventivo::Layout(); }

QString TfrmExpPreventivi_PB::FileArchivio() const { return QString::fromLatin1(FilePreventivi); }

QStringList TfrmExpPreventivi_PB::Celle(const SchedaVista& s) const
{
    QStringList c;
    // Each row always has exactly one cell per kCampi name. Amounts are passed as the record's
    // stored text.
    for (const char* nome : kCampi)
        c << s.testo(QString::fromLatin1(nome));
    return c;
}
