#pragma once
// What the quote's preview, print and PDF windows share: the explanation on a white
// sheet, "Annulla" and the action button, the logo read when the window is shown and
// the window's own copy of the quote template. The action first runs the editor's
// totals calculation, so a document never shows totals that are not its rows'.

#include "platform/Controls.h"
#include "platform/Form.h"
#include "quote_documents/DocumentoPreventivo.h"
#include "report/Report.h"

#include <QImage>

class FinestraPreventivo : public TForm {
    Q_OBJECT
public:
    struct Aspetto {
        QString caption;
        QSize area;             // client area
        int altezzaSfondo;      // of the white sheet
        QString azione;         // the action button's caption
        QRect annulla, stampa;  // the two buttons
        QString titolo, spiegazione, illustrazione, invito;
    };
    FinestraPreventivo(QWidget* owner, DocumentoPreventivo::Copia copia, const Aspetto& aspetto);

    TPanel* shpSfondo;
    TLabel* lblTitolo;
    TLabel* lblSpiegazione;
    TImage* imgIllustrazione;
    TPanel* shpSepara;
    TLabel* lblInvito;
    TButton* btnAnnulla;
    TButton* btnStampa;

    report::Report repDocumento;
    QImage imgLogo; // the logo for the document, read when the window is shown

    void FormCreate();
    virtual void btnStampaClick() = 0;
    void btnAnnullaClick();

protected:
    void FormShow() override;
    // The editor's calculation, then the template filled and prepared; false (the
    // window closed, the editor's warning shown and its failing field focused) when
    // the calculation stopped.
    bool Prepara(report::PreparedReport* documento);
};
