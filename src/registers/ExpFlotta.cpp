/*
 * Sets up the fleet export window the same way as the customer one. The constructor gives
 * FinestraEsporta 25 columns and the help text, the vehicle layout and fleet file choose the
 * archive, and Celle builds one row of 25 texts per card in column order. It reads the same
 * archive as the vehicles-for-sale list.
 */
#include "registers/ExpFlotta.h"

#include "common/Elenco.h"
#include "common/Schede.h"

TfrmExpFlotta* frmExpFlotta = nullptr;

TfrmExpFlotta::TfrmExpFlotta(QWidget* owner)
    : FinestraEsporta(owner)
{
    // As in the customer export, only the caption is set when partiDifferite() is true, and the
    // column setup below is skipped on that path.
    setCaption(QStringLiteral(" Esporta archivio parco automezzi in Microsoft Excel"));
    if (partiDifferite())
        return;

    // Every column but the fiscal code and the phone is read-only in the grid.
    auto c = [](const char* testo, int lg, bool sola, int lf) {
        // One text is both the grid caption and the file header, whereas in the customer export
        // the two can differ.
        return ColonnaEsporta{QString::fromUtf8(testo), lg, sola, QString::fromUtf8(testo), lf, false};
    };
    // Grid and file widths match for every column except the registration-papers one, which is 250
    // in the grid and 300 in the file.
    ImpostaEsportazione(
        QStringLiteral("Flotta_Automezzi.xls"), QStringLiteral("Flotta Automezzi"),
        {c("Tipo veicolo", 250, true, 250),
         c("Marca e modello", 250, true, 250),
         c("Colore", 250, true, 250),
         c("Alimentazione", 250, true, 250),
         c("Targa", 250, true, 250),
         c("Impianti e accessori", 300, true, 300),
         c("Telaio", 250, true, 250),
         c("Data immatricolazione", 200, true, 200),
         c("Cilindrata", 200, true, 200),
         c("Cavalli fiscali / kW", 250, true, 250),
         c("Acquisto", 250, true, 250),
         c("Apparato Telepass", 250, true, 250),
         c("Numero posti", 150, true, 150),
         c("Tessera Viacard", 250, true, 250),
         c("Destinazione ed uso", 250, true, 250),
         c("Pneumatici", 250, true, 250),
         c("Compatibilità ambientale", 200, true, 200),
         c("Libretto circolazione e Certificato proprietà", 250, true, 300),
         c("Compagnia assicurazione", 250, true, 250),
         c("Incidenti subiti", 300, true, 300),
         c("Stato veicolo", 250, true, 250),
         c("Proprietario o responsabile", 250, true, 250),
         c("Codice fiscale", 200, false, 200),
         c("Telefono preferenziale", 250, false, 250),
         c("Note", 350, true, 350)},
        QStringLiteral("Esportazione archivio parco automezzi in Microsoft Excel."),
        {QStringLiteral("Il pulsante \"Esporta archivio\" permette di esportare tutte le schede del "
                        "parco automezzi in un foglio di lavoro che può essere aperto con qualsiasi "
                        "programma in grado di leggere i file in formato XLS, come ad esempio Open "
                        "Office, Libre Office o Microsoft Office."),
         QStringLiteral("Dopo l'apertura della finestra con la griglia dei dati, è sufficiente fare clic "
                        "sull'icona di Excel per creare immediatamente il file XLS; rispondendo sì alla "
                        "domanda successiva, il file viene aperto."),
         QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli "
                        "un nome qualsiasi.")});
}

const Tracciato& TfrmExpFlotta::Layout() const { return TSchedaAutomezzo::Layout(); }

QString TfrmExpFlotta::FileArchivio() const { return QString::fromLatin1(FileFlotta); }

QStringList TfrmExpFlotta::Celle(const SchedaVista& s) const
{
    // Looks up a field of the card by its layout name, converted from Latin-1.
    auto f = [&](const char* nome) { return s.testo(QString::fromLatin1(nome)); };
    // Two cells each combine two fields, Marca with Modello through Unisci and the purchase date
    // with its price, so 27 fields fill the 25 cells.
    return {f("Veicolo"), Unisci(f("Marca"), f("Modello")), f("Colore"), f("Alimentazione"),
            f("Targa"), f("Impianti"), f("Telaio"), f("Immatricolazione"), f("Cilindrata"),
            f("Cavalli"),
            // The fixed texts stand even when both parts are empty.
            QStringLiteral("Data: ") + f("DataAcq") + QStringLiteral("  Prezzo: ") + f("PrezzoAcq"),
            f("Telepass"), f("Posti"), f("Viacard"), f("Uso"), f("Pneumatici"), f("Ambientale"),
            f("Officina"), f("Compagnia"), f("Incidenti"), f("Stato"), f("Conducente"),
            f("CodFisc"), f("Recapito"), f("Note")};
}
