#pragma once
// What every archive editor shares: First, Previous, Next, Last, Save, Duplicate and
// the record count of New, with `lblPosizione` as the only link between the card on
// screen and the file. An editor window implements EditoreArchivio (its archive, its
// load and store list, its checks, its message boxes) and binds its buttons to the
// functions of namespace navigazione. Nothing here knows about widgets: controls are
// reached through their text()/setText() and isChecked()/setChecked().
//
// A window, in short:
//   class TfrmClienti : public TForm, public EditoreArchivio {
//       ElencoCampi m_campi{TSchedaCliente::Layout()};   // filled in the constructor:
//       // m_campi.testo("Cognome", txtCognome).flag("Ricontatta", chkRicontatta)...
//       QString PercorsoArchivio() const override
//           { return platform::env().programFolder() + FileClienti; }
//       const ElencoCampi& Campi() const override { return m_campi; }
//       TipiMessaggioArchivio TipiMessaggio() const override { return TipiArchivioClienti; }
//       QString Posizione() const override { return lblPosizione->text(); }
//       void ImpostaPosizione(const QString& t) override { lblPosizione->setText(t); }
//       bool Messaggio(TipoMessaggio k, const QString& t) override;  // -> Avviso, Errore...
//       bool ControllaScheda() override;  // the editor's own checks and warnings
//   };
//   void TfrmClienti::cmdSalvaClick() { navigazione::Salva(*this); }
// and a test checks m_campi.Verifica() is empty.

#include "common/Archivio.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The message boxes, as the editor maps them (Avviso, Errore, Informazione, Domanda,
// DomandaDistruttiva, ShowMessage). Nessuno: no box. DomandaDistruttiva: a question whose
// "Sì" loses data, so that only "Sì" goes on (Esc and closing the box are "No").
enum class TipoMessaggio { Nessuno, Avviso, Errore, Informazione, Domanda, DomandaDistruttiva, Semplice };

// The box that shows MessaggioArchivio, per operation, for one editor.
struct TipiMessaggioArchivio {
    TipoMessaggio primo;
    TipoMessaggio indietro;
    TipoMessaggio avanti;
    TipoMessaggio ultimo;
    TipoMessaggio salva;
    TipoMessaggio duplica;
    TipoMessaggio nuovo; // the record count of New
};

inline constexpr TipiMessaggioArchivio TipiArchivioClienti{
    TipoMessaggio::Errore, TipoMessaggio::Errore, TipoMessaggio::Errore, TipoMessaggio::Errore,
    TipoMessaggio::Errore, TipoMessaggio::Errore, TipoMessaggio::Nessuno};
inline constexpr TipiMessaggioArchivio TipiArchivioFlotta = TipiArchivioClienti;
inline constexpr TipiMessaggioArchivio TipiArchivioMagazzino{
    TipoMessaggio::Avviso, TipoMessaggio::Avviso, TipoMessaggio::Avviso, TipoMessaggio::Avviso,
    TipoMessaggio::Avviso, TipoMessaggio::Avviso, TipoMessaggio::Nessuno};
inline constexpr TipiMessaggioArchivio TipiArchivioLavoro{
    TipoMessaggio::Avviso, TipoMessaggio::Errore, TipoMessaggio::Errore, TipoMessaggio::Errore,
    TipoMessaggio::Avviso, TipoMessaggio::Nessuno, TipoMessaggio::Errore};
inline constexpr TipiMessaggioArchivio TipiArchivioPreventivi = TipiArchivioLavoro;

// The texts of the shared operations.
QString TestoArchivioVuoto(); // "L'archivio non contiene nessuna scheda."
QString TestoSchedaModificata(); // "Le modifiche apportate ... salvate in archivio."
QString TestoSchedaInserita(); // "La scheda corrente è stata inserita in archivio."
QString TestoDuplicaRifiutata(); // "Attenzione: la duplicazione di una scheda ..."
QString TestoDuplicaPronta(); // "E' ora possibile apportare ...\n\r\n\rAl termine ..."
// The question before a save over a card changed since it was loaded (by another window
// of this copy, such as the part picker lowering a stock, or by another workstation).
QString TestoSchedaCambiataAltrove();
// After a new card was stored under `assegnato` because, since New proposed `numero`,
// another card carrying `numero` had been stored.
QString TestoNumeroAssegnato(const QString& numero, const QString& assegnato);

// The load and store list of an editor: which record field goes into which control.
class ElencoCampi {
public:
    using Leggi = std::function<QString()>;
    using Mostra = std::function<void(const QString&)>;
    using Spuntato = std::function<bool()>;
    using Spunta = std::function<void(bool)>;

    explicit ElencoCampi(const Tracciato& t) : m_t(&t) {}
    const Tracciato& tracciato() const { return *m_t; }

    ElencoCampi& testo(const QString& campo, Leggi leggi, Mostra mostra);
    ElencoCampi& flag(const QString& campo, Spuntato spuntato, Spunta spunta);
    // A control with text() and setText() (edit, memo, combo edit, label).
    template <class C>
    ElencoCampi& testo(const QString& campo, C* c)
    {
        return testo(campo, [c] { return c->text(); }, [c](const QString& s) { c->setText(s); });
    }
    // A check box (isChecked() and setChecked()).
    template <class C>
    ElencoCampi& flag(const QString& campo, C* c)
    {
        return flag(campo, [c] { return c->isChecked(); }, [c](bool on) { c->setChecked(on); });
    }

