/*
 * The article search window: FinestraElenco in search mode over the warehouse file. The ten
 * criterion editors are added in the same order as the field names in CampiCriteri, and
 * btnCercaClick pairs them by position.
 */
#include "views/CercaArticoli.h"

#include "common/Schede.h"

CercaArticoli::CercaArticoli(QWidget* owner)
    : FinestraElenco(Tipo::Ricerca, owner)
{
    // With deferred parts no criteria are added, and FormShow then has no editor to focus.
    if (partiDifferite())
        return;
    // The order matters, because the i-th editor filters the i-th name of CampiCriteri. Of these
    // ten, the first eight sit in two columns, and Collocazione and Note take the full width.
    txtCodice = AggiungiCriterio(QStringLiteral("Codice articolo:"));
    txtTipologia = AggiungiCriterio(QStringLiteral("Tipologia:"));
    txtMarca = AggiungiCriterio(QStringLiteral("Marca:"));
    txtModello = AggiungiCriterio(QStringLiteral("Modello:"));
    txtDescrizione = AggiungiCriterio(QStringLiteral("Descrizione:"));
    txtAccessori = AggiungiCriterio(QStringLiteral("Accessori:"));
    txtFornitore = AggiungiCriterio(QStringLiteral("Fornitore:"));
    txtDocumento = AggiungiCriterio(QStringLiteral("Estremi documento di acquisto:"));
    txtCollocazione = AggiungiCriterio(QStringLiteral("Collocazione in magazzino:"));
    txtNote = AggiungiCriterio(QStringLiteral("Note:"));
    setTitoloStampa(QStringLiteral("Riepilogo articoli in magazzino"));
    setPrefissoConta(QStringLiteral("Il presente elenco contiene "));
}

const Tracciato& CercaArticoli::Layout() const { return TSchedaArticolo::Layout(); }

QString CercaArticoli::FileArchivio() const { return QLatin1String(FileMagazzino); }

// Tested in place on the stored bytes, before a record's line is built.
QStringList CercaArticoli::CampiCriteri() const
{
    return {QStringLiteral("Codice"), QStringLiteral("Tipologia"), QStringLiteral("Marca"),
            QStringLiteral("Modello"), QStringLiteral("Descrizione"), QStringLiteral("Accessori"),
            QStringLiteral("Fornitore"), QStringLiteral("Documento"),
            QStringLiteral("Collocazione"), QStringLiteral("Note")};
}
