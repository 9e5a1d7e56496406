/*
 * Declares the credits window, whose web icon and link share one address; the window centres on
 * its owner each time it is shown.
 */
#pragma once
#include "platform/Controls.h"
#include "platform/Form.h"

// The credits box, with the maker's web address.
class TfrmSplash : public TForm {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* owner = nullptr);

    TImage* imgLogo;
    TImage* imgWeb;
    TLink* lnkWeb;
    TButton* btnChiudi;

    void lnkWebClick();
    void btnChiudiClick() { Close(); }

    static QString sitoProduttore();

protected:
    void FormShow() override { centreOnOwner(); }
};

extern TfrmSplash* frmSplash;
