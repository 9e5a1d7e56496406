#pragma once
// The search over the open year's work sheets; a double click loads the chosen sheet
// into the work-sheet editor (caller tag "lavoro").

#include "views/FinestraElenco.h"

class TfrmTrovaLavoro : public FinestraElenco {
    Q_OBJECT
public:
    explicit TfrmTrovaLavoro(QWidget* owner = nullptr);

    TEdit* txtNumScheda;
    TEdit* txtData;
    TEdit* txtCliente;
    TEdit* txtIndirizzoRes;
    TEdit* txtMarca;
    TEdit* txtTarga;
    TEdit* txtMeccanico;
    TEdit* txtStato;
    TEdit* txtLavori;
    TEdit* txtAnnotazioni;

protected:
    const Tracciato& Layout() const override;
    QString PercorsoArchivio() const override;
    QString Riga(const SchedaVista& s) const override;
    QStringList Campi(const SchedaVista& s) const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
};

extern TfrmTrovaLavoro* frmTrovaLavoro;
