/*
 * Specializes the export window for the vehicle archive by supplying its record layout, its
 * archive file name and the cells of each card's row.
 */
#pragma once
// The vehicle archive exported to "Flotta_Automezzi.xls".

#include "views/FinestraEsporta.h"

class TfrmExpFlotta : public FinestraEsporta {
    Q_OBJECT
public:
    explicit TfrmExpFlotta(QWidget* owner = nullptr);

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QStringList Celle(const SchedaVista& s) const override;
};

extern TfrmExpFlotta* frmExpFlotta;
