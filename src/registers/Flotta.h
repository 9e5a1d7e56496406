#pragma once
// The vehicle register's editor: one vehicle card at a time over Flotta_Automezzi.pro.

#include "common/EditoreArchivio.h"
#include "views/SchedaRegistro.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QStringList>

#include <vector>

class TfrmFlotta : public TForm, public EditoreArchivio {
    Q_OBJECT
public:
    TfrmFlotta();

    // Data fields, in tab order.
    TComboEdit* txtVeicolo;
    TEdit* txtMarca;
    TEdit* txtModello;
    TEdit* txtColore;
    TComboEdit* txtAlimentazione;
    TEdit* txtTarga;
    TEdit* txtImpianti;
    TEdit* txtTelaio;
    TEdit* txtImmatricolazione;
    TEdit* txtCilindrata;
    TEdit* txtCavalli;
    TEdit* txtDataAcq;
    TEdit* txtPrezzoAcq;
    TEdit* txtTelepass;
    TEdit* txtPosti;
    TEdit* txtPeso;
    TEdit* txtViacard;
    TEdit* txtLitro;
    TEdit* txtUso;
    TEdit* txtPneumatici;
    TEdit* txtAssi;
    TEdit* txtAmbientale;
    TEdit* txtOfficina;
    TEdit* txtCompagnia;
    TEdit* txtIncidenti;
    TComboEdit* txtStato;
    TEdit* txtConducente;
    TEdit* txtCodFisc;
    TEdit* txtRecapito;
    TEdit* txtNote;
    TCheckBox* chkDisponibile;

    // Focus frames, one per data field.
    TRectangle *effVeicolo, *effMarca, *effModello, *effColore, *effAlimentazione, *effTarga,
        *effImpianti, *effTelaio, *effImmatricolazione, *effCilindrata, *effCavalli,
        *effDataAcq, *effPrezzoAcq, *effTelepass, *effPosti, *effPeso, *effViacard, *effLitro,
        *effUso, *effPneumatici, *effAssi, *effAmbientale, *effOfficina, *effCompagnia,
        *effIncidenti, *effStato, *effConducente, *effCodFisc, *effRecapito, *effNote;

    // Attachments of the card on screen (hidden) and its number in the archive.
    TLabel *lblFile01, *lblFile02, *lblFile03, *lblDesc01, *lblDesc02, *lblDesc03;
    TLabel* lblPosizione;
    TLabel* panInfo;

    // Button column, navigation and the small buttons beside the owner fields.
    TImage *cmdNuovo, *cmdDuplica, *cmdAllega, *cmdSalva, *cmdTrova, *cmdAnteprima, *cmdStampa,
        *cmdPDF, *cmdDisponibili, *cmdEsporta, *cmdGuida, *cmdEsci;
    TImage *cmdPrimo, *cmdIndietro, *cmdAvanti, *cmdUltimo;
    TImage* impAutomezzo;
    TImage* btnCodFisc;

    TPanel* panContainer;

    // The 30 data fields in tab (and Enter-chain) order.
    std::vector<QWidget*> campi() const { return m_campi; }

    // Proposal lists of the three combo edits.
    static const QStringList& tipiVeicolo();
    static const QStringList& alimentazioni();
    static const QStringList& statiVeicolo();

    // Help of the editor: title and paragraphs.
    static QString titoloGuida();
    static QStringList paragrafiGuida();

    // Loads a card read by a list window and takes its number.
    void CaricaScheda(const SchedaVista& s, qint64 numero);

    // The vehicle card's 24 rows, from the controls as they stand.
    RigheScheda righeScheda() const;

    // Handlers.
    void cmdNuovoClick();
    void cmdSalvaClick();
    void cmdDuplicaClick();
    void cmdPrimoClick();
    void cmdIndietroClick();
    void cmdAvantiClick();
    void cmdUltimoClick();
    void cmdTrovaClick();
    void impAutomezzoClick();
    void cmdAllegaClick();
    void cmdDisponibiliClick();
    void cmdEsportaClick();
    void btnCodFiscClick();
    void cmdGuidaClick();
    void cmdAnteprimaClick();
    void cmdStampaClick();
    void cmdPDFClick();
    void cmdEsciClick();
    void txtLitroExit();
    void txtTargaTyping();
    void txtCodFiscKeyUp(int& key, QChar& keyChar);

    // The archive as the shared editor operations see it.
    QString PercorsoArchivio() const override;
    const ElencoCampi& Campi() const override { return m_elenco; }
    TipiMessaggioArchivio TipiMessaggio() const override { return TipiArchivioFlotta; }
    QString Posizione() const override;
    void ImpostaPosizione(const QString& testo) override;
    bool Messaggio(TipoMessaggio tipo, const QString& testo) override;
    bool ControllaScheda() override;
    void PulisciAllegati() override;
    void FocusPrimoCampo() override { focalizza(txtVeicolo); }

protected:
    void FormShow() override;
    void FormClose() override;

private:
    void pulisciScheda();
    QString testoCampo(QWidget* campo) const;
    void impostaCampo(QWidget* campo, const QString& text);
    void focalizza(QWidget* campo);

    std::vector<QWidget*> m_campi;
    ElencoCampi m_elenco;
protected:
    void costruisciParti() override;
};

extern Globale<TfrmFlotta> frmFlotta;
