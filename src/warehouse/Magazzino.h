#pragma once
// The warehouse editor: one article card at a time over "Magazzino.pro", with the
// price, VAT and stock-value computations and the warehouse's satellite dialogs.

#include "common/EditoreArchivio.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "views/SchedaRegistro.h"

#include <memory>

class TfrmMagazzino : public TForm, public EditoreArchivio {
    Q_OBJECT
public:
    explicit TfrmMagazzino(QWidget* owner = nullptr);

    // Layout
    TPanel* panContainer;
    TPanel* shpContainer;
    TPanel* panControlli;
    TPanel* shpFrecce;
    TGroupBox* shpSezione01;
    TGroupBox* shpSezione02;
    TGroupBox* shpSezione03;
    TGroupBox* shpSezione04;
    TImage* imgDecoro;
    TLabel* lblTitolo;
    TLabel* panInfo;
    TLabel* lblPosizione;

    // Fields, in the order of the Enter chain
    TEdit* txtCodice;
    TEdit* txtTipologia;
    TEdit* txtMarca;
    TEdit* txtModello;
    TEdit* txtDescrizione;
    TEdit* txtAccessori;
    TEdit* txtFornitore;
    TEdit* txtRecapiti;
    TEdit* txtData;
    TEdit* txtDocumento;
    TEdit* txtOrdine;
    TEdit* txtGiacenza;
    TEdit* txtSottoscorta;
    TEdit* txtCosto;
    TEdit* txtValore;
    TEdit* txtPrezzo;
    TComboEdit* txtPercIva;
    TEdit* txtPrezzo_con_Iva;
    TEdit* txtCollocazione;
    TEdit* txtNote;

    TRectangle* effCodice;
    TRectangle* effTipologia;
    TRectangle* effMarca;
    TRectangle* effModello;
    TRectangle* effDescrizione;
    TRectangle* effAccessori;
    TRectangle* effFornitore;
    TRectangle* effRecapiti;
    TRectangle* effData;
    TRectangle* effDocumento;
    TRectangle* effOrdine;
    TRectangle* effGiacenza;
    TRectangle* effSottoscorta;
    TRectangle* effCosto;
    TRectangle* effValore;
    TRectangle* effPrezzo;
    TRectangle* effPercIva;
    TRectangle* effPrezzo_con_Iva;
    TRectangle* effCollocazione;
    TRectangle* effNote;

    // Hidden labels: record fields without an edit, and the three VAT rates
    TLabel* memConsumo;
    TLabel* memAderenza;
    TLabel* memRumore;
    TLabel* memOnde;
    TLabel* lblFile01;
    TLabel* lblFile02;
    TLabel* lblFile03;
    TLabel* lblDesc01;
    TLabel* lblDesc02;
    TLabel* lblDesc03;
    TLabel* lblCartella;
    TLabel* lblCartellaDesc;
    TLabel* memIva01;
    TLabel* memIva02;
    TLabel* memIva03;

    // Buttons inside the sections
    TButton* btnPneumatici;
    TButton* btnAggiungi;
    TButton* btnSottrai;
    TButton* btnValore;
    TButton* btnCalcola;
    TButton* btnScorpora;

    // Image buttons
    TImage* cmdNuovo;
    TImage* cmdDuplica;
    TImage* cmdFile;
    TImage* cmdSalva;
    TImage* cmdTrova;
    TImage* cmdStampa;
    TImage* cmdPDF;
    TImage* cmdWeb;
    TImage* cmdSottoscorta;
    TImage* cmdEsporta;
    TImage* cmdGuida;
    TImage* cmdEsci;
    TImage* cmdPrimo;
    TImage* cmdIndietro;
    TImage* cmdAvanti;
    TImage* cmdUltimo;

    void FormCreate();
    void cmdEsciClick();
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void btnCalcolaClick();
    void btnScorporaClick();
    void btnValoreClick();
    void btnAggiungiClick();
    void btnSottraiClick();
    void btnPneumaticiClick();
    void cmdTrovaClick();
    void cmdSottoscortaClick();
    void cmdEsportaClick();
    void cmdFileClick();
    void cmdGuidaClick();
    // The help text, shared by the help window and the printed guide.
    static QString titoloGuida();
    static QStringList paragrafiGuida();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdWebClick();

    // The address the web search opens for a make and a model (already trimmed).
    static QString IndirizzoRicerca(const QString& marca, const QString& modello);
    // The 24 rows of the article card, from the controls as they are on screen.
    RigheScheda RigheCard() const;

    // The archive as the shared editor operations see it.
    QString PercorsoArchivio() const override;
    const ElencoCampi& Campi() const override { return *m_campi; }
    TipiMessaggioArchivio TipiMessaggio() const override { return TipiArchivioMagazzino; }
    QString Posizione() const override;
    void ImpostaPosizione(const QString& testo) override;
    bool Messaggio(TipoMessaggio tipo, const QString& testo) override;
    void PulisciAllegati() override;
    void FocusPrimoCampo() override;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    bool numeroValido(QWidget* field, const QString& text, const QString& name);
    std::unique_ptr<ElencoCampi> m_campi;
    void apriGiacenza(bool aggiungi);
    void exitNumero(TEdit* field, int decimals, bool amount, const QString& whenEmpty,
                    const QString& whenBad);
protected:
    void costruisciParti() override;
};

extern Globale<TfrmMagazzino> frmMagazzino;
