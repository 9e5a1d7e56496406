#pragma once
// "Preventivo.pdf" in the program folder from the quote on screen, then the offer to
// open it.

#include "quote_documents/FinestraPreventivo.h"

class TfrmCrea_PDF_Prev_PB : public FinestraPreventivo {
    Q_OBJECT
public:
    explicit TfrmCrea_PDF_Prev_PB(QWidget* owner = nullptr);
    void btnStampaClick() override;

    static QString PercorsoPdf();
};

extern TfrmCrea_PDF_Prev_PB* frmCrea_PDF_Prev_PB;
