#pragma once
// Changes the stock on hand shown in the warehouse editor by a quantity, adding or
// subtracting as its quantity label says.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmGiacenza : public TForm {
    Q_OBJECT
public:
    explicit TfrmGiacenza(QWidget* owner = nullptr);

    TLabel* lblGiacenza;
    TEdit* txtGiacenza;
    TLabel* lblAggiunta;
    TEdit* txtAggiunta;
    TButton* btnTotale;
    TEdit* txtTotale;
    TButton* btnAggiorna;
    TButton* btnChiudi;

    void btnTotaleClick();
    void btnAggiornaClick();
    void btnChiudiClick();
    void txtGiacenzaExit();
    void txtAggiuntaExit();
    void txtGiacenzaKeyDown(int& key, QChar& keyChar);
    void txtAggiuntaKeyDown(int& key, QChar& keyChar);

private:
    // The total computation; false when a text did not convert (the fields then read "0").
    bool calcolaTotale();
    void numberKey(TEdit* field, QWidget* next, int& key, QChar& keyChar);
};

extern TfrmGiacenza* frmGiacenza;
