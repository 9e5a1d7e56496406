/*
 * Decides for each key press whether a field takes it. The two digit filters let Backspace,
 * Delete, Left and Right through by key code and then judge only the character. The two
 * description filters judge only the character against a fixed set and let everything else
 * through.
 */
#include "common/KeyFilters.h"

#include <QString>

namespace {
// Windows key codes of Backspace, Left, Right and Delete.
constexpr int kBack = 8, kLeft = 37, kRight = 39, kDelete = 46;

bool editingKey(int key) { return key == kBack || key == kDelete || key == kLeft || key == kRight; }

void swallow(int& key, QChar& keyChar)
{
    key = 0;
    keyChar = QChar(0);
}

bool inDescriptionSet(QChar c, bool degree)
{
    static const QString set = QStringLiteral(
        "&/<>\u00A3"
        "\u00C0\u00C1\u00C2\u00C4\u00C7\u00C8\u00C9\u00CA\u00CB\u00CC\u00CD\u00CE\u00CF\u00D1"
        "\u00D2\u00D3\u00D4\u00D6\u00D9\u00DA\u00DB\u00DC"
        "\u00E0\u00E1\u00E2\u00E4\u00E7\u00E8\u00E9\u00EA\u00EB\u00EC\u00ED\u00EE\u00EF\u00F1"
        "\u00F2\u00F3\u00F4\u00F6\u00F9\u00FA\u00FB\u00FC");
    const ushort u = c.unicode();
    // Control characters, among them the zero of a key that types nothing, and anything above 255
    // are never in the set, so they pass.
    if (u < 32 || u > 255)
        return false;
    if (degree && u == 0xB0)
        return true;
    return set.contains(c);
}
} // namespace

void FiltroNumerico(int& key, QChar& keyChar)
{
    if (editingKey(key))
        return;
    const ushort u = keyChar.unicode();
    // A key that is not one of the editing keys and types nothing arrives with character 0, so it
    // is swallowed here.
    if (u != ',' && (u < '0' || u > '9'))
        swallow(key, keyChar);
}

void FiltroCifre(int& key, QChar& keyChar)
{
    if (editingKey(key))
        return;
    const ushort u = keyChar.unicode();
    if (u < '0' || u > '9')
        swallow(key, keyChar);
}

void FiltroDescrizione(int& key, QChar& keyChar)
{
    if (inDescriptionSet(keyChar, false))
        swallow(key, keyChar);
}

void FiltroDescrizioneGradi(int& key, QChar& keyChar)
{
    if (inDescriptionSet(keyChar, true))
        swallow(key, keyChar);
}
