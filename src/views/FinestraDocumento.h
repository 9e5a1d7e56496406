#pragma once
// The small dialog that turns the record on screen into a document: print, preview or
// PDF. It shows what the operation does, loads the workshop logo when it appears and,
// on its action button, fills the template afresh from the caller's controls and
// performs the one last step. The print dialog closes after printing or a cancelled
// printer dialog (or notice without a printer) and stays open after a failure; the PDF dialog closes only once the
// file is written and the user did not answer No to opening it.
//
// A derived window sets its caption and overrides Documento().

#include "platform/Controls.h"
#include "platform/Form.h"
#include "report/Pdf.h"
#include "report/Report.h"

#include <QImage>

// Writes the PDF, then asks whether to open it and opens it unless the answer is No.
// A file that could not be written is named in an Errore and no question follows.
enum class EsitoPdf { NonScritto, Scritto, Aperto };
EsitoPdf ScriviPdfEOffri(QWidget* owner, const report::PreparedReport& r,
                         report::PdfSettings s, const QString& percorso);

class FinestraDocumento : public TForm {
    Q_OBJECT
public:
    enum class Azione { Stampa, Anteprima, Pdf };
    FinestraDocumento(Azione azione, QWidget* owner);

    Azione azione() const { return m_azione; }

    TImage* imgLogo;   // hidden: the logo loaded on show
    TImage* imgTemp;   // hidden: the built-in picture
    TPanel* shpSfondo; // white, behind the explanation
    TImage* imgLogo01; // the explanation's picture
    TLabel* lblTitolo;
    TLabel* lblSpiegazione;
    TButton* btnAnnulla;
    TButton* btnStampa; // the action button

    void btnStampaClick();
    void btnAnnullaClick();

    // The picture the document carries: "Logo.bmp" or the built-in one.
    QImage logo() const { return m_logo; }
    // The template filled from the caller's controls as they stand now.
    virtual report::Report Documento() = 0;

protected:
    // PDF dialogs: the file in the program folder and its properties.
    void ImpostaPdf(const QString& file, const report::PdfSettings& s);
    // Print dialogs: the caption of the editor's button that saves the document as PDF,
    // which the notice without a printer names (none when not set).
    void ImpostaPulsantePdf(const QString& didascalia) { m_pulsantePdf = didascalia; }

    void FormShow() override;

private:
    Azione m_azione;
    QImage m_logo;
    QString m_filePdf;
    QString m_pulsantePdf;
    report::PdfSettings m_pdf;
};
