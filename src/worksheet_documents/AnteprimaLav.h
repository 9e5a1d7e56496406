#pragma once
// The work sheet on screen in the print preview.

#include "views/FinestraDocumento.h"

class TfrmAnteprimaLav : public FinestraDocumento {
    Q_OBJECT
public:
    explicit TfrmAnteprimaLav(QWidget* owner = nullptr);
    report::Report Documento() override;
};

extern TfrmAnteprimaLav* frmAnteprimaLav;
