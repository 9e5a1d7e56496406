#pragma once
// Arithmetic of the four checks the small checking windows offer: Italian fiscal
// code, VAT number (with the issuing tax office), payment-card number and IBAN.
// Pure functions: any text goes in, none of them fails.

#include <QString>

// ---- Fiscal code ----

enum class EsitoControllo { LunghezzaErrata, Valido, Errato };

// The check character of the first 15 characters of a fiscal code (capitals and
// digits only); a null QChar when the text is not 15 such characters.
QChar CarattereControlloCodFisc(const QString& primi15);
// Capitals by the a-z rule, then: 16 characters, digits and A-Z only, right check character.
EsitoControllo ControllaCodFisc(const QString& testo);

// ---- VAT number ----

// The check digit (0-9) of the first 10 digits of a VAT number; -1 when the text is
// not 10 digits.
int CifraControlloPartitaIva(const QString& primi10);
// 11 characters, all digits, right check digit.
EsitoControllo ControllaPartitaIva(const QString& testo);
// The tax office for the three-digit key at positions 8 to 10; empty when the key has no row.
QString UfficioIva(const QString& chiave);

// Which check an editor's fiscal-code button opens: a company's fiscal code is its
// VAT number, so a non-empty all-digit text goes to the VAT-number check.
bool CodFiscDaControllareComePartitaIva(const QString& testoTrimmed);

// ---- Payment card ----

// The digits among the first 20 characters, in order.
QString CifreCarta(const QString& testo);
// Luhn formula on a text of digits; an empty text fails.
bool LuhnValido(const QString& cifre);
// The verdict: 0 when the number fails the Luhn check (or has no digit), otherwise the
// first digit minus 2 (1 to 4 name a brand, anything else is a wrong number).
int CodiceCarta(const QString& testo);
// The brand of a right card number; empty when the number is wrong. A right number
// whose first two digits name no brand gives "non determinato".
QString MarcaCarta(const QString& testo);

// ---- IBAN ----

// The MOD 97-10 check after removing blanks and the first "IBAN" (any letter case);
// no length rule here.
bool IbanCheckValido(const QString& testo);
// Trimmed text of exactly 27 characters, then the MOD 97-10 check.
EsitoControllo ControllaIban(const QString& testo);
