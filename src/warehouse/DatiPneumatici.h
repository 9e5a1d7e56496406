#pragma once
// Tyre data of an article: make, model and the four values of the tyre label.
// Its "Applica e chiudi" writes them into the warehouse editor on screen.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmDatiPneumatici : public TForm {
    Q_OBJECT
public:
    explicit TfrmDatiPneumatici(QWidget* owner = nullptr);

    TLabel* lblIstruzioni;
    TImage* imgPneumatico;
    TImage* imgConsumo;
    TImage* imgAderenza;
    TImage* imgRumore;
    TImage* imgOnde;
    TLabel* lblMarca;
    TEdit* txtMarca;
    TRectangle* effMarca;
    TLabel* lblModello;
    TEdit* txtModello;
    TRectangle* effModello;
    TLabel* lblConsumo;
    TComboEdit* txtConsumo;
    TRectangle* effConsumo;
    TLabel* lblAderenza;
    TComboEdit* txtAderenza;
    TRectangle* effAderenza;
    TLabel* lblRumore;
    TEdit* txtRumore;
    TRectangle* effRumore;
    TLabel* lblDb;
    TLabel* lblOnde;
    TComboEdit* txtOnde;
    TRectangle* effOnde;
    TButton* btnApplica;
    TButton* btnAnnulla;

    void FormCreate();
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void FormShow() override;
};

extern TfrmDatiPneumatici* frmDatiPneumatici;
