#include "worksheet_documents/ImportaMagazzinoDoc.h"

#include "common/Schede.h"
#include "warehouse/Articolo.h"

TfrmImportaMagazzinoDoc* frmImportaMagazzinoDoc = nullptr;

TfrmImportaMagazzinoDoc::TfrmImportaMagazzinoDoc(QWidget* owner)
    : ImportaArticolo(owner)
{
}

RigaDocumento TfrmImportaMagazzinoDoc::RigaDelChiamante(const QString& tag) const
{
    const int n = NumeroRiga(tag, QStringLiteral("lav_art_"), 20);
    if (n == 0)
        return {};
    return {};
}

ScaricoGiacenza TfrmImportaMagazzinoDoc::Scarica(qint64 numero, double quantita,
                                                 const std::function<bool(const SchedaVista&)>& conferma)
{
    return ScaricaGiacenza(PercorsoMagazzino(), numero, quantita, conferma);
}
