#pragma once
// The quote editor: one short quote at a time over "Preventivi_30_Voci.pro" (issuer,
// customer, vehicle, 30 line items on six pages of five, one VAT rate, exempt rows and
// five totals), with its numbering, save, navigation and the launchers of the quote's
// satellite windows. Its named controls are what those windows read and write.

#include "common/EditoreArchivio.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <array>
#include <memory>

class SchedaVista;

// The controls of one line item (row n, 1..30), all lying on the row's page.
struct VocePreventivo {
    int numero = 0; // 1..30
    QWidget* pagina = nullptr; // grpPage01..06
    TLabel* lblNum = nullptr;
    TEdit* txtQuant = nullptr;
    TRectangle* effQuant = nullptr;
    TEdit* txtCodice = nullptr;
    TRectangle* effCodice = nullptr;
    TEdit* txtDesc = nullptr;
    TRectangle* effDesc = nullptr;
    TEdit* txtPrezzo = nullptr;
    TRectangle* effPrezzo = nullptr;
    TEdit* txtPercSconto = nullptr;
    TRectangle* effPercSconto = nullptr;
    TLabel* txtImporto = nullptr;
    TCheckBox* chkEs = nullptr;
    TImage* impMag = nullptr;
};

// The named members of one row: lblNumNN, txtQuantNN, effQuantNN, ... impMagNN.
#define TV_VOCE_PREVENTIVO(NN)                                                                     \
    TLabel* lblNum##NN;                                                                            \
    TEdit* txtQuant##NN;                                                                           \
    TRectangle* effQuant##NN;                                                                      \
    TEdit* txtCodice##NN;                                                                          \
    TRectangle* effCodice##NN;                                                                     \
    TEdit* txtDesc##NN;                                                                            \
    TRectangle* effDesc##NN;                                                                       \
    TEdit* txtPrezzo##NN;                                                                          \
    TRectangle* effPrezzo##NN;                                                                     \
    TEdit* txtPercSconto##NN;                                                                      \
    TRectangle* effPercSconto##NN;                                                                 \
    TLabel* txtImporto##NN;                                                                        \
    TCheckBox* chkEs##NN;                                                                          \
    TImage* impMag##NN;

class TfrmPreventiviBrevi : public TForm, public EditoreArchivio {
    Q_OBJECT
public:
    explicit TfrmPreventiviBrevi(QWidget* owner = nullptr);
    ~TfrmPreventiviBrevi() override;

    // Layout
    TPanel* panContainer;
    TPanel* panStrumenti; // toolbar
    TPanel* shpRecord; // navigation strip
    TPanel* panDitta;
    TPanel* panCliente;
    TPanel* panNumFattura;
    TPanel* panRighe; // holds the six pages
    TPanel* panTotali;
    TPanel* panNote;
    TLabel* panInfo; // status line
    TLabel* lblPosizione;
    TLabel* lblInizio; // hidden: numbering start read by New
    TFocusHolder* btnFocus;

    // Issuer block
    TEdit* txtDitta;
    TEdit* txtViaDitta;
    TEdit* txtCapDitta;
    TEdit* txtCittaDitta;
    TComboEdit* txtProvDitta;
    TEdit* txtIvaDitta;
    TEdit* txtCodFiscDitta;
    TEdit* txtLibero01;
    TEdit* txtLibero02;
    TRectangle* effDitta;
    TRectangle* effViaDitta;
    TRectangle* effCapDitta;
    TRectangle* effCittaDitta;
    TRectangle* effProvDitta;
    TRectangle* effIvaDitta;
    TRectangle* effCodFiscDitta;
    TRectangle* effLibero01;
    TRectangle* effLibero02;
    TImage* btnLogo;
    TImage* btnCancDitta;
    TImage* btnIvaDitta;
    TImage* btnCodFiscDitta;

    // Customer block
    TEdit* txtCliente;
    TEdit* txtViaCliente;
    TEdit* txtCapCliente;
    TEdit* txtCittaCliente;
    TComboEdit* txtProvCliente;
    TEdit* txtIvaCliente;
    TEdit* txtCodFiscCliente;
    TEdit* txtRiferimenti;
    TRectangle* effCliente;
    TRectangle* effViaCliente;
    TRectangle* effCapCliente;
    TRectangle* effCittaCliente;
    TRectangle* effProvCliente;
    TRectangle* effIvaCliente;
    TRectangle* effCodFiscCliente;
    TRectangle* effRiferimenti;
    TImage* impCliente;
    TImage* btnIvaCliente;
    TImage* btnCodFiscCliente;
    TButton* cmdDatiComputer; // "Dati veicolo"
    // The quote's vehicle: hidden labels, no visible field.
    TLabel* memVeicolo;
    TLabel* memMarca;
    TLabel* memColore;
    TLabel* memImmatricolazione;
    TLabel* memAlimentazione;
    TLabel* memTarga;

    // Quote data
    TEdit* txtNumFatt;
    TEdit* txtData;
    TEdit* txtPagamento;
    TEdit* txtBanca;
    TEdit* txtIban;
    TRectangle* effNumFatt;
    TRectangle* effData;
    TRectangle* effPagamento;
    TRectangle* effBanca;
    TRectangle* effIban;
    TImage* impOggi;

    // The six pages of five rows and their arrows (A = page 1 .. F = page 6).
    TPanel* grpPage01;
    TPanel* grpPage02;
    TPanel* grpPage03;
    TPanel* grpPage04;
    TPanel* grpPage05;
    TPanel* grpPage06;
    TImage* imgIndietro_A;
    TImage* imgIndietro_B;
    TImage* imgIndietro_C;
    TImage* imgIndietro_D;
    TImage* imgIndietro_E;
    TImage* imgIndietro_F;
    TImage* imgAvanti_A;
    TImage* imgAvanti_B;
    TImage* imgAvanti_C;
    TImage* imgAvanti_D;
    TImage* imgAvanti_E;
    TImage* imgAvanti_F;

