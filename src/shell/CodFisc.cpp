/*
 * Runs the fiscal-code check window on the shared layout, with an edit of at most 16 characters.
 * It also holds the routine that picks this window or the VAT-number window for a given code.
 */
#include "shell/CodFisc.h"

#include "common/Controlli.h"
#include "common/Text.h"
#include "platform/Messages.h"
#include "shell/FinestraControllo.h"
#include "shell/PartitaIVA.h"

TfrmCodFisc* frmCodFisc = nullptr;

TfrmCodFisc::TfrmCodFisc(QWidget* owner)
    : TForm(owner)
{
    const auto c = ImpaginaFinestraControllo(
        this, QStringLiteral(" Controllo codice fiscale"), QColor(0x2E, 0x8B, 0x57),
        QStringLiteral(":/img/controllo_codfisc.svg"),
        QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."));
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtCodFisc = c.txtCodice;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;

    ImpostaFormati();
    txtCodFisc->MaxLength = 16;

    txtCodFisc->onTyping = [this] { txtCodFiscTyping(); };
    txtCodFisc->onKeyDown = [this](int& k, QChar& ch) { txtCodFiscKeyDown(k, ch); };
    btnControlla->onClick = [this] { btnControllaClick(); };
    btnChiudi->onClick = [this] { btnChiudiClick(); };
}

void TfrmCodFisc::FormShow() { txtCodFisc->setFocus(); }

void TfrmCodFisc::txtCodFiscTyping()
{
    MaiuscoloRifilato(txtCodFisc);
}

void TfrmCodFisc::txtCodFiscKeyDown(int& key, QChar& keyChar)
{
    // No key filter is applied here, so letters and digits both reach the edit.
    if (key == vk::Return)
        btnControlla->setFocus();
}

void TfrmCodFisc::btnControllaClick()
{
    switch (ControllaCodFisc(txtCodFisc->text())) {
    // A wrong length keeps the window open for correction; Valido and Errato show their verdict
    // and close.
    case EsitoControllo::LunghezzaErrata:
        Avviso(QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."),
               this);
        txtCodFisc->setFocus();
        return;
    case EsitoControllo::Valido:
        Informazione(QStringLiteral("Il codice fiscale digitato è VALIDO."), this);
        break;
    case EsitoControllo::Errato:
        Avviso(QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."), this);
        break;
    }
    Close();
}

void TfrmCodFisc::btnChiudiClick() { Close(); }

void ApriControlloCodFisc(QWidget* owner, const QString& codice)
{
    const QString t = Trim(codice);
    // Each branch builds its own window holding the trimmed code, runs it modally and deletes it,
    // so the global frmCodFisc is not touched.
    if (CodFiscDaControllareComePartitaIva(t)) {
        auto* d = new TfrmPartitaIva(owner);
        d->txtPartitaIva->setText(t);
        d->ShowModal();
        delete d;
    } else {
        auto* d = new TfrmCodFisc(owner);
        d->txtCodFisc->setText(t);
        d->ShowModal();
        delete d;
    }
}
