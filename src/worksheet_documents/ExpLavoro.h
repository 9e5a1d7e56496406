#pragma once
// The work sheets of the open year in a grid, exported to "Schede_di_Lavoro.xls".

#include "views/FinestraEsporta.h"

class TfrmExpLavoro : public FinestraEsporta {
    Q_OBJECT
public:
    explicit TfrmExpLavoro(QWidget* owner = nullptr);

protected:
    const Tracciato& Layout() const override;
    QString PercorsoArchivio() const override;
    QStringList Celle(const SchedaVista& s) const override;
};

extern TfrmExpLavoro* frmExpLavoro;
