/*
 * Searches the customer archive through ten criterion boxes and lists each matching card as a
 * RigaCliente line ending with its notes. Consegna reads tag() and routes a chosen card to one of
 * five static routines. Each routine writes into a global form only when that pointer is set, so
 * an editor that is not open receives nothing. The "clienti" route loads the whole card with its
 * number; the others copy chosen fields into the caller's boxes.
 */
#include "registers/TrovaClienti.h"

#include "common/Elenco.h"
#include "common/Schede.h"
#include "common/Text.h"
#include "registers/Clienti.h"

#include "registers/Flotta.h"
#include "quotes/PreventiviBrevi.h"
#include "worksheets/Lavoro.h"
#include "worksheet_documents/MenuRiepLavoro.h"

TfrmTrovaClienti* frmTrovaClienti = nullptr;

// Joins fixed-width columns and literal labels into one line: 30 for surname and name joined by
// Unisci, 16 for the phone, 20 for the make and 10 for the plate, then `ultima` as the last,
// unsized column.
QString RigaCliente(const SchedaVista& s, const QString& ultima)
{
    return RigaElenco({Colonna(Unisci(s.testo(QStringLiteral("Cognome")), s.testo(QStringLiteral("Nome"))), 30),
                       Letterale(QStringLiteral("  Tel. ")),
                       Colonna(s.testo(QStringLiteral("Recapito")), 16),
                       Letterale(QStringLiteral("  ")),
                       Colonna(s.testo(QStringLiteral("Marca")), 20),
                       Letterale(QStringLiteral("  Targa: ")),
                       Colonna(s.testo(QStringLiteral("Targa")), 10),
                       Letterale(QStringLiteral("  ")),
                       UltimaColonna(ultima)});
}

TfrmTrovaClienti::TfrmTrovaClienti(QWidget* owner)
    : FinestraElenco(Tipo::Ricerca, owner)
{
    setCaption(QStringLiteral(" Trova clienti in archivio"));
    // When partiDifferite() is true, the constructor returns here: the print title stays unset, no
    // criterion boxes are created and the ten TEdit pointers are not assigned.
    if (partiDifferite())
        return;

    setTitoloStampa(QStringLiteral("Riepilogo clienti"));
    // Each AggiungiCriterio call returns the box it adds, and the order of these calls matches the
    // field order returned by CampiCriteri.
    txtCognome = AggiungiCriterio(QStringLiteral("Cognome Cliente:"));
    txtDitta = AggiungiCriterio(QStringLiteral("Denominazione Ditta:"));
    txtPartitaIva = AggiungiCriterio(QStringLiteral("Partita IVA:"));
    txtCodFisc = AggiungiCriterio(QStringLiteral("Codice fiscale:"));
    txtComuneRes = AggiungiCriterio(QStringLiteral("Comune di residenza:"));
    txtMarca = AggiungiCriterio(QStringLiteral("Marca e modello veicolo:"));
    txtTarga = AggiungiCriterio(QStringLiteral("Targa:"));
    txtCodiceDest = AggiungiCriterio(QStringLiteral("Codice Destinatario:"));
    txtQuestioni = AggiungiCriterio(QStringLiteral("Questioni in sospeso:"));
    txtNote = AggiungiCriterio(QStringLiteral("Note:"));
}

const Tracciato& TfrmTrovaClienti::Layout() const { return TSchedaCliente::Layout(); }

QString TfrmTrovaClienti::FileArchivio() const { return QString::fromLatin1(FileClienti); }

QString TfrmTrovaClienti::Riga(const SchedaVista& s) const
{
    return RigaCliente(s, s.testo(QStringLiteral("Note")));
}

// The field names come in the same order as the constructor adds its boxes: the first goes with
// txtCognome, the last with txtNote.
QStringList TfrmTrovaClienti::CampiCriteri() const
{
    return {QStringLiteral("Cognome"), QStringLiteral("Ditta"), QStringLiteral("PartitaIva"),
            QStringLiteral("CodFisc"), QStringLiteral("ComuneRes"), QStringLiteral("Marca"),
            QStringLiteral("Targa"), QStringLiteral("CodiceDest"), QStringLiteral("Questioni"),
            QStringLiteral("Note")};
}

