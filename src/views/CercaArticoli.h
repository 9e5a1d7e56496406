#pragma once
// A list window over "Magazzino.pro" searched by the ten article criteria: the
// warehouse's article search and the documents' part pickers are built on it.

#include "views/FinestraElenco.h"

class CercaArticoli : public FinestraElenco {
    Q_OBJECT
public:
    explicit CercaArticoli(QWidget* owner);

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
    QStringList CampiCriteri() const override;
};
