#pragma once
// Check of a payment-card number (Luhn formula) naming the card's brand. A
// satellite: the caller puts the number into txtNumero; nothing is written back.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmCarta : public TForm {
    Q_OBJECT
public:
    explicit TfrmCarta(QWidget* owner = nullptr);

    TImage* imgLogo;
    TLabel* lblTitolo;
    TEdit* txtNumero;
    TButton* btnControlla;
    TButton* btnChiudi;

    void txtNumeroTyping();
    void txtNumeroKeyDown(int& key, QChar& keyChar);
    void btnControllaClick();
    void btnChiudiClick();

protected:
    void FormShow() override;
};

extern TfrmCarta* frmCarta;
