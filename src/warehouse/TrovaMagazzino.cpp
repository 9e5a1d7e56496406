#include "warehouse/TrovaMagazzino.h"

#include "common/Schede.h"
#include "warehouse/Articolo.h"
#include "warehouse/Magazzino.h"

TfrmTrovaMagazzino* frmTrovaMagazzino = nullptr;

TfrmTrovaMagazzino::TfrmTrovaMagazzino(QWidget* owner)
    : FinestraElenco(Tipo::Ricerca, owner)
{
    setCaption(QStringLiteral(" Trova articoli in magazzino"));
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

const Tracciato& TfrmTrovaMagazzino::Layout() const { return TSchedaArticolo::Layout(); }

QString TfrmTrovaMagazzino::FileArchivio() const { return QLatin1String(FileMagazzino); }

QString TfrmTrovaMagazzino::Riga(const SchedaVista& s) const { return RigaArticolo(s); }

QStringList TfrmTrovaMagazzino::CampiCriteri() const
{
    return {QStringLiteral("Codice"), QStringLiteral("Tipologia"), QStringLiteral("Marca"),
            QStringLiteral("Modello"), QStringLiteral("Descrizione"), QStringLiteral("Accessori"),
            QStringLiteral("Fornitore"), QStringLiteral("Documento"),
            QStringLiteral("Collocazione"), QStringLiteral("Note")};
}

void TfrmTrovaMagazzino::Consegna(const SchedaVista& s, qint64 numero)
{
    if (tag() == QLatin1String("magazzino"))
        CaricaArticoloInEditore(s, numero);
}

void CaricaArticoloInEditore(const SchedaVista& s, qint64 numero)
{
    if (!frmMagazzino)
        return;
    frmMagazzino->Carica(s);
    frmMagazzino->ImpostaPosizione(QString::number(numero));
}
