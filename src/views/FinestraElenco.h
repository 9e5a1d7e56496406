#pragma once
// The list window shared by every search window, flag list and picker: a criteria
// panel (search windows), a results panel with a sorted list of fixed-column lines,
// find-next, list print and the double-click load. Each window supplies only its
// criteria, its line parts, its rule, its print title and its delivery.
//
// A derived window: calls AggiungiCriterio() for each criterion (search windows),
// setTitoloStampa(), setCaption(), and overrides Layout(), FileArchivio() (or
// PercorsoArchivio() for an archive outside the program folder), Riga(),
// CampiCriteri() or Campi() (search windows), Regola() (flag lists) and Consegna().

#include "common/Archivio.h"
#include "platform/Controls.h"
#include "platform/Form.h"

#include <QStringList>

class SchedaVista;
class Tracciato;

#include <functional>
#include <vector>

// One record a list window shows.
struct VoceElenco {
    qint64 numero = 0; // 1-based position in the archive
    QString riga;      // its list line
};

class FinestraElenco : public TForm {
    Q_OBJECT
public:
    enum class Tipo { Ricerca, ListaFlag };
    FinestraElenco(Tipo tipo, QWidget* owner);

    Tipo tipo() const { return m_tipo; }

    // Criteria panel (search windows only).
    TPanel* panAvvio;
    TLabel* lblIstruzioni01;
    TLabel* lblIstruzioni02;
    TLabel* lblIstruzioni03;
    TButton* btnAnnulla;
    TButton* btnCerca;
    TLabel* lblConta;
    TLabel* lblAttendere;
    // Results panel (every list window).
    TPanel* panContainer;
    TLabel* lblIstruzioni04;
    TLabel* lblIstruzioni05;
    TEdit* txtTrova;
    TButton* btnTrova;
    TListBox* lstRecords;
    TLabel* lblDoppioClic;
    TLabel* lblTrovate;
    TButton* btnChiudi;
    TButton* btnStampa;
    // Caller tag.
    TLabel* lblMemory;

    // The criteria in Enter-ring order, their captions and focus frames.
    const std::vector<TEdit*>& criteri() const { return m_criteri; }
    const std::vector<TLabel*>& lblCampo() const { return m_lblCampo; }

    // Handlers.
    void btnCercaMouseDown();
    void btnCercaClick();
    void btnTrovaClick();
    void btnStampaClick();
    void lstRecordsDblClick();
    void btnAnnullaClick();
    void btnChiudiClick();
    void txtTrovaKeyDown(int& key, QChar& keyChar);
    void CriterioKeyDown(int indice, int& key, QChar& keyChar);

    // The caller tag, trimmed.
    QString tag() const;

protected:
    // Adds the next criterion (at most ten; 1-8 in two columns, 9 and 10 full width).
    TEdit* AggiungiCriterio(const QString& didascalia);
    void setTitoloStampa(const QString& t) { m_titoloStampa = t; }
    QString titoloStampa() const { return m_titoloStampa; }
    void setPrefissoConta(const QString& p) { m_prefissoConta = p; }

    // What each window supplies.
    // The record layout of the archive (its size is the record size).
    virtual const Tracciato& Layout() const = 0;
    // The archive's file name in the program folder ("Clienti.pro").
    virtual QString FileArchivio() const { return {}; }
    // The archive's full path, taken afresh at every reading; by default the file
    // name in the program folder. Windows over an archive chosen elsewhere (the year
    // archive of the work sheets) override this.
    virtual QString PercorsoArchivio() const;
    // The record's list line (RigaElenco of common/Elenco.h).
    virtual QString Riga(const SchedaVista& s) const = 0;
    // Search windows: the names of the record fields the criteria match, one per
    // criterion, in the order of AggiungiCriterio. They are found once per search and
    // tested in place, before a record's line is built.
    virtual QStringList CampiCriteri() const { return {}; }
    // Search windows whose criteria match values made from the record (used when
    // CampiCriteri() is empty): the values, one per criterion.
    virtual QStringList Campi(const SchedaVista& s) const { return {}; }
    // Flag lists: whether the record belongs in the list.
    virtual bool Regola(const SchedaVista& s) const { return true; }
    // Delivers the chosen record (number 1-based) into the target window.
    virtual void Consegna(const SchedaVista& s, qint64 numero) = 0;

    // Archive access built on the above; tests may replace it.
    // Visits, in file order, every record `ammessa` accepts, with its line (built only
    // for those); false when the archive failed part way (the records visited before
    // the failure stay visited).
    virtual bool Scorri(const std::function<bool(const SchedaVista&)>& ammessa,
                        const std::function<void(const VoceElenco&)>& visita);
    // Re-reads record `numero`, and delivers it when its rebuilt line still equals
    // `riga` (trimmed, exact) and its rule holds.
    enum class EsitoCarica { Consegnata, SchedaCambiata, ErroreArchivio };
    virtual EsitoCarica Carica(qint64 numero, const QString& riga);
    // The text for the last archive failure of a fill or a load (the archive's, or its lock's).
    const QString& ErroreArchivio() const { return m_erroreArchivio; }
    // The same check, handing the record to `usa` instead of Consegna.
    EsitoCarica Carica(qint64 numero, const QString& riga,
                       const std::function<void(const SchedaVista&, qint64)>& usa);

    void FormShow() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // The lines of lstRecords in list order.
    QStringList righe() const;

private:
    void RiempiLista();
    // Fills lstRecords from the records `ammessa` accepts; false on an archive failure
    // (the lines read before it are listed).
    bool Riempi(const std::function<bool(const SchedaVista&)>& ammessa);
    Tipo m_tipo;
    std::vector<TEdit*> m_criteri;
    std::vector<TLabel*> m_lblCampo;
    std::vector<TRectangle*> m_eff;
    QString m_titoloStampa;
    QString m_prefissoConta = QStringLiteral("Il presente riepilogo contiene ");
    QString m_ricordato; // the remembered find text
    QString m_erroreArchivio = MessaggioArchivio();
};

// What a list window says when the record behind the chosen line changed or went
// away since the list was filled.
QString MessaggioSchedaCambiata();
