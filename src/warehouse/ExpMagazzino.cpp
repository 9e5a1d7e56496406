/*
 * Sets up the spreadsheet export of the warehouse archive from one table, kColonne, which drives
 * both the column set-up and the cell values. The constructor turns each table entry into a
 * ColonnaEsporta. It passes that list, together with the file name, sheet title and help
 * paragraphs, to ImpostaEsportazione of the FinestraEsporta base. The three overrides name the
 * record layout and the archive file, and in Celle they build the row of cells for one record,
 * read by field name in the same table order.
 */
#include "warehouse/ExpMagazzino.h"

#include "common/Schede.h"

TfrmExpMagazzino* frmExpMagazzino = nullptr;

namespace {

// One exported column. campo is the record field name that Celle reads. griglia and file are the
// two captions passed to ColonnaEsporta, and in this table they differ only for Documento.
// larghezza and solaLettura are passed on unchanged.
struct Colonna {
    const char* campo;
    const char* griglia;
    int larghezza;
    bool solaLettura;
    const char* file;
    bool numero = false; // amounts and quantities stay numbers in the spreadsheet
};

// Grid order = file order; it does not follow the record order.
const Colonna kColonne[] = {
    {"Codice", "Codice articolo", 250, true, "Codice articolo"},
    {"Tipologia", "Tipologia", 250, true, "Tipologia"},
    {"Marca", "Marca", 250, true, "Marca"},
    {"Modello", "Modello", 250, true, "Modello"},
    {"Descrizione", "Descrizione", 400, true, "Descrizione"},
    {"Accessori", "Accessori", 400, false, "Accessori"},
    {"Fornitore", "Fornitore", 250, true, "Fornitore"},
    {"Recapiti", "Recapito preferenziale", 250, true, "Recapito preferenziale"},
    {"Data", "Data acquisto", 200, true, "Data acquisto"},
    {"Documento", "Estremi documento di acquisto", 350, true, "Estremi documento acquisto"},
    {"Ordine", "Modalità ordine merce", 350, true, "Modalità ordine merce"},
    {"Giacenza", "Giacenza", 200, true, "Giacenza", true},
    {"Costo", "Costo", 200, true, "Costo", true},
    {"Valore", "Valore", 200, true, "Valore", true},
    {"Prezzo", "Prezzo senza IVA", 200, true, "Prezzo senza IVA", true},
    {"PercIva", "Perc. IVA", 150, true, "Perc. IVA", true},
    {"Prezzo_con_Iva", "Prezzo con IVA", 200, true, "Prezzo con IVA", true},
    {"Collocazione", "Collocazione in magazzino", 350, true, "Collocazione in magazzino"},
    {"Consumo", "Consumo pneumatici", 200, false, "Consumo pneumatici"},
    {"Aderenza", "Aderenza pneumatici", 200, false, "Aderenza pneumatici"},
    {"Rumore", "Rumorosità pneumatici", 200, false, "Rumorosità pneumatici"},
    {"Onde", "Onde nere pneumatici", 200, false, "Onde nere pneumatici"},
    {"Note", "Note", 400, true, "Note"},
};

} // namespace

TfrmExpMagazzino::TfrmExpMagazzino(QWidget* owner)
    : FinestraEsporta(owner)
{
    setCaption(QStringLiteral(" Esporta magazzino autoricambi in Microsoft Excel"));
    // When partiDifferite() is true, the constructor stops after the caption and sets up no
    // columns.
    if (partiDifferite())
        return;

    std::vector<ColonnaEsporta> colonne;
    // Each of the 23 entries becomes one ColonnaEsporta in table order. larghezza fills two slots
    // and numero goes last, so only the six entries from Giacenza to Prezzo_con_Iva carry true.
    for (const Colonna& c : kColonne)
        colonne.push_back({QString::fromUtf8(c.griglia), c.larghezza, c.solaLettura,
                           QString::fromUtf8(c.file), c.larghezza, false, c.numero});
    ImpostaEsportazione(
        QStringLiteral("Magazzino.xls"), QStringLiteral("Magazzino Autoricambi"), std::move(colonne),
        QStringLiteral("Esportazione archivio magazzino in Microsoft Excel."),
        {QStringLiteral("Il pulsante Esporta archivio esporta tutte le schede del magazzino in un "
                        "foglio di calcolo che può essere aperto da qualsiasi programma in grado di "
                        "leggere il formato XLS (ad esempio Open Office, Libre Office o Microsoft "
                        "Office)."),
         QStringLiteral("Dopo l'apertura della finestra con la griglia dei dati, un clic sull'icona di "
                        "Excel crea subito il file XLS; rispondendo sì alla domanda che segue, il file "
                        "viene aperto."),
         QStringLiteral("A questo punto è sufficiente salvare il file sul proprio disco fisso "
                        "assegnandogli un nome qualsiasi.")});
}

// The same article layout that TfrmMagazzino binds its card fields to through ElencoCampi.
const Tracciato& TfrmExpMagazzino::Layout() const { return TSchedaArticolo::Layout(); }

QString TfrmExpMagazzino::FileArchivio() const { return QLatin1String(FileMagazzino); }

// Walks kColonne in the same order used for the columns, so cell i always falls under column i.
// With the table as it stands, the third cell is the record's Marca text and the last is its Note.
// Reordering the table therefore moves headers and cells together.
QStringList TfrmExpMagazzino::Celle(const SchedaVista& s) const
{
    QStringList out;
    for (const Colonna& c : kColonne)
        out << s.testo(QLatin1String(c.campo));
    return out;
}
