#pragma once
// The customers to call back: the cards whose "Da ricontattare" box is ticked.

#include "views/FinestraElenco.h"

class TfrmRicontatta : public FinestraElenco {
    Q_OBJECT
public:
    explicit TfrmRicontatta(QWidget* owner = nullptr);

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QString Riga(const SchedaVista& s) const override;
    bool Regola(const SchedaVista& s) const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
};

extern TfrmRicontatta* frmRicontatta;
