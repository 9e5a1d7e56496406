/*
 * Defines the field layout of each of the five record kinds as a static Tracciato, built on the
 * first call of its Layout and returned by reference for the rest of the run. Each entry gives a
 * name and one to three more values. The line fields of the job and quote layouts share a third
 * value across their block, and the yes/no fields carry the Flag type. The six attachment entries
 * are written once and copied into four layouts, and FileLavori builds a .lav file name from a
 * number.
 */
#include "common/Schede.h"

namespace {
// Every Flag entry has 2 as its second value. The Es line fields also take their block's third
// value, while the single Flag fields have 0.
constexpr TipoCampo F = TipoCampo::Flag;

// All six are appended in this order by the client, vehicle, part and job layouts, so a change
// here reaches all four. The quote layout has none.
const DefinizioneCampo kAllegati[] = {
    {"File01", CapacitaNomeAllegato}, {"File02", CapacitaNomeAllegato}, {"File03", CapacitaNomeAllegato},
    {"Desc01", 250}, {"Desc02", 250}, {"Desc03", 250}};
} // namespace

const Tracciato& TSchedaCliente::Layout()
{
    // A function-local static is initialised once, and the language makes that first
    // initialisation thread-safe, so every caller gets the same object.
    static const Tracciato t{
        {"Cognome", 50}, {"Nome", 50}, {"Ditta", 50}, {"Sesso", 1}, {"Recapito", 50},
        {"IndirizzoRes", 50}, {"ProvRes", 2}, {"ComuneRes", 50}, {"CapRes", 5},
        {"DataNasc", 30}, {"ComuneNasc", 50}, {"ProvNasc", 2}, {"TelCasa", 30},
        {"TelUff", 30}, {"TelCel", 30}, {"Pec", 60}, {"Email", 50}, {"CodFisc", 16},
        {"Carta", 30}, {"ScadeCarta", 30}, {"PartitaIva", 11}, {"Iban", 27},
        {"Veicolo", 50}, {"Marca", 50}, {"Colore", 50}, {"Immatricolazione", 30},
        {"Alimentazione", 50}, {"Targa", 30}, {"Questioni", 250}, {"Note", 250},
        {"CodiceDest", 7}, {"Ricontatta", 2, 0, F},
        kAllegati[0], kAllegati[1], kAllegati[2], kAllegati[3], kAllegati[4], kAllegati[5]};
    return t;
}

const Tracciato& TSchedaAutomezzo::Layout()
{
    static const Tracciato t{
        {"Veicolo", 50}, {"Marca", 50}, {"Modello", 50}, {"Colore", 50},
        {"Alimentazione", 50}, {"Targa", 30}, {"Impianti", 250}, {"Telaio", 50},
        {"Immatricolazione", 30}, {"Cilindrata", 30}, {"Cavalli", 30}, {"DataAcq", 30},
        {"PrezzoAcq", 30}, {"Telepass", 50}, {"Posti", 30}, {"Peso", 30}, {"Viacard", 50},
        {"Litro", 30}, {"Uso", 50}, {"Pneumatici", 120}, {"Assi", 30}, {"Ambientale", 30},
        {"Officina", 250}, {"Compagnia", 50}, {"Incidenti", 250}, {"Stato", 30},
        {"Conducente", 50}, {"CodFisc", 16}, {"Recapito", 50}, {"Disponibile", 2, 0, F},
        {"Note", 250},
        kAllegati[0], kAllegati[1], kAllegati[2], kAllegati[3], kAllegati[4], kAllegati[5]};
    return t;
}

