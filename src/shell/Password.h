#pragma once
#include "platform/Controls.h"
#include "platform/Form.h"

// The access window, the program's main window.
class TfrmPassword : public TForm {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* owner = nullptr);

    TImage* imgLogo;
    TLabel* lblRigo05;
    TEdit* txtPassword;
    TRectangle* effPassword;
    TButton* cmdOK;
    TButton* cmdEsci;
    TButton* btnCambiaPassword;
    TLabel* lblMemory;

    void txtPasswordChange();
    void txtPasswordKeyDown(int& key, QChar& keyChar);
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

protected:
    void FormShow() override;
};

extern TfrmPassword* frmPassword;

// The password file in the program folder and its key.
QString PercorsoPassword();
enum class EsitoPassword { Giusta, Errata, Illeggibile };
// Compares a typed password (capitalised a-z and trimmed here) with the one stored,
// reading the password file afresh.
EsitoPassword VerificaPassword(const QString& digitata);
