/*
 * Links the shared part picker to the work-sheet editor. RigaDelChiamante turns a "lav_art_NN" tag
 * into that line item's code, description and price edits with their stored widths. Scarica lowers
 * the stock in the warehouse file.
 */
#include "worksheet_documents/ImportaMagazzinoDoc.h"

#include "common/Schede.h"
#include "warehouse/Articolo.h"
#include "worksheets/Lavoro.h"

TfrmImportaMagazzinoDoc* frmImportaMagazzinoDoc = nullptr;

TfrmImportaMagazzinoDoc::TfrmImportaMagazzinoDoc(QWidget* owner)
    : ImportaArticolo(owner)
{
}

RigaDocumento TfrmImportaMagazzinoDoc::RigaDelChiamante(const QString& tag) const
{
    const int n = NumeroRiga(tag, QStringLiteral("lav_art_"), TfrmLavoro::NumeroRighe);
    // A tag NumeroRiga cannot map to a line (0) or a missing editor gives an empty line.
    if (n == 0 || !frmLavoro)
        return {};
    const TfrmLavoro::RigaDettaglio r = frmLavoro->Riga(n);
    // The widths of the stored line item, so screen, print and file hold the same text.
    const Tracciato& t = TSchedaLavoro::Layout();
    // The widths of item 01 serve for every item.
    auto larghezza = [&t](const char* campo) { return t.campo(t.indiceDi(QString::fromLatin1(campo))).capacita; };
    return {r.txtCodice,         r.txtDescrizione,   r.txtPrezzo, larghezza("Codice01"),
            larghezza("Descrizione01"), larghezza("Prezzo01")};
}

ScaricoGiacenza TfrmImportaMagazzinoDoc::Scarica(qint64 numero, double quantita,
                                                 const std::function<bool(const SchedaVista&)>& conferma)
{
    // The confirmation callback is passed through unchanged.
    return ScaricaGiacenza(PercorsoMagazzino(), numero, quantita, conferma);
}
