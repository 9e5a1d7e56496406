#pragma once
// The export of every stored quote (its header data and totals) to
// "Preventivi_30_Voci.xls".

#include "views/FinestraEsporta.h"

class TfrmExpPreventivi_PB : public FinestraEsporta {
    Q_OBJECT
public:
    explicit TfrmExpPreventivi_PB(QWidget* owner = nullptr);

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QStringList Celle(const SchedaVista& s) const override;
};

extern TfrmExpPreventivi_PB* frmExpPreventivi_PB;
