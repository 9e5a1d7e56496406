#pragma once
// The numbering start of the work sheets: the first sheet number of a year, kept in
// "Vudavuzi_Dozevozuvur.ini" and read by the editor's New. Opened by the work-sheet
// editor with the caller tag "lavoro"; any other tag reads and writes nothing.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmNumerazioneDoc : public TForm {
    Q_OBJECT
public:
    explicit TfrmNumerazioneDoc(QWidget* owner = nullptr);

    TGroupBox* grpInizio;
    TEdit* txtInizio;
    TRectangle* effInizio;
    TButton* btnApplica;
    TButton* btnAnnulla;
    TLabel* lblMemory; // caller tag (hidden)

    void FormCreate();
    void btnApplicaClick();
    void btnAnnullaClick();
    void txtInizioExit();
    void txtInizioKeyDown(int& key, QChar& keyChar);

    // The settings file and its place.
    static QString PercorsoImpostazioni();
    static QString Sezione();
    static QString Chiave();

protected:
    void FormShow() override;
};

extern TfrmNumerazioneDoc* frmNumerazioneDoc;
