#pragma once
// What the work-sheet documents and lists take from the work-sheet editor and give
// back to it: the year archive it has open, and the loading of a chosen sheet.

#include <QString>
#include <QtGlobal>

class SchedaVista;

// The full path of the year archive in the editor's lblFile, trimmed; read afresh at
// every use (empty when there is no editor).
QString PercorsoAnnoLavoro();

// Writes every field of the sheet into the global editor, trimmed, as the editor shows
// a stored sheet, and its position (1-based) into lblPosizione. The editor is not
// cleared first; a flag that is neither "Sì" nor "No" leaves its box as it was.
void CaricaSchedaLavoro(const SchedaVista& s, qint64 numero);
