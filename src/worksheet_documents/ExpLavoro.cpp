/*
 * Sets up the export of the open year's work sheets. The constructor passes the file name, sheet
 * title, columns and help text to ImpostaEsportazione. Celle turns each sheet into one row. Its 25
 * cells follow the 25 columns given here one for one, so a column added, removed or moved needs
 * the same change in both lists to keep each cell under its header. The archive path comes from
 * the editor at each call, and the layout is the work-sheet layout.
 */
#include "worksheet_documents/ExpLavoro.h"

#include "common/Schede.h"
#include "worksheet_documents/EditoreLavoro.h"

TfrmExpLavoro* frmExpLavoro = nullptr;

TfrmExpLavoro::TfrmExpLavoro(QWidget* owner)
    : FinestraEsporta(owner)
{
    setCaption(QStringLiteral(" Esporta archivio Schede di Lavoro in Microsoft Excel"));
    // With deferred parts only the caption is set; the columns and help are left unset.
    if (partiDifferite())
        return;

    // Grid header and width, read-only, file header and width.
    auto c = [](const char* griglia, int lg, bool sola, const char* file, int lf) {
        // Names are taken as UTF-8 because several contain accented letters. The sixth member is
        // false for every column built here.
        return ColonnaEsporta{QString::fromUtf8(griglia), lg, sola, QString::fromUtf8(file), lf, false};
    };
    // Grid and file widths mostly match, but some differ, such as the tax code column (200 in the
    // grid, 250 in the file). The first nineteen columns are read-only and the last six are not.
    ImpostaEsportazione(
        QStringLiteral("Schede_di_Lavoro.xls"), QStringLiteral("Riepilogo Schede di Lavoro"),
        {c("Scheda di Lavoro n.", 160, true, "Scheda n.", 160),
         c("Data emissione", 120, true, "Data emissione", 120),
         c("Modalità di pagamento", 250, true, "Modalità di pagamento", 250),
         c("Marca e modello veicolo", 250, true, "Marca e modello veicolo", 250),
         c("Targa", 200, true, "Targa", 200),
         c("Livello carburante", 200, true, "Livello carburante", 200),
         c("Km percorsi", 200, true, "Km percorsi", 200),
         c("Scadenza tagliando", 200, true, "Scadenza tagliando", 200),
         c("Livelli olio", 250, true, "Livelli olio", 250),
         c("Cognome e nome Cliente", 250, true, "Cognome e nome Cliente", 250),
         c("Codice fiscale", 200, true, "Codice fiscale", 250),
         c("Telefono preferenziale", 250, true, "Telefono preferenziale", 250),
         c("Indirizzo e città", 300, true, "Indirizzo e città", 300),
         c("Data accettazione veicolo", 200, true, "Data accettazione veicolo", 250),
         c("Luogo intervento", 250, true, "Luogo intervento", 250),
         c("Meccanico esecutore", 250, true, "Meccanico esecutore", 250),
         c("Anomalie segnalate dal Cliente", 350, true, "Anomalie segnalate dal Cliente", 400),
         c("Controlli effettuati", 350, true, "Controlli effettuati", 400),
         c("Lavori eseguiti", 350, true, "Lavori eseguiti", 400),
         c("Ricambi e materiali utilizzati", 350, false, "Ricambi e materiali utilizzati", 400),
         c("Raccomandazioni per il Cliente", 350, false, "Raccomandazioni per il Cliente", 400),
         c("Stato dei lavori", 250, false, "Stato dei lavori", 250),
         c("Annotazioni", 350, false, "Annotazioni", 400),
         c("Estremi ricevuta o fattura", 250, false, "Estremi ricevuta o fattura", 250),
         c("Data riconsegna veicolo", 200, false, "Data riconsegna veicolo", 250)},
        QStringLiteral("Esportazione archivio Schede di Lavoro in Microsoft Excel."),
        {QStringLiteral("Il pulsante Esporta archivio consente di esportare tutte le Schede di Lavoro "
                        "emesse in un anno solare in un foglio di lavoro di Microsoft Excel, che potrà "
                        "essere aperto con qualsiasi software in grado di gestire i file in formato XLS "
                        "(ad esempio, con Open Office, Libre Office o Microsoft Office)."),
         QStringLiteral("Dopo aver aperto la finestra contenente la griglia dei dati, bisogna fare clic "
                        "sull'icona di Excel. Questa operazione crea in tempo reale un file in formato "
                        "XLS contenente le schede in archivio, che potrà essere aperto immediatamente "
                        "rispondendo affermativamente al messaggio di domanda che appare."),
         QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso "
                        "assegnandogli un nome qualsiasi.")});
}

const Tracciato& TfrmExpLavoro::Layout() const { return TSchedaLavoro::Layout(); }

QString TfrmExpLavoro::PercorsoArchivio() const { return PercorsoAnnoLavoro(); }

// Reads each field by its stored name, in the column order above.
QStringList TfrmExpLavoro::Celle(const SchedaVista& s) const
{
    // Fields are looked up by name on each call, so a name missing from the layout gives whatever
    // testo returns for it.
    auto f = [&](const char* nome) { return s.testo(QString::fromLatin1(nome)); };
    // The receipt column joins Fattura and TotFattura around " € ", so a sheet with both empty
    // still shows " € " in the grid.
    return {f("NumScheda"), f("Data"), f("Pagamento"), f("Marca"), f("Targa"), f("Carburante"),
            f("Km"), f("Tagliando"), f("Olio"), f("Cliente"), f("CodFisc"), f("Recapito"),
            f("IndirizzoRes"), f("DataAccetta"), f("Luogo"), f("Meccanico"), f("Anomalie"),
            f("Controlli"), f("Lavori"), f("Ricambi"), f("Raccomandazioni"), f("Stato"),
            f("Annotazioni"),
            // The joined text keeps its blanks in the grid; the export trims the cell.
            f("Fattura") + QStringLiteral(" € ") + f("TotFattura"), f("DataRiconsegna")};
}
