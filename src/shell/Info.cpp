/*
 * Builds the about window with a logo, an e-mail icon, a link showing the support address and a
 * close button. Clicking the link or the icon composes a mailto link with subject and body and
 * hands it to TMisc::Open.
 */
#include "shell/Info.h"

#include "shell/OpenURL.h"

TfrmInfo* frmInfo = nullptr;

// One place for the support address, used both as link text and as mailto recipient.
QString TfrmInfo::indirizzoAssistenza() { return QStringLiteral("assistenza@quenlar.example"); }

TfrmInfo::TfrmInfo(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Informazioni su Tarvolo"));
    setBorderIcons(false);
    setGradient(Qt::black, Qt::white);
    setFixedClientSize(480, 250);
    // When partiDifferite() is true only caption, colours and size are set.
    if (partiDifferite())
        return;

    auto* band = at(new TPanel(this), 0, 0, 480, 84);
    band->setColor(Qt::white);
    imgLogo = at(new TImage(band), 24, 8, 420, 68);
    imgLogo->setCursor(Qt::ArrowCursor);
    imgLogo->setPicture(QStringLiteral(":/img/logo_info.svg"));

    auto* panel = at(new TPanel(this), 24, 104, 432, 56);
    // An alpha of 230 leaves the panel slightly see-through over the gradient.
    panel->setColor(QColor(255, 255, 255, 230));
    imgEmail = at(new TImage(panel), 14, 13, 40, 30);
    imgEmail->setPicture(QStringLiteral(":/img/email.svg"));
    lnkWeb = at(new TLink(indirizzoAssistenza(), panel), 66, 14, 350, 28);
    lnkWeb->setFont(designFont(QStringLiteral("Tahoma"), 14, false, true));

    btnChiudi = at(new TButton(QStringLiteral("Chiudi"), this), 346, 192, 110, 36);

    lnkWeb->onClick = [this] { lnkWebClick(); };
    imgEmail->onClick = [this] { lnkWebClick(); };
    imgEmail->onMouseDown = [this] { lnkWeb->setPressed(true); };
    imgEmail->onMouseUp = [this] { lnkWeb->setPressed(false); };
    btnChiudi->onClick = [this] { btnChiudiClick(); };
    setUscita(btnChiudi);
}

void TfrmInfo::lnkWebClick()
{
    lnkWeb->setPressed(false);
    // Subject and body are encoded as URL parts so that the mail program gets them whole.
    TMisc::Open(QLatin1Char('"')
                + mailtoLink(indirizzoAssistenza(), QStringLiteral("Software Tarvolo"),
                             QStringLiteral("Salve, desidererei avere le seguenti informazioni sul software in oggetto:"))
                + QLatin1Char('"'));
}
