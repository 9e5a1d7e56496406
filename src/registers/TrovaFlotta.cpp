/*
 * Searches the vehicle archive through ten criterion boxes and lists each matching card with
 * RigaAutomezzo. Consegna routes a chosen card by tag(): "flotta" loads the whole card and its
 * number into the vehicle editor, "clienti" copies the vehicle's identification into the customer
 * card, and any other tag does nothing. Each route checks its global form pointer first.
 */
#include "registers/TrovaFlotta.h"

#include "common/Elenco.h"
#include "common/Schede.h"
#include "registers/Clienti.h"
#include "registers/Flotta.h"

TfrmTrovaFlotta* frmTrovaFlotta = nullptr;

// Builds columns of 30 for make and model joined by Unisci, 12 for the plate, 25 for the driver
// and 15 for the phone, separated by literal labels. The notes form the unsized last column.
QString RigaAutomezzo(const SchedaVista& s)
{
    auto f = [&](const char* nome) { return s.testo(QString::fromLatin1(nome)); };
    return RigaElenco({Colonna(Unisci(f("Marca"), f("Modello")), 30),
                       Letterale(QStringLiteral("  Targa: ")),
                       Colonna(f("Targa"), 12),
                       Letterale(QStringLiteral("  ")),
                       Colonna(f("Conducente"), 25),
                       Letterale(QStringLiteral("  Tel. ")),
                       Colonna(f("Recapito"), 15),
                       Letterale(QStringLiteral("  ")),
                       UltimaColonna(f("Note"))});
}

TfrmTrovaFlotta::TfrmTrovaFlotta(QWidget* owner)
    : FinestraElenco(Tipo::Ricerca, owner)
{
    setCaption(QStringLiteral(" Trova automezzi in archivio"));
    if (partiDifferite())
        return;

    setTitoloStampa(QStringLiteral("Riepilogo parco automezzi"));
    txtVeicolo = AggiungiCriterio(QStringLiteral("Tipo veicolo:"));
    txtAlimentazione = AggiungiCriterio(QStringLiteral("Alimentazione:"));
    txtMarca = AggiungiCriterio(QStringLiteral("Marca:"));
    txtModello = AggiungiCriterio(QStringLiteral("Modello:"));
    txtTarga = AggiungiCriterio(QStringLiteral("Targa:"));
    txtTelaio = AggiungiCriterio(QStringLiteral("Telaio:"));
    // The box labelled as the owner searches the card's "Conducente" field.
    txtConducente = AggiungiCriterio(QStringLiteral("Proprietario:"));
    txtCodFisc = AggiungiCriterio(QStringLiteral("Codice fiscale:"));
    txtIncidenti = AggiungiCriterio(QStringLiteral("Incidenti subiti:"));
    txtNote = AggiungiCriterio(QStringLiteral("Note:"));
}

const Tracciato& TfrmTrovaFlotta::Layout() const { return TSchedaAutomezzo::Layout(); }

QString TfrmTrovaFlotta::FileArchivio() const { return QString::fromLatin1(FileFlotta); }

QString TfrmTrovaFlotta::Riga(const SchedaVista& s) const { return RigaAutomezzo(s); }

// Same order as the boxes added in the constructor, so "Conducente" sits seventh, beside
// txtConducente.
QStringList TfrmTrovaFlotta::CampiCriteri() const
{
    return {QStringLiteral("Veicolo"), QStringLiteral("Alimentazione"), QStringLiteral("Marca"),
            QStringLiteral("Modello"), QStringLiteral("Targa"), QStringLiteral("Telaio"),
            QStringLiteral("Conducente"), QStringLiteral("CodFisc"), QStringLiteral("Incidenti"),
            QStringLiteral("Note")};
}

void TfrmTrovaFlotta::Consegna(const SchedaVista& s, qint64 numero)
{
    const QString t = tag();
    if (t == QLatin1String("flotta"))
        ConsegnaFlotta(s, numero);
    else if (t == QLatin1String("clienti"))
        ConsegnaClienti(s);
}

// Passes the record number along with the card, as the customer search does for its own editor.
void TfrmTrovaFlotta::ConsegnaFlotta(const SchedaVista& s, qint64 numero)
{
    if (frmFlotta)
        frmFlotta->CaricaScheda(s, numero);
}

void TfrmTrovaFlotta::ConsegnaClienti(const SchedaVista& s)
{
    if (!frmClienti)
        return;
    auto f = [&](const char* nome) { return s.testo(QString::fromLatin1(nome)); };
    frmClienti->txtVeicolo->setText(f("Veicolo"));
    // The customer card's Marca box receives make and model joined.
    frmClienti->txtMarca->setText(Unisci(f("Marca"), f("Modello")));
    // The customer card keeps the chassis number in its "Colore" field.
    frmClienti->txtColore->setText(f("Telaio"));
    frmClienti->txtImmatricolazione->setText(f("Immatricolazione"));
    frmClienti->txtAlimentazione->setText(f("Alimentazione"));
    frmClienti->txtTarga->setText(f("Targa"));
}
