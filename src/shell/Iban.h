#pragma once
// Check of an IBAN's check digits (MOD 97-10). A satellite: the caller puts the
// IBAN into txtIban; nothing is written back.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmIban : public TForm {
    Q_OBJECT
public:
    explicit TfrmIban(QWidget* owner = nullptr);

    TImage* imgLogo;
    TLabel* lblTitolo;
    TEdit* txtIban;
    TButton* btnControlla;
    TButton* btnChiudi;

    void txtIbanTyping();
    void txtIbanKeyDown(int& key, QChar& keyChar);
    void btnControllaClick();
    void btnChiudiClick();

protected:
    void FormShow() override;
};

extern TfrmIban* frmIban;
