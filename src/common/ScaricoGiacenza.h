#pragma once
// The outcome of the stock rewrite of the part pickers. The warehouse does the
// rewrite; the shared picker window only reads the outcome, so it lives down here.

#include <QString>

struct ScaricoGiacenza {
    enum class Esito {
        Fatto,
        OltreGiacenza,     // the quantity exceeds the stock: nothing written
        QuantitaNonValida, // negative or not finite: nothing written
        GiacenzaNonValida, // the stored stock is not a number: nothing written
        SchedaCambiata,    // refused by `conferma`: nothing written
        ErroreArchivio,    // the file could not be used (or n is not a record)
    };
    Esito esito = Esito::ErroreArchivio;
    QString giacenza; // the new stock as stored
    QString valore;   // the new value as stored
    QString messaggio; // ErroreArchivio: the text to show (the archive's or its lock's)
};
