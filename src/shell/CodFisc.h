#pragma once
// Check of a fiscal code's check character. A satellite: the caller puts the code
// into txtCodFisc; the verdict is shown in a message box and nothing is written back.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmCodFisc : public TForm {
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget* owner = nullptr);

    TImage* imgLogo;
    TLabel* lblTitolo;
    TEdit* txtCodFisc;
    TButton* btnControlla;
    TButton* btnChiudi;

    void txtCodFiscTyping();
    void txtCodFiscKeyDown(int& key, QChar& keyChar);
    void btnControllaClick();
    void btnChiudiClick();

protected:
    void FormShow() override;
};

extern TfrmCodFisc* frmCodFisc;

// What the editors' fiscal-code buttons call: a non-empty all-digit code (a company's
// fiscal code is its VAT number) goes to the VAT-number check, anything else, an
// empty code included, to the fiscal-code check. The code is trimmed here.
void ApriControlloCodFisc(QWidget* owner, const QString& codice);
