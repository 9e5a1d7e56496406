#pragma once
// The work-sheet editor: one sheet at a time over the year archive named by lblFile
// ("2024.lav"), with its header fields, the 20 line items of panDettagli and the
// launchers of the sheet's documents and lists.
//
// The named controls below are the editor's interface: pickers, loaders and print
// windows read and write them directly on the global frmLavoro. Riga(n) reaches the
// controls of line item n (1..20) without spelling out the name.

#include "common/EditoreArchivio.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QStringList>

#include <memory>

class TfrmLavoro : public TForm, public EditoreArchivio {
    Q_OBJECT
public:
    TfrmLavoro();
    ~TfrmLavoro() override;

    static constexpr int NumeroRighe = 20;

    // Surfaces (the background clears the status line)
    TPanel* panContainer;
    TPanel* shpContainer;
    TPanel* shpSfondo; // the field area; panDettagli lies over it
    TGroupBox* shpSezione01; // vehicle
    TGroupBox* shpSezione02; // customer
    TGroupBox* shpSezione03; // intake and work
    TPanel* panNumFattura; // sheet number block
    TPanel* shpNumFattura;
    TPanel* bkgRiconsegnati; // closing row
    TPanel* shpRiconsegnati;
    TPanel* shpNuovo; // toolbar groups
    TPanel* shpStampa;
    TPanel* shpAllega;
    TPanel* shpRecord;
    TPanel* shpNumerazione;
    TPanel* shpInfo;
    TPanel* shpEsci;
    TLabel* panInfo; // status line

    // Toolbar, left to right
    TImage* cmdNuovo;
    TImage* cmdSalva;
    TImage* cmdTrova;
    TImage* cmdImporta;
    TImage* cmdAnteprima;
    TImage* cmdStampa;
    TImage* cmdPDF;
    TImage* cmdAllega;
    TImage* cmdRiconsegnati;
    TImage* cmdPrimo;
    TImage* cmdIndietro;
    TLabel* lblPosizione; // 1-based number of the stored sheet on screen; empty for a new one
    TImage* cmdAvanti;
    TImage* cmdUltimo;
    TImage* cmdNumerazione;
    TImage* cmdEsporta;
    TImage* cmdGuida;
    TImage* cmdEsci;

    // Header fields, in the order of the Enter cycle
    TEdit* txtVeicolo;
    TEdit* txtMarca;
    TEdit* txtColore; // the chassis number ("Telaio:")
    TEdit* txtImmatricolazione;
    TEdit* txtAlimentazione;
    TEdit* txtTarga;
    TComboEdit* txtCarburante;
    TEdit* txtKm;
    TEdit* txtTagliando;
    TEdit* txtOlio;
    TEdit* txtNumScheda;
    TEdit* txtData;
    TEdit* txtPagamento;
    TEdit* txtCliente;
    TEdit* txtCodFisc;
    TEdit* txtRecapito;
    TEdit* txtIndirizzoRes;
    TEdit* txtDataAccetta;
    TEdit* txtOraAccetta;
    TComboEdit* txtLuogo;
    TEdit* txtMeccanico;
    TEdit* txtAnomalie;
    TEdit* txtControlli;
    TEdit* txtLavori;
    TEdit* txtRicambi;
    TEdit* txtRaccomandazioni;
    TComboEdit* txtStato;
    TEdit* txtAnnotazioni;
    TEdit* txtFattura;
    TEdit* txtTotFattura;
    TEdit* txtDataRiconsegna;
    TEdit* txtOraRiconsegna;

    // Focus frames of the header fields
    TRectangle* effVeicolo;
    TRectangle* effMarca;
    TRectangle* effColore;
    TRectangle* effImmatricolazione;
    TRectangle* effAlimentazione;
    TRectangle* effTarga;
    TRectangle* effCarburante;
    TRectangle* effKm;
    TRectangle* effTagliando;
    TRectangle* effOlio;
    TRectangle* effNumScheda;
    TRectangle* effData;
    TRectangle* effPagamento;
    TRectangle* effCliente;
    TRectangle* effCodFisc;
    TRectangle* effRecapito;
    TRectangle* effIndirizzoRes;
    TRectangle* effDataAccetta;
    TRectangle* effOraAccetta;
    TRectangle* effLuogo;
    TRectangle* effMeccanico;
    TRectangle* effAnomalie;
    TRectangle* effControlli;
    TRectangle* effLavori;
    TRectangle* effRicambi;
    TRectangle* effRaccomandazioni;
    TRectangle* effStato;
    TRectangle* effAnnotazioni;
    TRectangle* effFattura;
    TRectangle* effTotFattura;
    TRectangle* effDataRiconsegna;
    TRectangle* effOraRiconsegna;

