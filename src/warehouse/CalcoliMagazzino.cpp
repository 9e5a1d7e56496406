/*
 * Does the warehouse's money and stock arithmetic on field texts. Each function parses its inputs
 * with LeggiNumero and returns nothing, or false flags, when a text is not a number or the result
 * is not finite. Amounts go through ImportoDa, which rounds to 2 decimals and pads to the amount
 * form. Stock totals are written plain with FloatToStr.
 */
#include "warehouse/CalcoliMagazzino.h"

#include "common/IniFile.h"
#include "common/Numeri.h"
#include "common/Text.h"

#include <cmath>

namespace {

// Written in plain form, read back and rounded to 2 decimals, then padded to the
// amount form: the way every computed amount of the card is written.
QString ImportoDa(double x)
{
    double back = 0;
    // Round-trips x through its text, so the amount is rounded from the value as it would be
    // written. If that text does not parse back, x itself is used.
    if (!LeggiNumero(FloatToStr(x), &back))
        back = x;
    return FormaImporto(FloatToStr(Arrotonda(back, 2)));
}

} // namespace

QStringList AliquoteIva(const IniFile& ini)
{
    // Keys and defaults are paired by index: "Aliquota 2" falls back to "10,00".
    const char* keys[3] = {"Aliquota 1", "Aliquota 2", "Aliquota 3"};
    const char* defaults[3] = {"22,00", "10,00", "5,00"};
    QStringList out;
    for (int i = 0; i < 3; ++i) {
        QString v = ini.ReadString(QStringLiteral("Aliquote IVA"), QLatin1String(keys[i]), QString());
        // Only the test trims the text. A value that passes is returned untrimmed.
        if (Trim(v).isEmpty() || Trim(v) == QLatin1String("0,00"))
            v = QLatin1String(defaults[i]);
        out << v;
    }
    return out;
}

std::optional<QString> PrezzoIvato(const QString& prezzo, const QString& aliquota)
{
    double p = 0, r = 0;
    if (!LeggiNumero(prezzo, &p) || !LeggiNumero(aliquota, &r))
        return std::nullopt;
    // For a price of 100 at a rate of 22, the VAT is 22 and the total 122, written in amount form.
    const double iva = p * r / 100;
    const double totale = p + iva;
    if (!std::isfinite(totale))
        return std::nullopt;
    return ImportoDa(totale);
}

std::optional<Scorporo> Scorpora(const QString& prezzoIvato, const QString& aliquota)
{
    double r = 0, g = 0;
    if (!LeggiNumero(aliquota, &r) || !LeggiNumero(prezzoIvato, &g))
        return std::nullopt;
    // For 122 at a rate of 22, this gives 100. A rate of -100 divides by zero, and the non-finite
    // result returns nothing.
    const double prezzo = g * 100 / (r + 100);
    if (!std::isfinite(prezzo))
        return std::nullopt;
    return Scorporo{ImportoDa(prezzo), FloatToStr(r)};
}

ValoreMerce CalcolaValore(const QString& costo, const QString& giacenza)
{
    ValoreMerce v;
    double c = 0, g = 0;
    // A blank text is replaced before parsing, so only text that is present and malformed clears
    // its flag.
    v.costoValido = LeggiNumero(Trim(costo).isEmpty() ? QStringLiteral("0,00") : costo, &c);
    v.giacenzaValida = LeggiNumero(Trim(giacenza).isEmpty() ? QStringLiteral("0") : giacenza, &g);
    if (!v.costoValido || !v.giacenzaValida)
        return v;
    const double prodotto = c * g;
    // An overflowing product is reported as a bad cost, and `valore` stays empty.
    if (!std::isfinite(prodotto)) {
        v.costoValido = false;
        return v;
    }
    v.valore = ImportoDa(prodotto);
    return v;
}

std::optional<QString> TotaleGiacenza(const QString& giacenza, const QString& quantita, int verso)
{
    double g = 0, q = 0;
    if (!LeggiNumero(giacenza, &g) || !LeggiNumero(quantita, &q))
        return std::nullopt;
    // Only the sign of verso matters: 5 and 1 both add.
    const double totale = verso > 0 ? g + q : verso < 0 ? g - q : g;
    if (!std::isfinite(totale))
        return std::nullopt;
    return FloatToStr(totale);
}

QString NumeroIntero(const QString& testo)
{
    return NormalizzaNumero(testo, 0, FormaNumero::Intero, RegolaVuoto::DaValore,
                            QStringLiteral("0"), QStringLiteral("0"));
}

QString TestoTotale(double totale)
{
    QString t = FormaImporto(FloatToStr(Arrotonda(totale, 4)));
    // A value below 1 can come out with no leading digit, as ",50" for 0.5. The added zero makes
    // it "0,50" before "€ " is put in front.
    if (t.startsWith(QLatin1Char(',')))
        t.prepend(QLatin1Char('0'));
    return QStringLiteral("€ ") + Trim(t);
}
