#pragma once
// Check of a VAT number's check digit, naming the tax office that issued it. A
// satellite: the caller puts the number into txtPartitaIva; nothing is written back.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmPartitaIva : public TForm {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget* owner = nullptr);

    TImage* imgLogo;
    TLabel* lblTitolo;
    TEdit* txtPartitaIva;
    TButton* btnControlla;
    TButton* btnChiudi;

    void txtPartitaIvaKeyDown(int& key, QChar& keyChar);
    void btnControllaClick();
    void btnChiudiClick();

protected:
    void FormShow() override;
};

extern TfrmPartitaIva* frmPartitaIva;
