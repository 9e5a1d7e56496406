#pragma once
// The article archive "Magazzino.pro" as the warehouse windows and the part pickers
// use it: its path, the list lines, the under-stock rule and the stock rewrite.

#include "common/ScaricoGiacenza.h"
#include "common/Schede.h"

#include <QString>

#include <functional>

// Program folder + "Magazzino.pro".
QString PercorsoMagazzino();

// The line of the article search and of the under-stock list.
QString RigaArticolo(const SchedaVista& s);
// The line of the inventory.
QString RigaInventario(const SchedaVista& s);

// Stock at or below the re-order level. A stock or re-order text that is not a number
// counts as 0; *leggibile (when given) tells whether both texts were numbers.
bool InEsaurimento(const SchedaVista& s, bool* leggibile = nullptr);

// The stock rewrite of the part pickers: lowers the stock of record n by `quantita`
// and recomputes its value; only the bytes of `Giacenza` and `Valore` change, every
// other byte of the record is written back as it was read, and no other record is
// touched. `conferma` (when given) sees the record as read and may refuse it, for
// instance when it is no longer the article the user chose.
ScaricoGiacenza ScaricaGiacenza(const QString& percorso, qint64 n, double quantita,
                                const std::function<bool(const SchedaVista&)>& conferma = {});
