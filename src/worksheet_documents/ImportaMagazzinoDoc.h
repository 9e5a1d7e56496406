#pragma once
// The part picker of the work sheet: the shared picker delivering into line item NN
// of the work-sheet editor (caller tag "lav_art_NN") and lowering the stock through
// the warehouse's stock rewrite.

#include "views/ImportaArticolo.h"

class TfrmImportaMagazzinoDoc : public ImportaArticolo {
    Q_OBJECT
public:
    explicit TfrmImportaMagazzinoDoc(QWidget* owner = nullptr);

protected:
    RigaDocumento RigaDelChiamante(const QString& tag) const override;
    ScaricoGiacenza Scarica(qint64 numero, double quantita,
                            const std::function<bool(const SchedaVista&)>& conferma) override;
};

extern TfrmImportaMagazzinoDoc* frmImportaMagazzinoDoc;
