// The program's own start-up, as main() does it: the whole window table created, then
// the access window shown.

#include "Esposizione.h"

#include "app/Partenza.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    misura::attendiEsposizione();
    AvviaProgramma();
    return app.exec();
}
