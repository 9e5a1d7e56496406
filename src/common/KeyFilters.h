#pragma once
// Key filters of the input fields. They receive the Windows key code and the typed
// character; swallowing a key zeroes both.

#include <QChar>

// Digits and ',' only (Backspace, Delete, Left and Right pass).
void FiltroNumerico(int& key, QChar& keyChar);
// Digits only (Backspace, Delete, Left and Right pass).
void FiltroCifre(int& key, QChar& keyChar);
// Keeps out & / < > £ and the accented letters of the set; keys without a character pass.
void FiltroDescrizione(int& key, QChar& keyChar);
// The same set plus the degree sign.
void FiltroDescrizioneGradi(int& key, QChar& keyChar);