    TCheckBox* chkGaranzia;
    TCheckBox* chkRiconsegnato;

    // Stamps: today's date or the current time into their field
    TImage* impData;
    TImage* impDataAccetta;
    TImage* impDataRiconsegna;
    TImage* impOraAccetta;
    TImage* impOraRiconsegna;

    TImage* btnCodFisc; // fiscal-code / VAT-number check
    TButton* btnDettagli; // "Elenco prodotti e servizi forniti"
    TFocusHolder* btnFocus;

    // Line-items panel, hidden until btnDettagli opens it
    TPanel* panDettagli;
    TPanel* bkgDettagli;
    TImage* titDettagli;
    TButton* btnChiudi;
    TButton* btnStampa; // detailed print
    TLabel* lblQuant; // column titles
    TLabel* lblCodice;
    TLabel* lblDescrizione;
    TLabel* lblPrezzo;
    TLabel* lblPercSconto;
    TLabel* lblEs;
    // Row NN: number label, quantity, article code, description, unit price, discount,
    // VAT-exempt box and the warehouse-import picture.
    TLabel *lblNum01, *lblNum02, *lblNum03, *lblNum04, *lblNum05;
    TLabel *lblNum06, *lblNum07, *lblNum08, *lblNum09, *lblNum10;
    TLabel *lblNum11, *lblNum12, *lblNum13, *lblNum14, *lblNum15;
    TLabel *lblNum16, *lblNum17, *lblNum18, *lblNum19, *lblNum20;
    TEdit *txtQuant01, *txtQuant02, *txtQuant03, *txtQuant04, *txtQuant05;
    TEdit *txtQuant06, *txtQuant07, *txtQuant08, *txtQuant09, *txtQuant10;
    TEdit *txtQuant11, *txtQuant12, *txtQuant13, *txtQuant14, *txtQuant15;
    TEdit *txtQuant16, *txtQuant17, *txtQuant18, *txtQuant19, *txtQuant20;
    TEdit *txtCodice01, *txtCodice02, *txtCodice03, *txtCodice04, *txtCodice05;
    TEdit *txtCodice06, *txtCodice07, *txtCodice08, *txtCodice09, *txtCodice10;
    TEdit *txtCodice11, *txtCodice12, *txtCodice13, *txtCodice14, *txtCodice15;
    TEdit *txtCodice16, *txtCodice17, *txtCodice18, *txtCodice19, *txtCodice20;
    TEdit *txtDescrizione01, *txtDescrizione02, *txtDescrizione03, *txtDescrizione04, *txtDescrizione05;
    TEdit *txtDescrizione06, *txtDescrizione07, *txtDescrizione08, *txtDescrizione09, *txtDescrizione10;
    TEdit *txtDescrizione11, *txtDescrizione12, *txtDescrizione13, *txtDescrizione14, *txtDescrizione15;
    TEdit *txtDescrizione16, *txtDescrizione17, *txtDescrizione18, *txtDescrizione19, *txtDescrizione20;
    TEdit *txtPrezzo01, *txtPrezzo02, *txtPrezzo03, *txtPrezzo04, *txtPrezzo05;
    TEdit *txtPrezzo06, *txtPrezzo07, *txtPrezzo08, *txtPrezzo09, *txtPrezzo10;
    TEdit *txtPrezzo11, *txtPrezzo12, *txtPrezzo13, *txtPrezzo14, *txtPrezzo15;
    TEdit *txtPrezzo16, *txtPrezzo17, *txtPrezzo18, *txtPrezzo19, *txtPrezzo20;
    TEdit *txtPercSconto01, *txtPercSconto02, *txtPercSconto03, *txtPercSconto04, *txtPercSconto05;
    TEdit *txtPercSconto06, *txtPercSconto07, *txtPercSconto08, *txtPercSconto09, *txtPercSconto10;
    TEdit *txtPercSconto11, *txtPercSconto12, *txtPercSconto13, *txtPercSconto14, *txtPercSconto15;
    TEdit *txtPercSconto16, *txtPercSconto17, *txtPercSconto18, *txtPercSconto19, *txtPercSconto20;
    TCheckBox *chkEs01, *chkEs02, *chkEs03, *chkEs04, *chkEs05;
    TCheckBox *chkEs06, *chkEs07, *chkEs08, *chkEs09, *chkEs10;
    TCheckBox *chkEs11, *chkEs12, *chkEs13, *chkEs14, *chkEs15;
    TCheckBox *chkEs16, *chkEs17, *chkEs18, *chkEs19, *chkEs20;
    TImage *impMag01, *impMag02, *impMag03, *impMag04, *impMag05;
    TImage *impMag06, *impMag07, *impMag08, *impMag09, *impMag10;
    TImage *impMag11, *impMag12, *impMag13, *impMag14, *impMag15;
    TImage *impMag16, *impMag17, *impMag18, *impMag19, *impMag20;

