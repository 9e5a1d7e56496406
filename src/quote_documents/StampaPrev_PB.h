#pragma once
// Print of the quote on screen, through the printer dialog.

#include "quote_documents/FinestraPreventivo.h"

class TfrmStampaPrev_PB : public FinestraPreventivo {
    Q_OBJECT
public:
    explicit TfrmStampaPrev_PB(QWidget* owner = nullptr);
    void btnStampaClick() override;
};

extern TfrmStampaPrev_PB* frmStampaPrev_PB;
