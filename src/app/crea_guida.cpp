// Writes the user guide "Guida.pdf" from the program's own help texts:
//   CreaGuida <file.pdf>
#include "app/Manuale.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    // No display is needed: the guide is drawn, never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "uso: CreaGuida <file.pdf>\n";
        return 2;
    }
    QString errore;
    if (!ScriviManuale(QString::fromLocal8Bit(argv[1]), &errore)) {
        err << "Guida non scritta: " << errore << '\n';
        return 1;
    }
    return 0;
}
