#pragma once
// The program's message boxes. Every message goes through one of them.

#include "common/EditoreArchivio.h"

#include <QString>

class QWidget;

void Avviso(const QString& text, QWidget* parent = nullptr);
void Errore(const QString& text, QWidget* parent = nullptr);
void Informazione(const QString& text, QWidget* parent = nullptr);
// Yes/No question: false only when the answer is No (closing the box counts as Yes).
bool Domanda(const QString& text, QWidget* parent = nullptr);
// Yes/No question whose Yes throws away what the user typed or another workstation's
// change: true only when the answer is Yes (Esc and closing the box count as No).
bool DomandaDistruttiva(const QString& text, QWidget* parent = nullptr);
void ShowMessage(const QString& text, QWidget* parent = nullptr);
// The box of the given kind (the editors' archive messages); Nessuno shows nothing.
// The answer of a Domanda or DomandaDistruttiva; true for the other kinds.
bool MostraMessaggio(TipoMessaggio tipo, const QString& text, QWidget* parent = nullptr);