    // The 30 rows.
    TV_VOCE_PREVENTIVO(01)
    TV_VOCE_PREVENTIVO(02)
    TV_VOCE_PREVENTIVO(03)
    TV_VOCE_PREVENTIVO(04)
    TV_VOCE_PREVENTIVO(05)
    TV_VOCE_PREVENTIVO(06)
    TV_VOCE_PREVENTIVO(07)
    TV_VOCE_PREVENTIVO(08)
    TV_VOCE_PREVENTIVO(09)
    TV_VOCE_PREVENTIVO(10)
    TV_VOCE_PREVENTIVO(11)
    TV_VOCE_PREVENTIVO(12)
    TV_VOCE_PREVENTIVO(13)
    TV_VOCE_PREVENTIVO(14)
    TV_VOCE_PREVENTIVO(15)
    TV_VOCE_PREVENTIVO(16)
    TV_VOCE_PREVENTIVO(17)
    TV_VOCE_PREVENTIVO(18)
    TV_VOCE_PREVENTIVO(19)
    TV_VOCE_PREVENTIVO(20)
    TV_VOCE_PREVENTIVO(21)
    TV_VOCE_PREVENTIVO(22)
    TV_VOCE_PREVENTIVO(23)
    TV_VOCE_PREVENTIVO(24)
    TV_VOCE_PREVENTIVO(25)
    TV_VOCE_PREVENTIVO(26)
    TV_VOCE_PREVENTIVO(27)
    TV_VOCE_PREVENTIVO(28)
    TV_VOCE_PREVENTIVO(29)
    TV_VOCE_PREVENTIVO(30)

    // Totals row
    TEdit* txtPercIva;
    TRectangle* effPercIva;
    TLabel* txtTotImponibile;
    TLabel* txtTotImposta;
    TLabel* txtTotIva;
    TLabel* txtTotEsente;
    TLabel* txtTotFattura;
    TButton* cmdCalcola; // "Calcola"

    // Foot
    TEdit* txtNote;
    TRectangle* effNote;
    TCheckBox* chkSaldata; // "In sospeso"

    // Toolbar, left to right
    TImage* cmdNuovo;
    TImage* cmdSalva;
    TImage* cmdTrova;
    TImage* cmdSospese;
    TImage* cmdAnteprima;
    TImage* cmdStampa;
    TImage* cmdPDF;
    TImage* cmdPrimo;
    TImage* cmdIndietro;
    TImage* cmdAvanti;
    TImage* cmdUltimo;
    TImage* cmdNumerazione;
    TImage* cmdEsporta;
    TImage* cmdGuida;
    TImage* cmdEsci;

    // Row n (1..30) as one group of controls.
    const VocePreventivo& Voce(int n) const { return m_voci[n - 1]; }
    // The page panel k (1..6).
    TPanel* Pagina(int k) const;
    // Shows page k (1..6), hides the other five; the focus is left alone.
    void MostraPagina(int k);

    // The totals calculation, as "Calcola" and the save run it: first the exit rule of
    // the field being edited, then every row amount and the five totals. A text that is
    // not a number stops it with the totals empty, an Avviso naming the row and field,
    // and the focus on that field; the result is then false.
    bool CalcolaTotali();
    // Runs the exit rule of the field that has the focus (what leaving it would do),
    // without moving the focus. Commands that read the fields call it first.
    void ApplicaUscitaCampo();

    // Empties the quote part of the editor for a new quote; the issuer block stays.
    void PulisciScheda();
    // A list window's delivery: the whole record shown, then its number in lblPosizione.
    void CaricaScheda(const SchedaVista& s, qint64 numero);

    // Handlers
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdCalcolaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdTrovaClick();
    void cmdSospeseClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdNumerazioneClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();
    void cmdDatiComputerClick();
    void btnLogoClick();
    void btnCancDittaClick();
    void btnIvaDittaClick();
    void btnCodFiscDittaClick();
    void btnIvaClienteClick();
    void btnCodFiscClienteClick();
    void btnFocusClick();
    void impClienteClick();
    void impOggiClick();
    void impMagClick(int n); // impMag01Click .. impMag30Click

    // EditoreArchivio
    QString PercorsoArchivio() const override;
    const ElencoCampi& Campi() const override { return *m_campi; }
    TipiMessaggioArchivio TipiMessaggio() const override { return TipiArchivioPreventivi; }
    QString Posizione() const override;
    void ImpostaPosizione(const QString& testo) override;
    bool Messaggio(TipoMessaggio tipo, const QString& testo) override;
    QString NumeroScheda() const override;
    void ImpostaNumeroScheda(const QString& numero) override;
    QString CampoNumeroScheda() const override { return QStringLiteral("NumFatt"); }
    void Carica(const SchedaVista& s) override;
    void Compila(Scheda& s) override;
    bool ControllaScheda() override;

    // The help window's title and paragraphs (also a chapter of the user guide).
    static QString titoloGuida();
    static QStringList paragrafiGuida();

    // The settings file of the issuer block and of the numbering start.
    static QString FileNumerazione(); // "Numerazione.ini"

protected:
    void FormCreate();
    void FormShow() override;
    void FormClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    std::unique_ptr<ElencoCampi> m_campi;
    std::array<VocePreventivo, 30> m_voci;
    friend struct Impl;
    template <typename Documento>
    void apriDocumento();
protected:
    void costruisciParti() override;
};

#undef TV_VOCE_PREVENTIVO

extern Globale<TfrmPreventiviBrevi> frmPreventiviBrevi;
