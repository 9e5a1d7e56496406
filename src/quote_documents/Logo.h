#pragma once
// The issuer's logo on the documents: the user picks a picture (or the blank or the
// built-in one) and "Applica e chiudi" stores it as "Logo.bmp" in the program folder.

#include "platform/Controls.h"
#include "platform/Form.h"

#include <QImage>

class TfrmLogo : public TForm {
    Q_OBJECT
public:
    explicit TfrmLogo(QWidget* owner = nullptr);

    TLabel* lblTitolo;
    TLabel* lblIstruzioni;
    TPanel* panLogo;
    TImage* imgLogo; // the logo being edited, fitted into its area for display
    TImage* imgEuro; // back to the built-in picture
    TImage* btnCancLogo; // blank logo
    TButton* btnAnnulla;
    TButton* btnSfoglia;
    TButton* btnApplica;

    // The picture held by the dialog, at its own size.
    const QImage& logo() const { return m_logo; }

    void FormCreate();
    void btnSfogliaClick();
    void btnCancLogoClick();
    void imgEuroClick();
    void btnApplicaClick();
    void btnAnnullaClick();

protected:
    void FormShow() override;

private:
    void mostra(const QImage& img);
    QImage m_logo;
};

extern TfrmLogo* frmLogo;
