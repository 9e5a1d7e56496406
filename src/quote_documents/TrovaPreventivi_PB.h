#pragma once
// The quote search: ten criteria over "Preventivi_30_Voci.pro", one line per quote,
// and the chosen quote loaded into the quote editor (caller tag "preventivi_pb").

#include "views/FinestraElenco.h"

// The one-line text of a quote in the search and in the pending list.
QString RigaPreventivo(const SchedaVista& s);

class TfrmTrovaPreventivi_PB : public FinestraElenco {
    Q_OBJECT
public:
    explicit TfrmTrovaPreventivi_PB(QWidget* owner = nullptr);

    TEdit* txtNumFatt;
    TEdit* txtData;
    TEdit* txtCliente;
    TEdit* txtViaCliente;
    TEdit* txtCittaCliente;
    TEdit* txtPagamento;
    TEdit* txtIvaCliente;
    TEdit* txtCodFiscCliente;
    TEdit* txtRiferimenti;
    TEdit* txtNote;

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QString Riga(const SchedaVista& s) const override;
    QStringList CampiCriteri() const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
};

extern TfrmTrovaPreventivi_PB* frmTrovaPreventivi_PB;
