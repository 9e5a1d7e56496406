/*
 * The credits window. Its frame is set first. When partiDifferite() is true the constructor
 * returns before building any controls. The web icon and the link both lead to lnkWebClick, which
 * opens sitoProduttore() through TMisc::Open. Pressing and releasing the icon shows the same
 * pressed state on the link.
 */
#include "shell/Splash.h"

#include "shell/OpenURL.h"

TfrmSplash* frmSplash = nullptr;

QString TfrmSplash::sitoProduttore() { return QStringLiteral("https://www.quenlar.example"); }

TfrmSplash::TfrmSplash(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Tarvolo - © Quenlar. Tutti i diritti riservati."));
    setBorderIcons(false);
    setGradient(QColor(0x20, 0x20, 0x20), Qt::white);
    setFixedClientSize(665, 500);
    if (partiDifferite())
        return;

    imgLogo = at(new TImage(this), 20, 20, 625, 380);
    imgLogo->setCursor(Qt::ArrowCursor);
    imgLogo->setPicture(QStringLiteral(":/img/crediti.svg"));
    imgWeb = at(new TImage(this), 24, 430, 40, 40);
    imgWeb->setPicture(QStringLiteral(":/img/web.svg"));
    lnkWeb = at(new TLink(QStringLiteral("www.quenlar.example"), this), 76, 436, 320, 28);
    lnkWeb->setFont(designFont(QStringLiteral("Tahoma"), 14, false, true));
    btnChiudi = at(new TButton(QStringLiteral("Chiudi"), this), 535, 432, 110, 36);

    lnkWeb->onClick = [this] { lnkWebClick(); };
    imgWeb->onClick = [this] { lnkWebClick(); };
    imgWeb->onMouseDown = [this] { lnkWeb->setPressed(true); };
    imgWeb->onMouseUp = [this] { lnkWeb->setPressed(false); };
    btnChiudi->onClick = [this] { btnChiudiClick(); };
    setUscita(btnChiudi);
}

void TfrmSplash::lnkWebClick()
{
    // The pressed look is reset first, since opening the address may take focus away before a
    // mouse-up arrives.
    lnkWeb->setPressed(false);
    TMisc::Open(sitoProduttore());
}
