#include "app/Partenza.h"

#include "app/TraduzioniQt.h"
#include "app/WindowTable.h"
#include "common/IstanzaUnica.h"
#include "platform/Messages.h"
#include "platform/Stile.h"
#include "shell/Password.h"

#include <QApplication>

bool AvviaProgramma(BloccoCartella& blocco)
{
    QApplication::setApplicationName(QStringLiteral("Tarvolo"));
    QApplication::setQuitOnLastWindowClosed(false);
    InstallaTraduzioniQt();
    stile::installa();
    if (blocco.prendi() == BloccoCartella::Esito::InUso) {
        Avviso(QStringLiteral("Attenzione: il programma è già in esecuzione su questa cartella."));
        return false;
    }
    CreaFinestre();
    frmPassword->Show();
    return true;
}
