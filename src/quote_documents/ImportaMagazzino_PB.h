#pragma once
// The part picker of the quote: the shared picker delivering into line item NN of the
// quote editor (caller tag "pre_art_NN") and lowering the stock through the
// warehouse's stock rewrite.

#include "views/ImportaArticolo.h"

class TfrmImportaMagazzino_PB : public ImportaArticolo {
    Q_OBJECT
public:
    explicit TfrmImportaMagazzino_PB(QWidget* owner = nullptr);

protected:
    RigaDocumento RigaDelChiamante(const QString& tag) const override;
    ScaricoGiacenza Scarica(qint64 numero, double quantita,
                            const std::function<bool(const SchedaVista&)>& conferma) override;
};

extern TfrmImportaMagazzino_PB* frmImportaMagazzino_PB;
