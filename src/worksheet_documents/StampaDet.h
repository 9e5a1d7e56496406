#pragma once
// The work sheet on screen printed with its 20 line items.

#include "views/FinestraDocumento.h"

class TfrmStampaDet : public FinestraDocumento {
    Q_OBJECT
public:
    explicit TfrmStampaDet(QWidget* owner = nullptr);
    report::Report Documento() override;
};

extern TfrmStampaDet* frmStampaDet;
