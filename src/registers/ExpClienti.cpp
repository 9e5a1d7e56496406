/*
 * Sets up the customer export window. The constructor gives FinestraEsporta the output file name,
 * a title, 25 column definitions and the help text, while Layout and FileArchivio say which
 * archive to read and with which record layout. Celle then turns each card into 25 texts in the
 * same order as the constructor's columns, so the two lists must change together.
 */
#include "registers/ExpClienti.h"

#include "common/Elenco.h"
#include "common/Schede.h"

// Starts null, and nothing in this file assigns it.
TfrmExpClienti* frmExpClienti = nullptr;

TfrmExpClienti::TfrmExpClienti(QWidget* owner)
    : FinestraEsporta(owner)
{
    // The caption is set before the deferred-parts check, so it is set on both paths. The export
    // setup below runs only when partiDifferite() is false.
    setCaption(QStringLiteral(" Esporta archivio clienti in Microsoft Excel"));
    if (partiDifferite())
        return;

    // Each column carries a grid caption, a grid width, a read-only flag, a file header and a file
    // width; the sixth member is false for every column.
    auto c = [](const char* griglia, int lg, bool sola, const char* file, int lf) {
        return ColonnaEsporta{QString::fromUtf8(griglia), lg, sola, QString::fromUtf8(file), lf, false};
    };
    // Grid and file values can differ within a column. Sesso is 100 wide in the grid and 150 in
    // the file, and the registration column is headed "Data immatricolazione" in the grid but
    // "Anno immatricolazione" in the file.
    ImpostaEsportazione(
        QStringLiteral("Clienti.xls"), QStringLiteral("Riepilogo Clienti"),
        {c("Cognome e nome cliente", 250, true, "Cognome e nome cliente", 250),
         c("Denominazione Ditta", 250, true, "Denominazione Ditta", 250),
         c("Sesso", 100, true, "Sesso", 150),
         c("Telefono preferenziale", 200, true, "Telefono preferenziale", 250),
         c("Indirizzo di residenza", 250, true, "Indirizzo di residenza", 300),
         c("Comune di residenza", 250, false, "Comune di residenza", 250),
         c("CAP", 100, true, "CAP", 180),
         c("Tel. casa", 200, true, "Tel. casa", 250),
         c("Tel. ufficio", 200, true, "Tel. ufficio", 250),
         c("Tel. cellulare", 200, true, "Tel. cellulare", 250),
         c("Indirizzo PEC", 250, true, "Indirizzo PEC", 250),
         c("E-mail", 250, true, "E-mail", 250),
         c("Codice fiscale", 150, true, "Codice fiscale", 250),
         c("Partita IVA", 150, false, "Partita IVA", 250),
         c("Carta di credito n.", 250, true, "Carta di credito n.", 300),
         c("IBAN", 250, false, "IBAN", 300),
         c("Tipo veicolo", 250, false, "Tipo veicolo", 250),
         c("Marca e modello", 250, false, "Marca e modello", 250),
         c("Telaio", 250, true, "Telaio", 250),
         c("Data immatricolazione", 200, false, "Anno immatricolazione", 200),
         c("Alimentazione", 250, true, "Alimentazione", 250),
         c("Targa", 150, true, "Targa", 200),
         c("Questioni in sospeso", 300, false, "Questioni in sospeso", 300),
         c("Note", 350, false, "Note", 300),
         c("Codice Destinatario", 160, false, "Codice Destinatario", 200)},
        QStringLiteral("Esportazione archivio clienti in Microsoft Excel."),
        {QStringLiteral("Il pulsante \"Esporta archivio\" permette di esportare i dati anagrafici di tutti "
                        "i clienti in un foglio di lavoro che può essere aperto con qualsiasi programma "
                        "in grado di leggere i file in formato XLS, come ad esempio Open Office, "
                        "Libre Office o Microsoft Office."),
         QStringLiteral("Dopo l'apertura della finestra con la griglia dei dati, è sufficiente fare clic "
                        "sull'icona di Excel per creare immediatamente il file XLS; rispondendo sì alla "
                        "domanda successiva, il file viene aperto."),
         QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso assegnandogli "
                        "un nome qualsiasi.")});
}

const Tracciato& TfrmExpClienti::Layout() const { return TSchedaCliente::Layout(); }

QString TfrmExpClienti::FileArchivio() const { return QString::fromLatin1(FileClienti); }

QStringList TfrmExpClienti::Celle(const SchedaVista& s) const
{
    // Looks up a field of the card by its layout name, converted from Latin-1.
    auto f = [&](const char* nome) { return s.testo(QString::fromLatin1(nome)); };
    // Two cells each join two fields through Unisci, surname with name and town with province, so
    // 27 fields fill the 25 cells.
    return {Unisci(f("Cognome"), f("Nome")), f("Ditta"), f("Sesso"), f("Recapito"), f("IndirizzoRes"),
            Unisci(f("ComuneRes"), f("ProvRes")), f("CapRes"), f("TelCasa"), f("TelUff"), f("TelCel"),
            f("Pec"), f("Email"), f("CodFisc"), f("PartitaIva"), f("Carta"), f("Iban"), f("Veicolo"),
            f("Marca"), f("Colore"), f("Immatricolazione"), f("Alimentazione"), f("Targa"),
            f("Questioni"), f("Note"), f("CodiceDest")};
}
