/*
 * Supplies FinestraEsporta with the customer record layout, the customer file and the cells of
 * each card.
 */
#pragma once
// The customer archive exported to "Clienti.xls".

#include "views/FinestraEsporta.h"

class TfrmExpClienti : public FinestraEsporta {
    Q_OBJECT
public:
    explicit TfrmExpClienti(QWidget* owner = nullptr);

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QStringList Celle(const SchedaVista& s) const override;
};

extern TfrmExpClienti* frmExpClienti;
