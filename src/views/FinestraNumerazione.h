#pragma once
// The numbering-start dialog of a document archive: shows the first number kept in a
// settings file and writes it back on "Applica e chiudi". The caller tag decides
// whether the dialog reads and writes at all; with another tag it shows "1" and
// stores nothing. A settings file that cannot be written is reported, and the dialog
// stays open.

#include "platform/Controls.h"
#include "platform/Form.h"

class FinestraNumerazione : public TForm {
    Q_OBJECT
public:
    // `tag`: the caller tag that reads and writes; `fileIni`, `sezione`: where the
    // key "Inizio" lives (file name in the program folder); `conNote`: the two notes
    // on how the numbering works, under the field.
    FinestraNumerazione(QWidget* owner, const QString& tag, const QString& fileIni,
                        const QString& sezione, bool conNote = true);

    TLabel* lblMemory;
    TGroupBox* grpInizio;
    TEdit* txtInizio;
    TRectangle* effInizio;
    TLabel* lblNota01 = nullptr;
    TLabel* lblNota02 = nullptr;
    TButton* btnAnnulla;
    TButton* btnApplica;

    void FormCreate();
    void txtInizioExit();
    void txtInizioKeyDown(int& key, QChar& keyChar);
    void btnApplicaClick();
    void btnAnnullaClick();

    QString PercorsoIni() const;
    // The key the start is kept under, in the caller's section.
    static QString Chiave();

protected:
    void FormShow() override;

private:
    bool chiamatoDa() const;
    QString m_tag, m_fileIni, m_sezione;
};
