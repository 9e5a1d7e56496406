#pragma once
// The open year's work sheets whose vehicle is not yet handed back, in file order; a
// double click loads the chosen sheet into the work-sheet editor.

#include "views/FinestraElenco.h"

class TfrmDaRiconsegnare : public FinestraElenco {
    Q_OBJECT
public:
    explicit TfrmDaRiconsegnare(QWidget* owner = nullptr);

protected:
    const Tracciato& Layout() const override;
    QString PercorsoArchivio() const override;
    QString Riga(const SchedaVista& s) const override;
    bool Regola(const SchedaVista& s) const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
};

extern TfrmDaRiconsegnare* frmDaRiconsegnare;
