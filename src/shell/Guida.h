#pragma once
#include "platform/Controls.h"
#include "platform/Form.h"

// The help window: a title and a text its caller puts in, and the PDF guide.
class TfrmGuida : public TForm {
    Q_OBJECT
public:
    explicit TfrmGuida(QWidget* owner = nullptr);

    TImage* imgLogo;
    TLabel* lblTitolo;
    TMemo* txtGuida;
    TImage* imgPDF;
    TLink* lnkWeb;
    TButton* btnChiudi;

    void lnkWebClick();
    void btnChiudiClick() { Close(); }

protected:
    void FormShow() override;
};

extern TfrmGuida* frmGuida;

// Every help button: a fresh help window with the caller as owner, the title and the
// paragraphs joined by an empty line, shown modally and freed.
void ApriGuida(QWidget* owner, const QString& titolo, const QStringList& paragrafi);
