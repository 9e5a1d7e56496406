#pragma once
// The work-sheet summary: the sheets of one year archive issued in the chosen
// interval whose customer and plate contain the menu's filters, with the total of
// their amounts; find-next and print.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmRiepLavoro : public TForm {
    Q_OBJECT
public:
    explicit TfrmRiepLavoro(QWidget* owner = nullptr);

    TPanel* panContainer;
    TPanel* shpTesta;
    TImage* imgLogo;
    TLabel* lblTipologia;
    TLabel* titTipologia;
    TLabel* lblRigo01;
    TLabel* lblRigo02;
    TImage* imgGuida;
    TEdit* txtTrova;
    TButton* btnTrova;
    TListBox* lstRecords;
    TLabel* infIntervallo;
    TLabel* lblIntervallo;
    TLabel* infTotKmPercorsi;
    TLabel* lblTotCosti;
    TButton* btnStampa;
    TButton* btnEsci;
    TLabel* lblConta;

    void FormCreate();
    void btnTrovaClick();
    void btnStampaClick();
    void imgGuidaClick();
    // The help text, shared by the help window and the printed guide.
    static QString titoloGuida();
    static QStringList paragrafiGuida();
    void btnEsciClick();

    // The lines "Stampa riepilogo" prints: the list, a dash line, the interval, the total.
    QStringList RigheStampa() const;
    // Whether the total of the last fill covers every listed sheet of a wholly read archive.
    bool totaleCompleto() const { return m_completo; }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool m_completo = true;
};

extern TfrmRiepLavoro* frmRiepLavoro;
