#include "app/TraduzioniQt.h"
#include "app/WindowTable.h"
#include "common/IstanzaUnica.h"
#include "platform/Environment.h"
#include "platform/Messages.h"
#include "shell/Password.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Software rendering: the program must draw the same on any graphics hardware.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvolo"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallaTraduzioniQt();
    BloccoCartella blocco(platform::env().programFolder());
    if (blocco.prendi() == BloccoCartella::Esito::InUso) {
        Avviso(QStringLiteral("Attenzione: il programma è già in esecuzione su questa cartella."));
        return 1;
    }
    CreaFinestre();
    frmPassword->Show();
    const int rc = app.exec();
    DistruggiFinestre();
    return rc;
}