const Tracciato& TSchedaArticolo::Layout()
{
    // Cartella and CartellaDesc follow the attachments, so in this layout the attachments are not
    // the last entries.
    static const Tracciato t{
        {"Codice", 30}, {"Tipologia", 250}, {"Marca", 250}, {"Modello", 250},
        {"Accessori", 250}, {"Descrizione", 250}, {"Fornitore", 250}, {"Recapiti", 50},
        {"Data", 50}, {"Costo", 15}, {"Valore", 15}, {"Documento", 250}, {"Ordine", 250},
        {"Prezzo", 15}, {"PercIva", 5}, {"Prezzo_con_Iva", 15}, {"Collocazione", 250},
        {"Giacenza", 15}, {"Sottoscorta", 15}, {"Consumo", 12}, {"Aderenza", 12},
        {"Rumore", 12}, {"Onde", 12}, {"Note", 250},
        kAllegati[0], kAllegati[1], kAllegati[2], kAllegati[3], kAllegati[4], kAllegati[5],
        {"Cartella", 250}, {"CartellaDesc", 250}};
    return t;
}

const Tracciato& TSchedaLavoro::Layout()
{
    // The six entries from Quant to Es all take 20 as their third value, unlike the single fields
    // before them.
    static const Tracciato t{
        {"NumScheda", 30}, {"Data", 20}, {"Pagamento", 50}, {"Veicolo", 50}, {"Marca", 50},
        {"Colore", 50}, {"Immatricolazione", 30}, {"Alimentazione", 50}, {"Targa", 30},
        {"Carburante", 50}, {"Km", 30}, {"Tagliando", 30}, {"Olio", 120}, {"Cliente", 50},
        {"CodFisc", 16}, {"Recapito", 50}, {"IndirizzoRes", 120}, {"DataAccetta", 20},
        {"OraAccetta", 5}, {"Luogo", 50}, {"Meccanico", 50}, {"Anomalie", 250},
        {"Controlli", 250}, {"Lavori", 250}, {"Ricambi", 250}, {"Raccomandazioni", 250},
        {"Stato", 50}, {"Annotazioni", 250}, {"Fattura", 50}, {"TotFattura", 10},
        {"DataRiconsegna", 20}, {"OraRiconsegna", 5}, {"Garanzia", 2, 0, F},
        {"Riconsegnato", 2, 0, F},
        {"Quant", 6, 20}, {"Codice", 20, 20}, {"Descrizione", 55, 20}, {"Prezzo", 10, 20},
        {"PercSconto", 6, 20}, {"Es", 2, 20, F},
        kAllegati[0], kAllegati[1], kAllegati[2], kAllegati[3], kAllegati[4], kAllegati[5]};
    return t;
}

const Tracciato& TSchedaPreventivo::Layout()
{
    // The seven entries from Quant to Es take 30 as their third value. This layout has no
    // attachment entries and ends with the Saldata flag.
    static const Tracciato t{
        {"NumFatt", 30}, {"Data", 20}, {"Ditta", 50}, {"ViaDitta", 50}, {"CapDitta", 12},
        {"CittaDitta", 50}, {"ProvDitta", 2}, {"IvaDitta", 30}, {"CodFiscDitta", 30},
        {"Libero01", 50}, {"Libero02", 50}, {"Cliente", 50}, {"ViaCliente", 50},
        {"CapCliente", 12}, {"CittaCliente", 50}, {"ProvCliente", 2}, {"IvaCliente", 30},
        {"CodFiscCliente", 30}, {"Riferimenti", 50}, {"Pagamento", 50}, {"Banca", 50},
        {"Iban", 50}, {"Veicolo", 50}, {"Marca", 50}, {"Colore", 50},
        {"Immatricolazione", 30}, {"Alimentazione", 50}, {"Targa", 30},
        {"Quant", 6, 30}, {"Codice", 20, 30}, {"Desc", 55, 30}, {"Prezzo", 10, 30},
        {"PercSconto", 6, 30}, {"Importo", 10, 30}, {"Es", 2, 30, F},
        {"TotImponibile", 10}, {"PercIva", 10}, {"TotImposta", 10}, {"TotIva", 10},
        {"TotEsente", 10}, {"TotFattura", 10}, {"Note", 250}, {"Saldata", 2, 0, F}};
    return t;
}

// The number is padded with zeros to at least four digits but never cut: 7 gives "0007.lav", and
// 12345 gives "12345.lav".
QString FileLavori(int anno) { return QStringLiteral("%1.lav").arg(anno, 4, 10, QLatin1Char('0')); }
