#pragma once
// The numbering start of the work sheets: the first sheet number of a year, kept in
// "Vudavuzi_Dozevozuvur.ini" and read by the editor's New. Opened by the work-sheet
// editor with the caller tag "lavoro"; any other tag reads and writes nothing.

#include "views/FinestraNumerazione.h"

class TfrmNumerazioneDoc : public FinestraNumerazione {
    Q_OBJECT
public:
    explicit TfrmNumerazioneDoc(QWidget* owner = nullptr);

    // The settings file and its place, read also by the editor's New.
    static QString PercorsoImpostazioni();
    static QString Sezione();
    static QString Chiave() { return FinestraNumerazione::Chiave(); }
};

extern TfrmNumerazioneDoc* frmNumerazioneDoc;
