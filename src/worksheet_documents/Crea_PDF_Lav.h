#pragma once
// The work sheet on screen written as "Scheda_di_Lavoro.pdf" in the program folder.

#include "views/FinestraDocumento.h"

class TfrmCrea_PDF_Lav : public FinestraDocumento {
    Q_OBJECT
public:
    explicit TfrmCrea_PDF_Lav(QWidget* owner = nullptr);
    report::Report Documento() override;
};

extern TfrmCrea_PDF_Lav* frmCrea_PDF_Lav;
