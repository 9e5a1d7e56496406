#pragma once
// The customer register: one customer card at a time over "Clienti.pro", with its
// navigation, save, duplicate, search, re-contact list, export, card print and PDF,
// the code checks, the e-mail button and the import of a vehicle.

#include "common/EditoreArchivio.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "views/SchedaRegistro.h"

#include <memory>

class SchedaVista;

class TfrmClienti : public TForm, public EditoreArchivio {
    Q_OBJECT
public:
    TfrmClienti();
    ~TfrmClienti() override;

    TPanel* panContenuto;
    TGroupBox* grpAnagrafica;
    TGroupBox* grpContatti;
    TGroupBox* grpCodici;
    TGroupBox* grpVeicolo;
    TGroupBox* grpNote;

    TEdit* txtCognome;
    TEdit* txtNome;
    TEdit* txtDitta;
    TEdit* txtSesso;
    TEdit* txtRecapito;
    TEdit* txtIndirizzoRes;
    TComboEdit* txtProvRes;
    TEdit* txtComuneRes;
    TEdit* txtCapRes;
    TEdit* txtDataNasc;
    TEdit* txtComuneNasc;
    TComboEdit* txtProvNasc;
    TEdit* txtTelCasa;
    TEdit* txtTelUff;
    TEdit* txtTelCel;
    TEdit* txtPec;
    TEdit* txtEmail;
    TEdit* txtCodFisc;
    TEdit* txtCarta;
    TEdit* txtScadeCarta;
    TEdit* txtPartitaIva;
    TEdit* txtIban;
    TEdit* txtVeicolo;
    TEdit* txtMarca;
    TEdit* txtColore;
    TEdit* txtImmatricolazione;
    TEdit* txtAlimentazione;
    TEdit* txtTarga;
    TEdit* txtQuestioni;
    TEdit* txtNote;
    TEdit* txtCodiceDest;
    TCheckBox* chkRicontatta;

    TLabel* lblFile01;
    TLabel* lblFile02;
    TLabel* lblFile03;
    TLabel* lblDesc01;
    TLabel* lblDesc02;
    TLabel* lblDesc03;
    TLabel* lblPosizione;

    TImage* cmdNuovo;
    TImage* cmdDuplica;
    TImage* cmdFile;
    TImage* cmdSalva;
    TImage* cmdTrova;
    TImage* cmdAnteprima;
    TImage* cmdStampa;
    TImage* cmdPDF;
    TImage* cmdRicontatta;
    TImage* cmdEsporta;
    TImage* cmdGuida;
    TImage* cmdEsci;
    TImage* cmdPrimo;
    TImage* cmdIndietro;
    TImage* cmdAvanti;
    TImage* cmdUltimo;
    TImage* btnEmail;
    TImage* btnCodFisc;
    TImage* btnPartitaIva;
    TImage* btnCarta;
    TImage* btnIban;
    TImage* impAutomezzo;
    TLabel* panInfo;

    // Handlers.
    void cmdNuovoClick();
    void cmdDuplicaClick();
    void cmdFileClick();
    void cmdSalvaClick();
    void cmdTrovaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdRicontattaClick();
    void cmdEsportaClick();
    void cmdGuidaClick();
    // The help text, shared by the help window and the printed guide.
    static QString titoloGuida();
    static QStringList paragrafiGuida();
    void cmdEsciClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void btnEmailClick();
    void btnCodFiscClick();
    void btnPartitaIvaClick();
    void btnCartaClick();
    void btnIbanClick();
    void impAutomezzoClick();

    // A list window's delivery: the whole record, then its number.
    void CaricaScheda(const SchedaVista& s, qint64 numero);
    // The 24 rows of the customer card, from the controls.
    RigheScheda RigheCard() const;

    // EditoreArchivio
    QString PercorsoArchivio() const override;
    const ElencoCampi& Campi() const override { return *m_campi; }
    TipiMessaggioArchivio TipiMessaggio() const override { return TipiArchivioClienti; }
    QString Posizione() const override;
    void ImpostaPosizione(const QString& testo) override;
    bool Messaggio(TipoMessaggio tipo, const QString& testo) override;
    bool ControllaScheda() override;
    void PulisciAllegati() override;
    void FocusPrimoCampo() override;

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void Pulisci();
    void costruisci();
    std::unique_ptr<ElencoCampi> m_campi;
protected:
    void costruisciParti() override;
};

extern Globale<TfrmClienti> frmClienti;
