#include "platform/Messages.h"

#include "platform/Environment.h"

using platform::MsgAnswer;
using platform::MsgKind;

void Avviso(const QString& text, QWidget* parent) { platform::env().messageBox(parent, MsgKind::Warning, text); }
void Errore(const QString& text, QWidget* parent) { platform::env().messageBox(parent, MsgKind::Error, text); }
void Informazione(const QString& text, QWidget* parent) { platform::env().messageBox(parent, MsgKind::Information, text); }
void ShowMessage(const QString& text, QWidget* parent) { platform::env().messageBox(parent, MsgKind::Plain, text); }

bool Domanda(const QString& text, QWidget* parent)
{
    return platform::env().messageBox(parent, MsgKind::Confirmation, text) != MsgAnswer::No;
}