void TfrmTrovaClienti::Consegna(const SchedaVista& s, qint64 numero)
{
    // A tag matching none of the five leaves the card undelivered.
    const QString t = tag();
    if (t == QLatin1String("clienti"))
        ConsegnaClienti(s, numero);
    else if (t == QLatin1String("flotta"))
        ConsegnaFlotta(s);
    else if (t == QLatin1String("preventivi_pb"))
        ConsegnaPreventivi(s);
    else if (t == QLatin1String("lavoro"))
        ConsegnaLavoro(s);
    else if (t == QLatin1String("riepilogo"))
        ConsegnaRiepilogo(s);
}

void TfrmTrovaClienti::ConsegnaClienti(const SchedaVista& s, qint64 numero)
{
    if (frmClienti)
        frmClienti->CaricaScheda(s, numero);
}

void TfrmTrovaClienti::ConsegnaFlotta(const SchedaVista& s)
{
    if (!frmFlotta)
        return;
    // The fleet form gets only the driver, as surname and name joined, plus the tax code and the
    // phone.
    frmFlotta->txtConducente->setText(Unisci(s.testo(QStringLiteral("Cognome")), s.testo(QStringLiteral("Nome"))));
    frmFlotta->txtCodFisc->setText(s.testo(QStringLiteral("CodFisc")));
    frmFlotta->txtRecapito->setText(s.testo(QStringLiteral("Recapito")));
}

// The customer and the customer's vehicle into the quote on screen; nothing else of the
// quote changes.
void TfrmTrovaClienti::ConsegnaPreventivi(const SchedaVista& s)
{
    TfrmPreventiviBrevi* f = frmPreventiviBrevi;
    if (!f)
        return;
    // Turns a Latin-1 field name into a lookup on the card.
    auto t = [&s](const char* campo) { return s.testo(QString::fromLatin1(campo)); };
    // Only this route trims the joined name.
    f->txtCliente->setText(Trim(Unisci(t("Cognome"), t("Nome"))));
    f->txtViaCliente->setText(t("IndirizzoRes"));
    f->txtCapCliente->setText(t("CapRes"));
    f->txtCittaCliente->setText(t("ComuneRes"));
    f->txtProvCliente->setText(t("ProvRes"));
    f->txtCodFiscCliente->setText(t("CodFisc"));
    f->txtIvaCliente->setText(t("PartitaIva"));
    f->memVeicolo->setText(t("Veicolo"));
    f->memMarca->setText(t("Marca"));
    f->memColore->setText(t("Colore"));
    f->memImmatricolazione->setText(t("Immatricolazione"));
    f->memAlimentazione->setText(t("Alimentazione"));
    f->memTarga->setText(t("Targa"));
}

void TfrmTrovaClienti::ConsegnaLavoro(const SchedaVista& s)
{
    if (!frmLavoro)
        return;
    auto campo = [&s](const char* nome) { return s.testo(QString::fromLatin1(nome)); };
    frmLavoro->txtCliente->setText(Unisci(campo("Cognome"), campo("Nome")));
    // Street and town go joined into the single residence box of the worksheet.
    frmLavoro->txtIndirizzoRes->setText(Unisci(campo("IndirizzoRes"), campo("ComuneRes")));
    frmLavoro->txtRecapito->setText(campo("Recapito"));
    frmLavoro->txtCodFisc->setText(campo("CodFisc"));
    frmLavoro->txtVeicolo->setText(campo("Veicolo"));
    frmLavoro->txtMarca->setText(campo("Marca"));
    frmLavoro->txtColore->setText(campo("Colore"));
    frmLavoro->txtImmatricolazione->setText(campo("Immatricolazione"));
    frmLavoro->txtAlimentazione->setText(campo("Alimentazione"));
    frmLavoro->txtTarga->setText(campo("Targa"));
}

void TfrmTrovaClienti::ConsegnaRiepilogo(const SchedaVista& s)
{
    if (!frmMenuRiepLavoro)
        return;
    // The summary menu takes only the customer name and the plate.
    frmMenuRiepLavoro->txtCliente->setText(Unisci(s.testo(QStringLiteral("Cognome")), s.testo(QStringLiteral("Nome"))));
    frmMenuRiepLavoro->txtTarga->setText(s.testo(QStringLiteral("Targa")));
}
