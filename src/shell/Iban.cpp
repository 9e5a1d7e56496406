/*
 * Runs the IBAN check window on the shared layout: the edit takes at most 27 characters, Enter
 * moves focus to the check button, and the check shows the verdict of ControllaIban.
 */
#include "shell/Iban.h"

#include "common/Controlli.h"
#include "common/Text.h"
#include "platform/Messages.h"
#include "shell/FinestraControllo.h"

TfrmIban* frmIban = nullptr;

TfrmIban::TfrmIban(QWidget* owner)
    : TForm(owner)
{
    const auto c = ImpaginaFinestraControllo(
        this, QStringLiteral(" Controllo IBAN"), QColor(0x46, 0x82, 0xB4),
        QStringLiteral(":/img/controllo_iban.svg"),
        QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."));
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtIban = c.txtCodice;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;

    ImpostaFormati();
    // 27 matches the length the wrong-length message asks for.
    txtIban->MaxLength = 27;

    txtIban->onTyping = [this] { txtIbanTyping(); };
    txtIban->onKeyDown = [this](int& k, QChar& ch) { txtIbanKeyDown(k, ch); };
    btnControlla->onClick = [this] { btnControllaClick(); };
    btnChiudi->onClick = [this] { btnChiudiClick(); };
}

void TfrmIban::FormShow() { txtIban->setFocus(); }

void TfrmIban::txtIbanTyping()
{
    MaiuscoloRifilato(txtIban);
}

void TfrmIban::txtIbanKeyDown(int& key, QChar& keyChar)
{
    // Other keys pass unfiltered; MaiuscoloRifilato is applied while typing.
    if (key == vk::Return)
        btnControlla->setFocus();
}

void TfrmIban::btnControllaClick()
{
    switch (ControllaIban(txtIban->text())) {
    // A wrong length warns and keeps the window open; Valido and Errato close it after their
    // message.
    case EsitoControllo::LunghezzaErrata:
        Avviso(QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."), this);
        txtIban->setFocus();
        return;
    case EsitoControllo::Valido:
        Informazione(QStringLiteral("L'IBAN digitato è VALIDO."), this);
        break;
    case EsitoControllo::Errato:
        Avviso(QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"), this);
        break;
    }
    Close();
}

void TfrmIban::btnChiudiClick() { Close(); }
