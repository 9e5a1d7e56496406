#pragma once
// The five record layouts and their archive files.

#include "common/Archivio.h"

// Customer record of "Clienti.pro": 38 fields, 3011 bytes.
class TSchedaCliente : public Scheda {
public:
    static constexpr int Dimensione = 3011;
    static const Tracciato& Layout();
    TSchedaCliente() : Scheda(Layout()) {}
};

// Vehicle record of "Flotta_Automezzi.pro": 37 fields, 3635 bytes.
class TSchedaAutomezzo : public Scheda {
public:
    static constexpr int Dimensione = 3635;
    static const Tracciato& Layout();
    TSchedaAutomezzo() : Scheda(Layout()) {}
};

// Spare-part record of "Magazzino.pro": 32 fields, 4805 bytes.
class TSchedaArticolo : public Scheda {
public:
    static constexpr int Dimensione = 4805;
    static const Tracciato& Layout();
    TSchedaArticolo() : Scheda(Layout()) {}
};

// Work-sheet record of the year archives ("2024.lav"): 160 fields, 6230 bytes. The 20
// line items are stored column by column: Quant01..Quant20, Codice01..Codice20,
// Descrizione01..20, Prezzo01..20, PercSconto01..20, Es01..Es20.
class TSchedaLavoro : public Scheda {
public:
    static constexpr int Dimensione = 6230;
    static const Tracciato& Layout();
    TSchedaLavoro() : Scheda(Layout()) {}
};

// Quote record of "Preventivi_30_Voci.pro": 246 fields, 4886 bytes. The 30 line items
// are stored column by column: Quant, Codice, Desc, Prezzo, PercSconto, Importo, Es.
class TSchedaPreventivo : public Scheda {
public:
    static constexpr int Dimensione = 4886;
    static const Tracciato& Layout();
    TSchedaPreventivo() : Scheda(Layout()) {}
};

// Characters a card holds for an attached file's name (File01..File03 of every card).
inline constexpr int CapacitaNomeAllegato = 250;

// The archive files in the program folder.
inline const char* const FileClienti = "Clienti.pro";
inline const char* const FileFlotta = "Flotta_Automezzi.pro";
inline const char* const FileMagazzino = "Magazzino.pro";
inline const char* const FilePreventivi = "Preventivi_30_Voci.pro";
// The work-sheet archive of a year: "2024.lav".
QString FileLavori(int anno);
