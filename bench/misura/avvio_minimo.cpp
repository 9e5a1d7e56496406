// The yardstick of start-up: the least Qt Widgets program, one empty window shown.

#include "Esposizione.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
    QApplication app(argc, argv);
    QWidget w;
    w.resize(480, 320);
    misura::attendiEsposizione();
    w.show();
    return app.exec();
}
