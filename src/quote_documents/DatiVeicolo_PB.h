#pragma once
// The six vehicle data of the quote on screen: shown from the editor's hidden labels,
// written back on "Applica e chiudi"; they reach the archive when the quote is saved.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmDatiVeicolo_PB : public TForm {
    Q_OBJECT
public:
    explicit TfrmDatiVeicolo_PB(QWidget* owner = nullptr);

    TLabel* lblMemory;
    TLabel* lblIstruzioni;
    TImage* imgVeicolo;
    TLabel* lblVeicolo;
    TEdit* txtVeicolo;
    TRectangle* effVeicolo;
    TLabel* lblMarca;
    TEdit* txtMarca;
    TRectangle* effMarca;
    TLabel* lblColore;
    TEdit* txtColore;
    TRectangle* effColore;
    TLabel* lblImmatricolazione;
    TEdit* txtImmatricolazione;
    TRectangle* effImmatricolazione;
    TLabel* lblAlimentazione;
    TEdit* txtAlimentazione;
    TRectangle* effAlimentazione;
    TLabel* lblTarga;
    TEdit* txtTarga;
    TRectangle* effTarga;
    TButton* btnAnnulla;
    TButton* btnApplica;

    void FormCreate();
    void txtTargaTyping();
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void FormShow() override;
};

extern TfrmDatiVeicolo_PB* frmDatiVeicolo_PB;
