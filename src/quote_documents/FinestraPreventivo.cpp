/*
 * Shared base for the quote preview, print and PDF windows, plus the collection of the editor's
 * texts. The constructor builds the template for its Copia once and lays out the dialog from an
 * Aspetto of captions and geometries. Subclasses override btnStampaClick and call Prepara first.
 * Prepara checks that the global quote editor exists and that its totals compute, fills
 * repDocumento with TestiEditore and the logo, and prepares it. FormShow replaces the logo each
 * time the window appears.
 */
#include "quote_documents/FinestraPreventivo.h"

#include "common/Text.h"
#include "platform/Stile.h"
#include "quotes/PreventiviBrevi.h"
#include "report/Output.h"
#include "views/LogoDitta.h"

// The texts of the editor's controls, by control name.
DocumentoPreventivo::Testi DocumentoPreventivo::TestiEditore()
{
    Testi t;
    const TfrmPreventiviBrevi* e = frmPreventiviBrevi;
    // Without the editor an empty map is returned, so every lookup in Compila yields an empty
    // string.
    if (!e)
        return t;
    // These strings are the keys Compila looks up, so they must match its names exactly. The
    // vehicle keys keep their mem prefix.
    const std::pair<const char*, QString> campi[] = {
        {"txtNumFatt", e->txtNumFatt->text()},
        {"txtData", e->txtData->text()},
        {"txtDitta", e->txtDitta->text()},
        {"txtViaDitta", e->txtViaDitta->text()},
        {"txtCapDitta", e->txtCapDitta->text()},
        {"txtCittaDitta", e->txtCittaDitta->text()},
        {"txtProvDitta", e->txtProvDitta->text()},
        {"txtIvaDitta", e->txtIvaDitta->text()},
        {"txtCodFiscDitta", e->txtCodFiscDitta->text()},
        {"txtLibero01", e->txtLibero01->text()},
        {"txtLibero02", e->txtLibero02->text()},
        {"txtCliente", e->txtCliente->text()},
        {"txtViaCliente", e->txtViaCliente->text()},
        {"txtCapCliente", e->txtCapCliente->text()},
        {"txtCittaCliente", e->txtCittaCliente->text()},
        {"txtProvCliente", e->txtProvCliente->text()},
        {"txtIvaCliente", e->txtIvaCliente->text()},
        {"txtCodFiscCliente", e->txtCodFiscCliente->text()},
        {"txtRiferimenti", e->txtRiferimenti->text()},
        {"txtPagamento", e->txtPagamento->text()},
        {"txtBanca", e->txtBanca->text()},
        {"txtIban", e->txtIban->text()},
        {"txtNote", e->txtNote->text()},
        {"txtPercIva", e->txtPercIva->text()},
        {"txtTotImponibile", e->txtTotImponibile->text()},
        {"txtTotImposta", e->txtTotImposta->text()},
        {"txtTotIva", e->txtTotIva->text()},
        {"txtTotEsente", e->txtTotEsente->text()},
        {"txtTotFattura", e->txtTotFattura->text()},
        {"memVeicolo", e->memVeicolo->text()},
        {"memMarca", e->memMarca->text()},
        {"memColore", e->memColore->text()},
        {"memImmatricolazione", e->memImmatricolazione->text()},
        {"memAlimentazione", e->memAlimentazione->text()},
        {"memTarga", e->memTarga->text()},
    };
    for (const auto& [nome, testo] : campi)
        t.insert(QLatin1String(nome), testo);
    // Rows 1 to 30 get a two-digit suffix in the same form as nn() in the template; for example,
    // row 3 gives "txtQuant03". Voce is called with k starting at 1.
    for (int k = 1; k <= 30; ++k) {
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        const VocePreventivo& v = e->Voce(k);
        t.insert(QStringLiteral("txtQuant") + nn, v.txtQuant->text());
        t.insert(QStringLiteral("txtCodice") + nn, v.txtCodice->text());
        t.insert(QStringLiteral("txtDesc") + nn, v.txtDesc->text());
        t.insert(QStringLiteral("txtPrezzo") + nn, v.txtPrezzo->text());
        t.insert(QStringLiteral("txtPercSconto") + nn, v.txtPercSconto->text());
        t.insert(QStringLiteral("txtImporto") + nn, v.txtImporto->text());
    }
    return t;
}

