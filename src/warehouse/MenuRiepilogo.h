#pragma once
// The inventory menu: a category to filter by (or none) and "Visualizza", which opens
// the inventory list.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmMenuRiepilogo : public TForm {
    Q_OBJECT
public:
    explicit TfrmMenuRiepilogo(QWidget* owner = nullptr);

    TPanel* panContainer;
    TLabel* lblTitolo;
    TLabel* lblIstruzioni01;
    TLabel* lblIstruzioni02;
    TLabel* lblTipologia;
    TEdit* txtTipologia;
    TRectangle* effTipologia;
    TButton* btnVisualizza;
    TLabel* lblAttendere;
    TImage* imgGuida;
    TImage* imgEsci;
    TImage* imgDecoro;

    void FormCreate();
    void btnVisualizzaMouseDown();
    void btnVisualizzaClick();
    void imgEsciClick();
    void imgGuidaClick();

protected:
    void FormShow() override;
    void FormClose() override;
protected:
    void costruisciParti() override;
};

extern Globale<TfrmMenuRiepilogo> frmMenuRiepilogo;

// The help text shared by the menu and the inventory list.
QStringList GuidaInventario();
