#pragma once
// The article search: up to ten criteria over "Magazzino.pro"; a double click loads
// the whole article into the warehouse editor (caller tag "magazzino").

#include "views/FinestraElenco.h"

class TfrmTrovaMagazzino : public FinestraElenco {
    Q_OBJECT
public:
    explicit TfrmTrovaMagazzino(QWidget* owner = nullptr);

    TEdit* txtCodice;
    TEdit* txtTipologia;
    TEdit* txtMarca;
    TEdit* txtModello;
    TEdit* txtDescrizione;
    TEdit* txtAccessori;
    TEdit* txtFornitore;
    TEdit* txtDocumento;
    TEdit* txtCollocazione;
    TEdit* txtNote;

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QString Riga(const SchedaVista& s) const override;
    QStringList CampiCriteri() const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
};

extern TfrmTrovaMagazzino* frmTrovaMagazzino;

// Loads a whole article into the warehouse editor and sets its card number.
void CaricaArticoloInEditore(const SchedaVista& s, qint64 numero);
