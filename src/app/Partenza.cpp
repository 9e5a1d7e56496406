/*
 * Starts the application: names it, keeps it running without open windows, installs Italian texts
 * and style, creates every window, then shows the password window.
 */
#include "app/Partenza.h"

#include "app/TraduzioniQt.h"
#include "app/WindowTable.h"
#include "platform/Stile.h"
#include "shell/Password.h"

#include <QApplication>

void AvviaProgramma()
{
    QApplication::setApplicationName(QStringLiteral("Tarvolo"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallaTraduzioniQt();
    stile::installa();
    CreaFinestre();
    frmPassword->Show();
}
