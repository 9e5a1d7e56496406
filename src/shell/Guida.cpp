/*
 * Builds the help window, and holds ApriGuida, which fills in its title and text, shows it modally
 * and deletes it. The PDF link and its icon both open Guida.pdf in the program folder through
 * TMisc::Open.
 */
#include "shell/Guida.h"

#include "shell/OpenURL.h"
#include "platform/Environment.h"
#include "platform/Stile.h"

TfrmGuida* frmGuida = nullptr;

TfrmGuida::TfrmGuida(QWidget* owner)
    : TForm(owner)
{
    setCaption(QStringLiteral(" Guida all'utilizzo del software"));
    setBorderIcons(false);
    setGradient(QColor(0xAD, 0xD8, 0xE6), Qt::white);
    setFixedClientSize(670, 572);
    // When partiDifferite() is true the constructor stops here, with only caption, colours and
    // size set.
    if (partiDifferite())
        return;

    auto* band = at(new TPanel(this), 0, 0, 670, 80);
    band->setColor(Qt::white);
    imgLogo = at(new TImage(band), 20, 6, 420, 68);
    imgLogo->setCursor(Qt::ArrowCursor);
    imgLogo->setPicture(QStringLiteral(":/img/logo_guida.svg"));

    lblTitolo = at(new TLabel(QStringLiteral("Argomento della guida."), this), 22, 92, 625, 30);
    lblTitolo->setFont(designFont(QStringLiteral("Arial"), 16, true));
    stile::ruolo(lblTitolo, stile::Evidenza);

    txtGuida = at(new TMemo(this), 22, 128, 625, 350);
    txtGuida->setReadOnly(true);
    txtGuida->setWordWrap(true);
    txtGuida->setFont(designFont(QStringLiteral("Verdana"), 12, true));

    imgPDF = at(new TImage(this), 22, 496, 40, 48);
    imgPDF->setPicture(QStringLiteral(":/img/pdf.svg"));
    lnkWeb = at(new TLink(QStringLiteral("Visualizza guida in formato PDF"), this), 72, 508, 380, 26);
    lnkWeb->setFont(designFont(QStringLiteral("Tahoma"), 14, false, true));

    btnChiudi = at(new TButton(QStringLiteral("Chiudi"), this), 537, 502, 110, 36);

    lnkWeb->onClick = [this] { lnkWebClick(); };
    imgPDF->onClick = [this] { lnkWebClick(); };
    // Pressing the icon shows the link pressed, so icon and link act as one control; lnkWebClick
    // releases it.
    imgPDF->onMouseDown = [this] { lnkWeb->setPressed(true); };
    imgPDF->onMouseUp = [this] { lnkWeb->setPressed(false); };
    btnChiudi->onClick = [this] { btnChiudiClick(); };
    setUscita(btnChiudi);
}

void TfrmGuida::FormShow()
{
    setFixedClientSize(670, 572);
    centreOnScreen();
}

void TfrmGuida::lnkWebClick()
{
    lnkWeb->setPressed(false);
    // The path is quoted, and TMisc::Open drops the quotes and opens it whole as a local file,
    // blanks included.
    TMisc::Open(QLatin1Char('"') + platform::env().programFolder() + QStringLiteral("Guida.pdf") + QLatin1Char('"'));
}

void ApriGuida(QWidget* owner, const QString& titolo, const QStringList& paragrafi)
{
    auto* guida = new TfrmGuida(owner);
    guida->lblTitolo->setText(titolo);
    // Paragraphs are separated by an empty line: {"a", "b"} becomes "a\r\n\r\nb".
    guida->txtGuida->setText(paragrafi.join(QStringLiteral("\r\n\r\n")));
    guida->ShowModal();
    delete guida;
}