    // Load rule: every bound field, trimmed, into its control; a flag ticks on exactly
    // "Sì", unticks on exactly "No" and leaves the box alone otherwise.
    void Carica(const SchedaVista& s) const;
    // Store rule: every bound field from its control (trimmed, cut, windows-1252);
    // flags "Sì"/"No". Fields not bound are left as they are in s.
    void Compila(Scheda& s) const;
    // What is wrong with the list: unknown or twice-bound fields, fields of the layout
    // left unbound, a flag bound as text or the other way round. Empty when sound.
    QStringList Verifica() const;

private:
    struct Legame {
        int indice;
        QString nome;
        bool isFlag;
        Leggi leggi;
        Mostra mostra;
        Spuntato spuntato;
        Spunta spunta;
    };
    const Tracciato* m_t;
    std::vector<Legame> m_legami;
};

// The editor as the shared operations see it.
class EditoreArchivio {
public:
    virtual ~EditoreArchivio() = default;

    // Full path of the archive file.
    virtual QString PercorsoArchivio() const = 0;
    // The load and store list (its layout gives the record size).
    virtual const ElencoCampi& Campi() const = 0;
    virtual TipiMessaggioArchivio TipiMessaggio() const = 0;
    // The text of `lblPosizione`.
    virtual QString Posizione() const = 0;
    virtual void ImpostaPosizione(const QString& testo) = 0;
    // Shows a message in the given kind of box; the answer of a Domanda (false for
    // "No"), true for the other boxes.
    virtual bool Messaggio(TipoMessaggio tipo, const QString& testo) = 0;

    // Record to controls and controls to record; by default the list of Campi().
    virtual void Carica(const SchedaVista& s) { Campi().Carica(s); }
    virtual void Compila(Scheda& s) { Campi().Compila(s); }
    // The editor's own checks before a save; they show their own warnings. False
    // stops the save before the file is touched.
    virtual bool ControllaScheda() { return true; }
    // Duplicate: clears the attachment labels (and whatever else a copy must not keep).
    virtual void PulisciAllegati() {}
    // Duplicate: the focus goes to the editor's first field.
    virtual void FocusPrimoCampo() {}
    // The number field of an editor whose New proposes a number (work sheets, quotes):
    // its control's text, and the record field it is stored in.
    virtual QString NumeroScheda() const { return QString(); }
    virtual void ImpostaNumeroScheda(const QString&) {}
    virtual QString CampoNumeroScheda() const { return QString(); }

    // A card read from the archive goes on screen: loaded, its number set, its bytes
    // kept for the check before it is saved over (every loader goes through here).
    void MostraScheda(const SchedaVista& s, qint64 n);
    // What New proposes for a numbered archive: start + the record count when no stored
    // card carries it, else the first number after it that none carries.
    struct Proposta {
        qint64 inizio = 0;
        qint64 conta = 0; // the records read by New
        qint64 numero = 0;
        // The numbers those records carry from start + count on, sorted, once each: what
        // Save needs to move the number without reading them again.
        std::vector<qint64> presi;
    };
    // New has proposed `p`. Until the card is stored or another one is shown, Save
    // decides under the append's lock, reading only the cards stored since New: when one
    // of them carries the number, the card gets the first number from start + the count
    // found there that no stored card carries. A number the user typed in its place is
    // kept as typed.
    void NumeroProposto(Proposta p);

    // The card as this editor last read or wrote it (numero 0: none).
    struct SchedaLetta {
        qint64 numero = 0;
        QByteArray dati;
    };
    SchedaLetta letta;
    std::optional<Proposta> proposta;
};

namespace navigazione {
// Each returns false when the operation failed (the editor has shown MessaggioArchivio,
// or the archive's lock message, in its box for that operation) or, for Salva and
// Duplica, did not take place.
bool Primo(EditoreArchivio& e);
bool Indietro(EditoreArchivio& e);
bool Avanti(EditoreArchivio& e);
bool Ultimo(EditoreArchivio& e);
// Salva appends a new card at the real end of the archive (the position shows the number
// it got; a number New proposed is decided under the same lock) and, over a stored card
// that has changed since this editor read it, asks before writing.
bool Salva(EditoreArchivio& e);
bool Duplica(EditoreArchivio& e);
// New of a numbered archive: opens it (creating a missing file), counts its records and
// reads their number fields (CampoNumeroScheda), in blocks; the proposal from `inizio`,
// which the editor keeps with NumeroProposto once it shows the number. Nothing when the
// archive cannot be used (the editor has shown the message in its box for New).
std::optional<EditoreArchivio::Proposta> Proponi(EditoreArchivio& e, qint64 inizio);
// Loaders of the list windows: reads record n afresh, loads it and sets the position.
// No message: the caller reports a failure in its own way.
bool Carica(EditoreArchivio& e, qint64 n);
} // namespace navigazione
