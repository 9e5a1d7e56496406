#pragma once
// The work sheet on screen printed on paper.

#include "views/FinestraDocumento.h"

class TfrmStampaLav : public FinestraDocumento {
    Q_OBJECT
public:
    explicit TfrmStampaLav(QWidget* owner = nullptr);
    report::Report Documento() override;
};

extern TfrmStampaLav* frmStampaLav;
