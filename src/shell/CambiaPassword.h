/*
 * Declares the password-change window: three masked edits with their frames, OK and close buttons
 * and a hidden label, plus the global pointer frmCambiaPassword for its shared instance.
 */
#pragma once
#include "platform/Controls.h"
#include "platform/Form.h"

// Changes the access password; needs the old one.
class TfrmCambiaPassword : public TForm {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget* owner = nullptr);

    TImage* imgLogo;
    TEdit* txtPasswordOld;
    TEdit* txtPasswordNew;
    TEdit* txtConferma;
    TRectangle* effPasswordOld;
    TRectangle* effPasswordNew;
    TRectangle* effConferma;
    TButton* cmdEsci;
    TButton* cmdOK;
    TLabel* lblMemory;

    void campiChange();
    void cmdOKClick();
    void cmdEsciClick() { Close(); }

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TfrmCambiaPassword* frmCambiaPassword;
