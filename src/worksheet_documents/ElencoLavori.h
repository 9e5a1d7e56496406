#pragma once
// The line of a work sheet in every work-sheet list (search, vehicles not yet handed
// back, period summary): number and date, customer, phone, vehicle, plate and total in
// fixed columns. The loaders rebuild it to recognise the chosen sheet, so every list
// must build it here.

#include <QString>

class Scheda;
class SchedaVista;

// "Scheda n. " + number " del " date (24) + customer (28) + "  Tel. " phone (14) +
// make (24) + "  Targa: " plate (12) + "  Tot. € " total (whole).
QString RigaElencoLavoro(const SchedaVista& s);
QString RigaElencoLavoro(const Scheda& s);
