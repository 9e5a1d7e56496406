#pragma once
// The work-sheet year chooser: a year for the work-sheet editor and a year for the
// summary of the sheets issued. It names the year archive ("2024.lav") in the window
// it opens and opens no file itself.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmMenuLavoro : public TForm {
    Q_OBJECT
public:
    explicit TfrmMenuLavoro(QWidget* owner = nullptr);

    TPanel* panContainer;
    TImage* imgTitolo;
    TLabel* lblTitolo;
    TLabel* lblInformazioni;
    TGroupBox* shpLavoro;
    TLabel* intAnnoLavoro;
    TLabel* titAnnoLavoro;
    TEdit* txtAnnoLavoro;
    TRectangle* effAnnoLavoro;
    TButton* btnApriLavoro;
    TGroupBox* shpRiepLavoro;
    TLabel* intAnnoRiepLavoro;
    TLabel* titAnnoRiepLavoro;
    TEdit* txtAnnoRiepLavoro;
    TRectangle* effAnnoRiepLavoro;
    TButton* btnApriRiepLavoro;
    TImage* imgGuida;
    TImage* imgEsci;
    TLabel* lblMemory; // where to go on closing: "avvio", "lavoro" or "rieplavoro"

    void FormCreate();
    void btnApriLavoroClick();
    void btnApriRiepLavoroClick();
    void imgEsciClick();
    void imgGuidaClick();
    void txtAnnoLavoroKeyDown(int& key, QChar& keyChar);
    void txtAnnoRiepLavoroKeyDown(int& key, QChar& keyChar);

    // A year that may name a year archive: exactly four digits 0-9.
    static bool AnnoValido(const QString& testo);
    // The year archive of a valid year, in the program folder.
    static QString PercorsoAnno(const QString& anno);

protected:
    void FormShow() override;
    void FormClose() override;
protected:
    void costruisciParti() override;
};

extern Globale<TfrmMenuLavoro> frmMenuLavoro;
