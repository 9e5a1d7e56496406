#pragma once
// The password store. The older form is a keyed XOR stream written as hexadecimal
// text; it is still read, but a changed password is always written as a salted
// Argon2id hash.

#include <QString>

// Scrambles the low 8 bits of each character (length taken modulo 256).
QString Cripta(const QString& plain);
// Unscrambles; false (and *ok unset) when a pair is not hexadecimal.
QString Decripta(const QString& hex, bool* ok);

// True when the stored value is a hash written by PasswordHash.
bool IsPasswordHash(const QString& stored);
// A salted Argon2id hash of the password (UTF-8); empty on failure.
QString PasswordHash(const QString& password);
// Checks a password against a stored value in either form.
// Returns false with *readError set when the stored value is unreadable.
bool PasswordMatches(const QString& stored, const QString& password, bool* readError);