// repDocumento is built once per window and filled again on each Prepara. Since Compila writes
// every named memo, texts from an earlier click are overwritten.
FinestraPreventivo::FinestraPreventivo(QWidget* owner, DocumentoPreventivo::Copia copia,
                                       const Aspetto& a)
    : TForm(owner)
    , repDocumento(DocumentoPreventivo::Modello(copia))
{
    setCaption(a.caption);
    setBorderIcons(false);
    setFixedClientSize(a.area.width(), a.area.height());
    setGradient(QColor(0x42, 0x7A, 0xA8), Qt::white);
    setFont(designFont(QStringLiteral("Verdana"), 9));
    // Returning here also skips setting imgLogo and calling FormCreate.
    if (partiDifferite())
        return;

    shpSfondo = new TPanel(this);
    shpSfondo->setGeometry(18, 18, 326, a.altezzaSfondo);
    shpSfondo->setColor(Qt::white);

    lblTitolo = new TLabel(a.titolo, shpSfondo);
    lblTitolo->setGeometry(12, 8, 302, 24);
    lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    stile::ruolo(lblTitolo, stile::Titolo);
    lblSpiegazione = new TLabel(a.spiegazione, shpSfondo);
    lblSpiegazione->setWordWrap(true);
    lblSpiegazione->setGeometry(12, 34, 302, 62);
    imgIllustrazione = new TImage(shpSfondo);
    imgIllustrazione->setCursor(Qt::ArrowCursor);
    imgIllustrazione->setGeometry(123, 100, 80, 48);
    imgIllustrazione->setPicture(a.illustrazione);
    shpSepara = new TPanel(shpSfondo);
    shpSepara->setGeometry(12, 154, 302, 2);
    shpSepara->setColor(QColor(0x42, 0x7A, 0xA8));
    lblInvito = new TLabel(a.invito, shpSfondo);
    lblInvito->setWordWrap(true);
    // The invitation fills the rest of the white panel. With altezzaSfondo 215 it is 51 high, from
    // 160 to 211.
    lblInvito->setGeometry(12, 160, 302, a.altezzaSfondo - 164);

    btnAnnulla = new TButton(QStringLiteral("Annulla"), this);
    btnAnnulla->setGeometry(a.annulla);
    btnStampa = new TButton(a.azione, this);
    btnStampa->setGeometry(a.stampa);
    for (TButton* b : {btnAnnulla, btnStampa})
        b->setCursor(Qt::PointingHandCursor);
    // Tab goes from the action button to Annulla. FormShow gives the action button the focus.
    setTabOrder(btnStampa, btnAnnulla);

    btnAnnulla->onClick = [this] { btnAnnullaClick(); };
    setUscita(btnAnnulla);
    btnStampa->onClick = [this] { btnStampaClick(); };

    // A default logo is used until the window is shown; FormShow then replaces it with
    // LogoDocumenti().
    imgLogo = LogoPredefinito();
    centreOnOwner();
    FormCreate();
}

void FinestraPreventivo::FormCreate() { ImpostaFormati(); }

void FinestraPreventivo::FormShow()
{
    centreOnOwner();
    imgLogo = LogoDocumenti();
    btnStampa->setFocus();
}

void FinestraPreventivo::btnAnnullaClick() { Close(); }

bool FinestraPreventivo::Prepara(report::PreparedReport* documento)
{
    // A missing editor, or totals that fail to compute, closes this window and returns false. The
    // calling btnStampaClick must then stop.
    if (!frmPreventiviBrevi || !frmPreventiviBrevi->CalcolaTotali()) {
        Close();
        return false;
    }
    // The editor texts are read only after CalcolaTotali has succeeded.
    DocumentoPreventivo::Compila(repDocumento, DocumentoPreventivo::TestiEditore(), imgLogo);
    *documento = report::prepare(repDocumento);
    return true;
}
