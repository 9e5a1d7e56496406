#pragma once
// The vehicles for sale: the cards whose "Veicolo in vendita" box is ticked.

#include "views/FinestraElenco.h"

class TfrmDisponibili : public FinestraElenco {
    Q_OBJECT
public:
    explicit TfrmDisponibili(QWidget* owner = nullptr);

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QString Riga(const SchedaVista& s) const override;
    bool Regola(const SchedaVista& s) const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
};

extern TfrmDisponibili* frmDisponibili;
