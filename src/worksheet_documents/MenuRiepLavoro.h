#pragma once
// The work-sheet summary menu: the year, a customer and a plate to filter by, and the
// interval of emission dates; "Visualizza riepilogo" checks the request and opens the
// summary list, which reads it from these controls.

#include "platform/Controls.h"
#include "platform/Form.h"

class TfrmMenuRiepLavoro : public TForm {
    Q_OBJECT
public:
    explicit TfrmMenuRiepLavoro(QWidget* owner = nullptr);

    TPanel* panContainer;
    TPanel* shpTitolo;
    TLabel* lblTitolo;
    TImage* imgTitolo;
    TPanel* shpRichiesta;
    TLabel* lblCampo01;
    TLabel* titAnno;
    TEdit* txtAnno;
    TLabel* titEsecutore;
    TEdit* txtCliente;
    TLabel* lblCodFisc;
    TEdit* txtTarga;
    TImage* impCodTariffa;
    TLabel* lblCampo02;
    TPanel* shpIntervallo;
    TLabel* lblCampo03;
    TGroupBox* grpDataInizio;
    TLabel* titGiornoInizio;
    TComboEdit* txtGiornoInizio;
    TLabel* titMeseInizio;
    TComboEdit* txtMeseInizio;
    TLabel* lblAnnoInizio;
    TGroupBox* grpDataFine;
    TLabel* titGiornoFine;
    TComboEdit* txtGiornoFine;
    TLabel* titMeseFine;
    TComboEdit* txtMeseFine;
    TLabel* lblAnnoFine;
    TButton* btnEsci;
    TLabel* lblAttendere;
    TButton* btnVisualizza;
    TLabel* lblDataInizio;
    TLabel* lblDataFine;
    TLabel* lblFile;

    void FormCreate();
    void btnEsciClick();
    void txtAnnoExit();
    void txtAnnoKeyUp(int& key, QChar& keyChar);
    void txtAnnoKeyDown(int& key, QChar& keyChar);
    void txtClienteKeyDown(int& key, QChar& keyChar);
    void txtTargaKeyDown(int& key, QChar& keyChar);
    void txtTargaKeyUp(int& key, QChar& keyChar);
    void impCodTariffaClick();
    void btnVisualizzaMouseDown();
    void btnVisualizzaClick();

    // The month number ("01".."12") of a month name, compared lower-cased and trimmed;
    // empty when the text names no month.
    static QString NumeroMese(const QString& mese);

protected:
    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The list-only rule of the four combos; `prossimo` takes the focus on Enter.
    void ComboKeyDown(TComboEdit* combo, QWidget* prossimo, int& key, QChar& keyChar);
    void GiornoExit(TComboEdit* combo);
    void MeseExit(TComboEdit* combo);
    void AnnoNeiGruppi();
    // A refusal: the message, the wait notice hidden and the focus moved.
    void Rifiuta(bool avviso, const QString& testo, QWidget* fuoco);
protected:
    void costruisciParti() override;
};

extern Globale<TfrmMenuRiepLavoro> frmMenuRiepLavoro;

// The look the menu and the summary share: a maximised window with its content on a
// panel of 995 x 692 kept centred on resizing.
TPanel* FinestraRiepilogo(TForm* f);
