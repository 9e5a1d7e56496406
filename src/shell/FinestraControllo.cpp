/*
 * Lays out one checking window on the given form and returns pointers to its controls, so each
 * window can store them under its own names and wire its own handlers.
 */
#include "shell/FinestraControllo.h"

#include "platform/Controls.h"
#include "platform/Form.h"

ControlliFinestraControllo ImpaginaFinestraControllo(TForm* form, const QString& caption,
                                                     const QColor& gradiente,
                                                     const QString& immagine,
                                                     const QString& invito)
{
    form->setCaption(caption);
    form->setBorderIcons(false);
    form->setFixedClientSize(540, 300);
    form->setGradient(gradiente, Qt::white);

    auto* band = new TPanel(form);
    band->setColor(Qt::white);
    band->setGeometry(0, 0, 540, 100);

    // Value-initialised, so every pointer starts null before it is set below.
    ControlliFinestraControllo c{};
    // The picture is a child of the white band, so its position is relative to the band.
    c.imgLogo = new TImage(band);
    c.imgLogo->setCursor(Qt::ArrowCursor);
    c.imgLogo->setGeometry(50, 10, 440, 80);
    c.imgLogo->setPicture(immagine);

    c.lblTitolo = new TLabel(invito, form);
    c.lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 10, true));
    c.lblTitolo->setWordWrap(true);
    c.lblTitolo->setGeometry(20, 110, 500, 42);

    c.txtCodice = new TEdit(form);
    c.txtCodice->setFont(designFont(QStringLiteral("Courier New"), 20, true));
    c.txtCodice->setGeometry(20, 160, 500, 46);

    c.btnControlla = new TButton(QStringLiteral("Controlla"), form);
    c.btnControlla->setGeometry(270, 240, 120, 36);
    c.btnChiudi = new TButton(QStringLiteral("Chiudi"), form);
    c.btnChiudi->setGeometry(400, 240, 120, 36);

    form->setUscita(c.btnChiudi);
    // Tab goes from the edit to Controlla and then to Chiudi.
    QWidget::setTabOrder(c.txtCodice, c.btnControlla);
    QWidget::setTabOrder(c.btnControlla, c.btnChiudi);
    form->centreOnScreen();
    return c;
}
