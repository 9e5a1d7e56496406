#pragma once
// The article search: up to ten criteria over "Magazzino.pro"; a double click loads
// the whole article into the warehouse editor (caller tag "magazzino").

#include "views/CercaArticoli.h"

class TfrmTrovaMagazzino : public CercaArticoli {
    Q_OBJECT
public:
    explicit TfrmTrovaMagazzino(QWidget* owner = nullptr);

protected:
    QString Riga(const SchedaVista& s) const override;
    void Consegna(const SchedaVista& s, qint64 numero) override;
};

extern TfrmTrovaMagazzino* frmTrovaMagazzino;

// Loads a whole article into the warehouse editor and sets its card number.
void CaricaArticoloInEditore(const SchedaVista& s, qint64 numero);
