#pragma once
// The vehicle search: loads a whole vehicle card into the vehicle editor (tag
// "flotta") or a vehicle's identification into the customer card (tag "clienti").

#include "views/FinestraElenco.h"

class SchedaVista;

// The vehicle's list line, shared by the search and the for-sale list.
QString RigaAutomezzo(const SchedaVista& s);

class TfrmTrovaFlotta : public FinestraElenco {
    Q_OBJECT
public:
    explicit TfrmTrovaFlotta(QWidget* owner = nullptr);

    TEdit* txtVeicolo;
    TEdit* txtAlimentazione;
    TEdit* txtMarca;
    TEdit* txtModello;
    TEdit* txtTarga;
    TEdit* txtTelaio;
    TEdit* txtConducente;
    TEdit* txtCodFisc;
    TEdit* txtIncidenti;
    TEdit* txtNote;

    // One delivery per caller tag.
    static void ConsegnaFlotta(const SchedaVista& s, qint64 numero);
    static void ConsegnaClienti(const SchedaVista& s);

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QString Riga(const SchedaVista& s) const override;
    QStringList CampiCriteri() const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
};

extern TfrmTrovaFlotta* frmTrovaFlotta;
