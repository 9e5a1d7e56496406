#pragma once
// Numbers as the windows read, round and write them: ',' is the decimal separator,
// no digit grouping, whatever the system locale. Pure functions, no widgets.

#include <QString>

#include <optional>
#include <string>

// Reads a number: blanks (spaces only) around, an optional sign, digits with at most
// one ',', an optional exponent ('E' or 'e', optional sign, digits). At least one
// digit or the ',' must be there, so "," reads 0 and ",5" reads 0.5. "nan", "inf",
// hexadecimal, '.' and values beyond the range of a double are not numbers.
// Returns false (and leaves *out alone) when the text is not a number.
bool LeggiNumero(const QString& s, double* out);

// The pieces of a number text by the grammar above: sign, the digits before and after
// the ',' and the exponent (its sign included). False when the text is not a number.
struct PartiNumero {
    bool negativo = false;
    std::string intera;
    std::string frazione;
    std::string esponente;
};
bool ScomponiNumero(const QString& s, PartiNumero* parti);

// Writes a number in its shortest form: at most 15 significant digits, ',' as the
// separator, no trailing zeros, no separator for whole numbers ("25", "2,5").
// Magnitudes of 1E15 and more and non-zero magnitudes below 0,00001 use the exponent
// form: mantissa, 'E', '-' for negative exponents, no leading zeros ("1E15",
// "1,5E-6", "-2,25E20"). Never "-0".
QString FloatToStr(double x);

// x rounded to n decimals (n < 0 counts as 0): half away from zero on the stored
// binary value, worked out in long double. 1.125 -> 1.13, 2.675 -> 2.67,
// 1.005 -> 1.0, 2.5 -> 3 (n = 0), -2.5 -> -3, -1.234 -> -1.23. Never -0.
double Arrotonda(double x, int n);

// The three forms of a number field.
enum class FormaNumero {
    Importo, // amount: at least two decimals ("12,00", "12,50", "12,3456")
    Semplice, // plain: as FloatToStr writes it ("0,5", "3")
    Intero, // integer: always 0 decimals ("3")
};

// What a field left blank (trimmed text empty) becomes.
enum class RegolaVuoto {
    RestaVuoto, // the text becomes empty
    ComeDigitato, // the text is not touched, blanks included
    DaValore, // the text becomes the rule's blank value
};

struct RegolaNumero {
    int decimali = 2; // 0, 2 or 4 (the integer form always uses 0)
    FormaNumero forma = FormaNumero::Importo;
    RegolaVuoto vuoto = RegolaVuoto::RestaVuoto;
    QString valoreVuoto; // for RegolaVuoto::DaValore
    QString valoreErrore; // what a text that is not a number becomes
};

// What a blank field (trimmed text empty) becomes under the rule; nothing when the text
// is not blank.
std::optional<QString> TestoDelVuoto(const QString& testo, const RegolaNumero& regola);

// The exit rule of a number field: returns the field's new text.
QString NormalizzaNumero(const QString& testo, const RegolaNumero& regola);
QString NormalizzaNumero(const QString& testo, int decimali, FormaNumero forma,
                         RegolaVuoto vuoto, const QString& valoreVuoto,
                         const QString& valoreErrore);

// The amount padding on a number text already written: ",00" appended when there is
// no ',', "0" when it ends in ',' and one digit. Texts in exponent form are left alone.
QString FormaImporto(const QString& testo);
