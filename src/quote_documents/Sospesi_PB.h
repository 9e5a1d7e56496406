#pragma once
// The pending quotes: every stored quote saved with "In sospeso" ticked, in archive
// order; a double click loads the chosen one into the quote editor.

#include "views/FinestraElenco.h"

class TfrmSospesi_PB : public FinestraElenco {
    Q_OBJECT
public:
    explicit TfrmSospesi_PB(QWidget* owner = nullptr);

protected:
    const Tracciato& Layout() const override;
    QString FileArchivio() const override;
    QString Riga(const SchedaVista& s) const override;
    bool Regola(const SchedaVista& s) const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
};

extern TfrmSospesi_PB* frmSospesi_PB;
