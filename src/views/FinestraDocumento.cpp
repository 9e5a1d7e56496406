/*
 * The print, preview and PDF dialog. A table of looks gives each action its caption, size, button
 * placement and texts, and the constructor lays the panel and buttons out from it. On each show
 * the logos are reloaded. The action button builds the report afresh from Documento() and then
 * prints it, previews it or passes it to ScriviPdfEOffri. Whether the dialog closes depends on
 * that step's outcome.
 */
#include "views/FinestraDocumento.h"

#include "report/Output.h"

#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "shell/OpenURL.h"
#include "views/LogoDitta.h"

EsitoPdf ScriviPdfEOffri(QWidget* owner, const report::PreparedReport& r, report::PdfSettings s,
                         const QString& percorso)
{
    // s is a copy, so stamping the creation time does not change the settings the dialog keeps.
    s.created = platform::env().now();
    if (!report::exportPdf(r, s, percorso, owner))
        return EsitoPdf::NonScritto;
    if (!Domanda(QStringLiteral("L'esportazione della scheda in PDF è terminata con successo.\r\n\r\n"
                                "Si vuole aprire il file?"),
                 owner))
        return EsitoPdf::Scritto;
    TMisc::Open(QLatin1Char('"') + percorso + QLatin1Char('"'));
    return EsitoPdf::Aperto;
}

namespace {

// Sizes in pixels: w and h are the client size, xAnnulla and xAzione are the buttons' left edges,
// y is their top and larghezza their width.
struct Aspetto {
    const char* caption;
    int w, h;
    const char* azione;
    int xAnnulla, xAzione, y, larghezza;
    const char* icona;
    const char* titolo;
    const char* spiegazione;
};

const Aspetto& aspetto(FinestraDocumento::Azione a)
{
    static const Aspetto stampa{
        " Stampa Scheda di Lavoro", 364, 287, "Stampa", 18, 208, 243, 137, "documento_stampa.svg",
        "Stampa della scheda",
        "Stampa su carta la scheda corrente con i dati immessi.\n\n"
        "Fare clic su Stampa per avviare la stampa oppure su Annulla per rinunciare."};
    static const Aspetto anteprima{
        " Anteprima di stampa", 364, 287, "Mostra anteprima", 18, 200, 243, 145,
        "documento_anteprima.svg", "Anteprima di stampa",
        "Mostra a video i dati così come appariranno in stampa.\n\n"
        "Fare clic su Mostra anteprima per vedere il documento prima di stamparlo."};
    static const Aspetto pdf{
        " Esporta in PDF", 363, 299, "Crea PDF", 18, 208, 254, 137, "documento_pdf.svg",
        "Esportazione in PDF",
        "Esporta il documento con i dati immessi in un file in formato PDF.\n\n"
        "Fare clic su Crea PDF per creare il file oppure su Annulla per rinunciare."};
    switch (a) {
    case FinestraDocumento::Azione::Stampa: return stampa;
    case FinestraDocumento::Azione::Anteprima: return anteprima;
    // Pdf breaks out to the final return, which any other value would also reach.
    case FinestraDocumento::Azione::Pdf: break;
    }
    return pdf;
}

} // namespace

FinestraDocumento::FinestraDocumento(Azione azione, QWidget* owner)
    : TForm(owner)
    , m_azione(azione)
{
    ImpostaFormati();
    const Aspetto& a = aspetto(azione);
    setCaption(QString::fromUtf8(a.caption));
    setBorderIcons(false);
    setFixedClientSize(a.w, a.h);
    setGradient(QColor(66, 122, 168), Qt::white);
    // The caption and size are set even when the controls are deferred.
    if (partiDifferite())
        return;

    imgLogo = new TImage(this);
    imgLogo->hide();
    imgTemp = new TImage(this);
    imgTemp->hide();

    shpSfondo = new TPanel(this);
    // The panel keeps 18-pixel side margins and ends 16 pixels above the buttons. For printing:
    // 364 - 36 = 328 wide and 243 - 32 = 211 tall, from y 16 to 227.
    shpSfondo->setGeometry(18, 16, a.w - 36, a.y - 32);
    shpSfondo->setColor(Qt::white);
    imgLogo01 = new TImage(shpSfondo);
    imgLogo01->setGeometry(12, 12, 48, 48);
    imgLogo01->setPicture(QStringLiteral(":/img/") + QString::fromLatin1(a.icona));
    imgLogo01->setCursor(Qt::ArrowCursor);
    lblTitolo = new TLabel(QString::fromUtf8(a.titolo), shpSfondo);
    lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 11, true));
    lblTitolo->setGeometry(70, 12, shpSfondo->width() - 82, 48);
    lblTitolo->setWordWrap(true);
    lblSpiegazione = new TLabel(QString::fromUtf8(a.spiegazione), shpSfondo);
    lblSpiegazione->setFont(designFont(QStringLiteral("Verdana"), 9));
    lblSpiegazione->setGeometry(12, 70, shpSfondo->width() - 24, shpSfondo->height() - 80);
    lblSpiegazione->setWordWrap(true);
    lblSpiegazione->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btnAnnulla = new TButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(a.xAnnulla, a.y, a.larghezza, 28);
    btnStampa = new TButton(QString::fromUtf8(a.azione), this);
    btnStampa->setGeometry(a.xAzione, a.y, a.larghezza, 28);
    for (TButton* b : {btnAnnulla, btnStampa})
        b->setCursor(Qt::PointingHandCursor);
    setTabOrder(btnAnnulla, btnStampa);

    btnAnnulla->onClick = [this] { btnAnnullaClick(); };
    setUscita(btnAnnulla);
    btnStampa->onClick = [this] { btnStampaClick(); };
}

void FinestraDocumento::ImpostaPdf(const QString& file, const report::PdfSettings& s)
{
    m_filePdf = file;
    m_pdf = s;
}

void FinestraDocumento::FormShow()
{
    centreOnOwner();
    imgTemp->setPixmapScaled(QPixmap::fromImage(LogoPredefinito()));
    // Loaded on every show, so a logo changed between showings is picked up, and logo() returns
    // the latest one.
    m_logo = LogoDocumenti();
    imgLogo->setPixmapScaled(QPixmap::fromImage(m_logo));
    btnStampa->setFocus();
}

void FinestraDocumento::btnStampaClick()
{
    // Prepared on each click, so the document reflects the controls as they stand now.
    const report::PreparedReport r = report::prepare(Documento());
    switch (m_azione) {
    case Azione::Stampa: {
        bool annullata = false;
        // A failed print was named in an Errore; the dialog stays for another try.
        if (report::print(r, this, &annullata, m_pulsantePdf) || annullata)
            Close();
        break;
    }
    case Azione::Anteprima:
        // The preview closes the dialog whatever happens in it.
        report::preview(r, this);
        Close();
        break;
    case Azione::Pdf:
        // Only an opened PDF closes the dialog; after a failed write or a No it stays.
        if (ScriviPdfEOffri(this, r, m_pdf, platform::env().programFolder() + m_filePdf)
            == EsitoPdf::Aperto)
            Close();
        break;
    }
}

void FinestraDocumento::btnAnnullaClick() { Close(); }
