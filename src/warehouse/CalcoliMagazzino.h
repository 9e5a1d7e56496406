#pragma once
// The warehouse's arithmetic on field texts: price with VAT, price without VAT, stock
// value, stock change, the VAT rates of the settings file and the inventory total.
// Pure functions over texts with ',' as decimal separator; no widgets, no files
// except the settings file read by AliquoteIva.

#include <QString>
#include <QStringList>

#include <optional>

class IniFile;

// The three VAT rates of section "Aliquote IVA": a missing, blank or "0,00" value
// takes the default of its place ("22,00", "10,00", "5,00"); any other text is kept.
QStringList AliquoteIva(const IniFile& ini);

// Price with VAT from price and rate (the Calcola button): amount form, 2 decimals.
// Nothing when either text is not a number.
std::optional<QString> PrezzoIvato(const QString& prezzo, const QString& aliquota);

// Price without VAT from price with VAT and rate (the Scorpora button).
struct Scorporo {
    QString prezzo;   // amount form, 2 decimals
    QString aliquota; // the rate in plain form ("22,00" becomes "22")
};
std::optional<Scorporo> Scorpora(const QString& prezzoIvato, const QString& aliquota);

// The stock value: cost x stock, amount form with 2 decimals. An empty cost counts as
// "0,00", an empty stock as "0". The flags tell which text did not convert.
struct ValoreMerce {
    std::optional<QString> valore;
    bool costoValido = true;
    bool giacenzaValida = true;
};
ValoreMerce CalcolaValore(const QString& costo, const QString& giacenza);

// The stock dialog's total: stock + quantity (verso > 0) or stock - quantity
// (verso < 0), written in plain form and not rounded; verso 0 returns the stock as
// written. Nothing when a text is not a number.
std::optional<QString> TotaleGiacenza(const QString& giacenza, const QString& quantita, int verso);

// The integer exit rule of the stock fields: empty and bad numbers give "0".
QString NumeroIntero(const QString& testo);

// The inventory total as shown: rounded to 4 decimals, at least two decimals,
// "€ " in front ("€ 1234,50").
QString TestoTotale(double totale);
