/*
 * Searches articles through CercaArticoli and shows each one with the shared article line. A
 * chosen article reaches the warehouse editor only when the window's tag is "magazzino".
 */
#include "warehouse/TrovaMagazzino.h"

#include "common/Schede.h"
#include "warehouse/Articolo.h"
#include "warehouse/Magazzino.h"

TfrmTrovaMagazzino* frmTrovaMagazzino = nullptr;

TfrmTrovaMagazzino::TfrmTrovaMagazzino(QWidget* owner)
    : CercaArticoli(owner)
{
    setCaption(QStringLiteral(" Trova articoli in magazzino"));
}

QString TfrmTrovaMagazzino::Riga(const SchedaVista& s) const { return RigaArticolo(s); }

void TfrmTrovaMagazzino::Consegna(const SchedaVista& s, qint64 numero)
{
    if (tag() == QLatin1String("magazzino"))
        CaricaArticoloInEditore(s, numero);
}

void CaricaArticoloInEditore(const SchedaVista& s, qint64 numero)
{
    // Does nothing when the warehouse editor does not exist.
    if (!frmMagazzino)
        return;
    frmMagazzino->MostraScheda(s, numero);
}
