/*
 * Maps each message kind to a call to the environment's messageBox with the matching MsgKind, so
 * every box goes through platform::env(). MostraMessaggio switches on TipoMessaggio and hands off
 * to these wrappers.
 */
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
    // Tested against No rather than Yes, so any answer messageBox returns other than No counts as
    // agreement.
    return platform::env().messageBox(parent, MsgKind::Confirmation, text) != MsgAnswer::No;
}

bool DomandaDistruttiva(const QString& text, QWidget* parent)
{
    // Tested against Yes, the reverse of Domanda, so any other answer means refusal.
    return platform::env().messageBox(parent, MsgKind::DiscardConfirmation, text) == MsgAnswer::Yes;
}

bool MostraMessaggio(TipoMessaggio tipo, const QString& text, QWidget* parent)
{
    switch (tipo) {
    // Breaks without calling messageBox and reaches the final return true.
    case TipoMessaggio::Nessuno: break;
    case TipoMessaggio::Avviso: Avviso(text, parent); break;
    case TipoMessaggio::Errore: Errore(text, parent); break;
    case TipoMessaggio::Informazione: Informazione(text, parent); break;
    case TipoMessaggio::Domanda: return Domanda(text, parent);
    case TipoMessaggio::DomandaDistruttiva: return DomandaDistruttiva(text, parent);
    case TipoMessaggio::Semplice: ShowMessage(text, parent); break;
    }
    return true;
}
