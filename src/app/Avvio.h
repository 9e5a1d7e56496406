#pragma once
#include "platform/Controls.h"
#include "platform/Form.h"

// The start menu: the six modules, about, credits, help and exit.
class TfrmAvvio : public TForm {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget* owner = nullptr);

    TPanel* panContainer;
    TPanel* shpSfondo;
    TImage* icoTitolo;
    TImage* icoSottotitolo;
    TImage* imgClienti;
    TImage* btnClienti;
    TImage* imgAutomezzi;
    TImage* btnAutomezzi;
    TImage* imgLavoro;
    TImage* btnLavoro;
    TImage* imgMagazzino;
    TImage* btnMagazzino;
    TImage* imgInventario;
    TImage* btnInventario;
    TImage* imgPreventivi;
    TImage* btnPreventivi;
    TImage* imgInfo;
    TImage* imgGuida;
    TImage* imgCopyright;
    TImage* imgEsci;
    TImage* icoSito;

    void imgClientiClick();
    void imgAutomezziClick();
    void imgLavoroClick();
    void imgMagazzinoClick();
    void imgInventarioClick();
    void imgPreventiviClick();
    void imgInfoClick();
    void imgGuidaClick();
    void imgCopyrightClick();
    void imgEsciClick();
    void icoSitoClick();

protected:
    void FormShow() override;
    void FormClose() override;

private:
    // Shows a module window and hides the menu; a module not in this build does nothing.
    void apriModulo(TForm* modulo);
};

extern TfrmAvvio* frmAvvio;
