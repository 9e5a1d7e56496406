#pragma once
// Export of the whole article archive to "Magazzino.xls".

#include "views/FinestraEsporta.h"

class TfrmExpMagazzino : public FinestraEsporta {
    Q_OBJECT
public:
    explicit TfrmExpMagazzino(QWidget* owner = nullptr);

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QStringList Celle(const SchedaVista& s) const override;
};

extern TfrmExpMagazzino* frmExpMagazzino;
