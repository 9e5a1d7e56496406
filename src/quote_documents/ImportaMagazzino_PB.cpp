#include "quote_documents/ImportaMagazzino_PB.h"

#include "quotes/PreventiviBrevi.h"
#include "warehouse/Articolo.h"

TfrmImportaMagazzino_PB* frmImportaMagazzino_PB = nullptr;

TfrmImportaMagazzino_PB::TfrmImportaMagazzino_PB(QWidget* owner)
    : ImportaArticolo(owner)
{
}

RigaDocumento TfrmImportaMagazzino_PB::RigaDelChiamante(const QString& tag) const
{
    const int n = NumeroRiga(tag, QStringLiteral("pre_art_"), 30);
    if (n == 0 || !frmPreventiviBrevi)
        return {};
    // The texts go in whole (the quote's save keeps what its record holds). A new price
    // runs the row's own change rule, which empties its amount and the totals.
    const VocePreventivo& v = frmPreventiviBrevi->Voce(n);
    return {v.txtCodice, v.txtDesc, v.txtPrezzo, 0, 0, 0};
}

ScaricoGiacenza TfrmImportaMagazzino_PB::Scarica(qint64 numero, double quantita,
                                                 const std::function<bool(const SchedaVista&)>& conferma)
{
    return ScaricaGiacenza(PercorsoMagazzino(), numero, quantita, conferma);
}
