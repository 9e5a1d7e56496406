/*
 * Runs the payment-card check window on the layout from ImpaginaFinestraControllo, with an edit of
 * at most 30 characters whose keys go through FiltroCifre. The check shows the brand MarcaCarta
 * returns, or an error, and then closes.
 */
#include "shell/Carta.h"

#include "common/Controlli.h"
#include "common/KeyFilters.h"
#include "common/Text.h"
#include "platform/Messages.h"
#include "shell/FinestraControllo.h"

TfrmCarta* frmCarta = nullptr;

TfrmCarta::TfrmCarta(QWidget* owner)
    : TForm(owner)
{
    const auto c = ImpaginaFinestraControllo(
        this, QStringLiteral(" Controllo carta di credito"), QColor(0x46, 0x82, 0xB4),
        QStringLiteral(":/img/controllo_carta.svg"),
        QStringLiteral("Immettere il numero di carta di credito e premere il pulsante di controllo."));
    imgLogo = c.imgLogo;
    lblTitolo = c.lblTitolo;
    txtNumero = c.txtCodice;
    btnControlla = c.btnControlla;
    btnChiudi = c.btnChiudi;

    ImpostaFormati();
    txtNumero->MaxLength = 30;

    txtNumero->onTyping = [this] { txtNumeroTyping(); };
    txtNumero->onKeyDown = [this](int& k, QChar& ch) { txtNumeroKeyDown(k, ch); };
    btnControlla->onClick = [this] { btnControllaClick(); };
    btnChiudi->onClick = [this] { btnChiudiClick(); };
}

void TfrmCarta::FormShow() { txtNumero->setFocus(); }

void TfrmCarta::txtNumeroTyping()
{
    MaiuscoloRifilato(txtNumero);
}

void TfrmCarta::txtNumeroKeyDown(int& key, QChar& keyChar)
{
    // Enter only moves focus to the check button, so checking needs a second Enter or a click;
    // every other key goes to FiltroCifre.
    if (key == vk::Return) {
        btnControlla->setFocus();
        return;
    }
    FiltroCifre(key, keyChar);
}

void TfrmCarta::btnControllaClick()
{
    const QString numero = Trim(txtNumero->text());
    // A blank entry warns and keeps the window open, the one case here that does not close.
    if (numero.isEmpty()) {
        Avviso(QStringLiteral("Attenzione: immettere il numero di carta di credito prima di premere il pulsante "
                              "di controllo."),
               this);
        txtNumero->setFocus();
        return;
    }
    // MarcaCarta gets the untrimmed text, and an empty result means the number failed; the message
    // quotes the trimmed number.
    const QString marca = MarcaCarta(txtNumero->text());
    if (marca.isEmpty())
        Avviso(QStringLiteral("Attenzione: il numero digitato risulta ERRATO!\r\n\r\n"
                              "Non è quindi possibile fornire informazioni relative al tipo di carta di credito."),
               this);
    else
        Informazione(QStringLiteral("Il numero di carta di credito ") + numero
                         + QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") + marca
                         + QLatin1Char('.'),
                     this);
    Close();
}

void TfrmCarta::btnChiudiClick() { Close(); }
