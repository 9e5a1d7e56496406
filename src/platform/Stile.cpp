#include "platform/Stile.h"

#include "platform/Controls.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace stile {

namespace {

const char* nomeRuolo(Ruolo r)
{
    switch (r) {
    case Sezione: return "sezione";
    case Colonna: return "colonna";
    case Contenitore: return "contenitore";
    case Stato: return "stato";
    case Didascalia: return "didascalia";
    case Titolo: return "titolo";
    case Evidenza: return "evidenza";
    case Istruzioni: return "istruzioni";
    case Attesa: return "attesa";
    case Allegato: return "allegato";
    case Scheda: return "scheda";
    }
    return "";
}

// One palette of blues: #1e3c78 ink and bands, #9db0c8 borders, #eef2f7 section ground.
const char* const kFoglio = R"(
[ruolo="sezione"] { background: #eef2f7; border: 1px solid #9db0c8; border-radius: 6px; }
QGroupBox[ruolo="sezione"] { margin-top: 10px; font: bold 9pt "Liberation Sans"; }
QGroupBox[ruolo="sezione"]::title { subcontrol-origin: margin; left: 12px; padding: 0 4px; color: #1e3c78; }
[ruolo="colonna"] { background: #ffffff; border: 1px solid #9db0c8; border-radius: 6px; }
[ruolo="contenitore"] { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #dbe5f2, stop:1 #ffffff);
                        border: 1px solid #7f9bbd; border-radius: 8px; }
[ruolo="scheda"] { background: #ffffff; border: 1px solid #9db0c8; border-radius: 14px; }
QLabel[ruolo="stato"] { background: #1e3c78; color: #ffffff; border-radius: 4px; padding-left: 10px;
                        font: 10pt "Liberation Sans"; }
QLabel[ruolo="didascalia"] { color: #1f2d3d; font: bold 8pt "Liberation Sans"; }
QLabel[ruolo="titolo"] { color: #1e3c78; }
QLabel[ruolo="evidenza"], QLineEdit[ruolo="evidenza"] { color: #dc143c; }
QLabel[ruolo="istruzioni"] { color: #8b0000; }
QLabel[ruolo="attesa"] { color: #008b8b; }
QLineEdit[ruolo="allegato"] { color: #808080; font-weight: bold; }
TButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #dfe5ee);
          border: 1px solid #9aa7b8; border-radius: 5px; padding: 3px 10px; color: #1e3c78;
          font: bold 9pt "Liberation Sans"; }
TButton:hover { background: #eef3fa; }
TButton:pressed { background: #cfd9e6; }
TButton:focus { border: 2px solid #e0a800; background: #fff7d6; }
TButton:disabled { color: #8a8a8a; }
)";

} // namespace

void installa()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setStyleSheet(QString::fromLatin1(kFoglio));
}

void ruolo(QWidget* w, Ruolo r)
{
    w->setProperty("ruolo", QString::fromLatin1(nomeRuolo(r)));
    // A role set after the part was first drawn takes effect at once.
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

void pulsanteBarra(TImage* i, const char* nome)
{
    i->setPicture(QStringLiteral(":/img/pulsante_%1.svg").arg(QLatin1String(nome)));
}

} // namespace stile