    // Hidden labels
    TLabel* lblFile; // full path of the open year archive, set by the year chooser
    TLabel* lblAnno; // the year, set by the year chooser
    TLabel* lblInizio; // numbering start read by New
    TLabel* lblFile01;
    TLabel* lblFile02;
    TLabel* lblFile03;
    TLabel* lblDesc01;
    TLabel* lblDesc02;
    TLabel* lblDesc03;

    // The controls of line item n (1..20).
    struct RigaDettaglio {
        TLabel* lblNum;
        TEdit* txtQuant;
        TEdit* txtCodice;
        TEdit* txtDescrizione;
        TEdit* txtPrezzo;
        TEdit* txtPercSconto;
        TCheckBox* chkEs;
        TImage* impMag;
    };
    RigaDettaglio Riga(int n) const;
    // The 32 header fields in the order of the Enter cycle (combo edits as themselves).
    QList<QWidget*> CampiTestata() const;

    // Handlers
    void FormCreate();
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void btnFocusClick();
    void cmdTrovaClick();
    void cmdImportaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdAllegaClick();
    void cmdRiconsegnatiClick();
    void cmdNumerazioneClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void btnCodFiscClick();
    void btnDettagliClick();
    void btnChiudiClick();
    void btnStampaClick();
    void impMagClick(int riga); // impMag01Click .. impMag20Click
    void impDataClick();
    void impDataAccettaClick();
    void impDataRiconsegnaClick();
    void impOraAccettaClick();
    void impOraRiconsegnaClick();

    // Clears the sheet: every field empty, total "0,00", boxes unticked, panel hidden,
    // position empty, focus on txtVeicolo.
    void PulisciScheda();
    // Record to controls (the loaders' rule; nothing is cleared first) and back.
    void CaricaScheda(const SchedaVista& s);
    void CompilaScheda(Scheda& s);
    // A loader's delivery: the record read afresh is shown and n becomes the position.
    void CaricaScheda(const SchedaVista& s, qint64 numero);
    // The field being edited gives up the focus, so its exit rule (number
    // normalisation, frame) has run before a command reads the fields.
    void LasciaCampo();

    // The archive as the shared editor operations see it.
    QString PercorsoArchivio() const override;
    const ElencoCampi& Campi() const override { return *m_campi; }
    TipiMessaggioArchivio TipiMessaggio() const override { return TipiArchivioLavoro; }
    QString Posizione() const override;
    void ImpostaPosizione(const QString& testo) override;
    bool Messaggio(TipoMessaggio tipo, const QString& testo) override;
    QString NumeroScheda() const override;
    void ImpostaNumeroScheda(const QString& numero) override;
    QString CampoNumeroScheda() const override { return QStringLiteral("NumScheda"); }
    bool ControllaScheda() override;

protected:
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void costruisci();
    void costruisciDettagli();
    void collega();
    void nascondiDettagli();
    // A document window (preview, print, PDF) over the fields as they stand: the field
    // being edited is left first and has the focus again when the window closes.
    template <typename Documento>
    void apriDocumento(bool nascondiPannello);
    std::unique_ptr<ElencoCampi> m_campi;
protected:
    void costruisciParti() override;
};

extern Globale<TfrmLavoro> frmLavoro;

// The help text of the work sheets (the editor's and the year chooser's help buttons).
QStringList GuidaSchedeLavoro();
