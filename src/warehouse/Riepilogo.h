#pragma once
// The inventory: the articles of one category (or all), each with its value, and the
// total value of the goods in stock; find-next and print.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmRiepilogo : public TForm {
    Q_OBJECT
public:
    explicit TfrmRiepilogo(QWidget* owner = nullptr);

    TPanel* panContainer;
    TLabel* lblTipologia;
    TLabel* titTipologia;
    TLabel* lblIstruzioni01;
    TLabel* lblIstruzioni02;
    TEdit* txtTrova;
    TButton* btnTrova;
    TListBox* lstRecords;
    TLabel* infValore;
    TLabel* lblTotale;
    TButton* btnStampa;
    TButton* btnEsci;
    TImage* imgGuida;
    TLabel* panInfo;

    void FormCreate();
    void btnEsciClick();
    void btnTrovaClick();
    void btnStampaClick();
    void imgGuidaClick();

    // The lines printed by "Stampa inventario": the list, a dash line and the total.
    QStringList RigheStampa() const;
    // Articles of the last fill whose value was not a number (counted as 0).
    int illeggibili() const { return m_illeggibili; }

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QString m_ricordato;
    int m_illeggibili = 0;
};

extern TfrmRiepilogo* frmRiepilogo;
