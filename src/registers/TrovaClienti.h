#pragma once
// The customer search, also the customer picker of the other editors: the caller tag
// in lblMemory says where a double click delivers.

#include "views/FinestraElenco.h"

class SchedaVista;

// The customer's list line; `ultima` is the last column (notes in the search,
// pending issues in the re-contact list).
QString RigaCliente(const SchedaVista& s, const QString& ultima);

class TfrmTrovaClienti : public FinestraElenco {
    Q_OBJECT
public:
    explicit TfrmTrovaClienti(QWidget* owner = nullptr);

    TEdit* txtCognome;
    TEdit* txtDitta;
    TEdit* txtPartitaIva;
    TEdit* txtCodFisc;
    TEdit* txtComuneRes;
    TEdit* txtMarca;
    TEdit* txtTarga;
    TEdit* txtCodiceDest;
    TEdit* txtQuestioni;
    TEdit* txtNote;

    // One delivery per caller tag.
    static void ConsegnaClienti(const SchedaVista& s, qint64 numero);
    static void ConsegnaFlotta(const SchedaVista& s);
    static void ConsegnaPreventivi(const SchedaVista& s);
    static void ConsegnaLavoro(const SchedaVista& s);
    static void ConsegnaRiepilogo(const SchedaVista& s);

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QString Riga(const SchedaVista& s) const override;
    QStringList CampiCriteri() const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
};

extern TfrmTrovaClienti* frmTrovaClienti;
