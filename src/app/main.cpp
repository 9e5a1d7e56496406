#include "app/Partenza.h"
#include "app/WindowTable.h"
#include "common/IstanzaUnica.h"
#include "platform/Environment.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Software rendering: the program must draw the same on any graphics hardware.
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    BloccoCartella blocco(platform::env().programFolder());
    if (!AvviaProgramma(blocco))
        return 1;
    const int rc = app.exec();
    DistruggiFinestre();
    return rc;
}
