#pragma once
// Preview of the quote on screen.

#include "quote_documents/FinestraPreventivo.h"

class TfrmAnteprimaPrev_PB : public FinestraPreventivo {
    Q_OBJECT
public:
    explicit TfrmAnteprimaPrev_PB(QWidget* owner = nullptr);
    void btnStampaClick() override;
};

extern TfrmAnteprimaPrev_PB* frmAnteprimaPrev_PB;
