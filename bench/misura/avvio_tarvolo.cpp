// The program's own start-up, as main() does it: the whole window table created, then
// the access window shown.

#include "Esposizione.h"

#include "app/TraduzioniQt.h"
#include "app/WindowTable.h"
#include "shell/Password.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvolo"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallaTraduzioniQt();
    CreaFinestre();
    misura::attendiEsposizione();
    frmPassword->Show();
    return app.exec();
}
