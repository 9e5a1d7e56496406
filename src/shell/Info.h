/*
 * Declares the about window: logo, e-mail icon, a link to the support address and a close button,
 * and it re-centres itself each time it is shown.
 */
#pragma once
#include "platform/Controls.h"
#include "platform/Form.h"

// The about box, with the support address.
class TfrmInfo : public TForm {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* owner = nullptr);

    TImage* imgLogo;
    TImage* imgEmail;
    TLink* lnkWeb;
    TButton* btnChiudi;

    void lnkWebClick();
    void btnChiudiClick() { Close(); }

    static QString indirizzoAssistenza();

protected:
    void FormShow() override { centreOnScreen(); }
};

extern TfrmInfo* frmInfo;
