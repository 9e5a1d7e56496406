#pragma once
// Record archives: files of fixed-size records with no header, packed back to back.
// A record is a sequence of short-string fields: one length byte, then the field's
// capacity in windows-1252 bytes. Record count = file size / record size (a partial
// tail is not counted and the next append overwrites it). Every operation opens the
// file read-write (creating it only when missing, never truncating) and closes it.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QHash>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// The text shown when an archive cannot be used (LF CR LF CR, as stored).
QString MessaggioArchivio();
// The text shown when another workstation keeps the archive locked beyond the wait.
QString MessaggioArchivioBloccato(const QString& percorso);
// The text shown when the folder's file system refuses the record locks (a share
// mounted without lock support).
QString MessaggioArchivioSenzaBlocchi(const QString& percorso);
// The text shown when a write found the disk full.
QString MessaggioArchivioDiscoPieno(const QString& percorso);
// The text shown when a write failed and the card's former content could not be put
// back either: card n (its position in the archive) may be damaged.
QString MessaggioSchedaDanneggiata(const QString& percorso, qint64 n);

// ---------------------------------------------------------------------------------
// Field codec: the raw short string at rec + offset, capacity bytes of text.

// The field's text, its length byte clamped to the capacity; not trimmed.
QString LeggiCampo(const char* rec, int offset, int capacita);
// The store rule: the value trimmed, cut to the capacity, written in windows-1252
// (characters outside the code page become '?'); the bytes after the text are zeros.
void ScriviCampo(char* rec, int offset, int capacita, const QString& valore);

// The two flag texts.
QString FlagSi(); // "Sì"
QString FlagNo(); // "No"

// ---------------------------------------------------------------------------------
// Record layouts: a table of (field, capacity); offsets and size are computed.

enum class TipoCampo { Testo, Flag };

struct Campo {
    QString nome;
    int capacita = 0;
    int offset = 0; // of the length byte within the record
    TipoCampo tipo = TipoCampo::Testo;
    int dimensione() const { return capacita + 1; }
};

struct DefinizioneCampo {
    const char* nome;
    int capacita;
    int righe = 0; // > 0: a column of line items, "Nome01".."NomeNN", stored one after another
    TipoCampo tipo = TipoCampo::Testo;
};

class Tracciato {
public:
    Tracciato(std::initializer_list<DefinizioneCampo> definizione);
    int dimensione() const { return m_dimensione; }
    int numeroCampi() const { return int(m_campi.size()); }
    const Campo& campo(int indice) const { return m_campi[size_t(indice)]; }
    const std::vector<Campo>& campi() const { return m_campi; }
    // The index of a field by its exact name; -1 when there is none.
    int indice(const QString& nome) const;
    // The index of a field that must exist (a wrong name is a programming error).
    int indiceDi(const QString& nome) const;

private:
    std::vector<Campo> m_campi;
    QHash<QString, int> m_indici; // lists look fields up by name for every record
    int m_dimensione = 0;
};

// Read access to one record's bytes (a buffer of the layout's size).
class SchedaVista {
public:
    SchedaVista(const Tracciato& t, const char* dati) : m_t(&t), m_dati(dati) {}
    const Tracciato& tracciato() const { return *m_t; }
    const char* dati() const { return m_dati; }
    // The load rule: the field's text, trimmed.
    QString testo(int indice) const;
    QString testo(const QString& nome) const { return testo(m_t->indiceDi(nome)); }
    // The trimmed text's windows-1252 bytes, read in place (no copy).
    QByteArrayView byteTesto(int indice) const;
    // The text as stored, not trimmed.
    QString grezzo(int indice) const;
    // A flag: true for exactly "Sì", false for exactly "No" (after trimming),
    // nothing for any other content.
    std::optional<bool> flag(int indice) const;
    std::optional<bool> flag(const QString& nome) const { return flag(m_t->indiceDi(nome)); }
    // Whether the field's text contains the given text (exact comparison).
    bool contiene(int indice, const QString& testo) const;

private:
    const Tracciato* m_t;
    const char* m_dati;
};

// One record in memory. A new record is all zeros; setting a field rewrites only that
// field's bytes, so a record read and written back keeps every byte it does not change.
class Scheda {
public:
    explicit Scheda(const Tracciato& t);
    Scheda(const Tracciato& t, const QByteArray& dati); // dati of the layout's size
    const Tracciato& tracciato() const { return *m_t; }
    SchedaVista vista() const { return SchedaVista(*m_t, m_dati.constData()); }
    const QByteArray& dati() const { return m_dati; }
    char* datiScrivibili() { return m_dati.data(); }

    QString testo(int indice) const { return vista().testo(indice); }
    QString testo(const QString& nome) const { return vista().testo(nome); }
    std::optional<bool> flag(int indice) const { return vista().flag(indice); }
    std::optional<bool> flag(const QString& nome) const { return vista().flag(nome); }

    // The store rule (trimmed, cut to the capacity, windows-1252, zeros after).
    void imposta(int indice, const QString& valore);
    void imposta(const QString& nome, const QString& valore) { imposta(m_t->indiceDi(nome), valore); }
    // "Sì" or "No".
    void impostaFlag(int indice, bool spuntato);
    void impostaFlag(const QString& nome, bool spuntato) { impostaFlag(m_t->indiceDi(nome), spuntato); }
    // Back to all zeros.
    void azzera();

private:
    const Tracciato* m_t;
    QByteArray m_dati;
};

// ---------------------------------------------------------------------------------
// How the thread that waits for another copy's lock passes the time between tries.
// By default it sleeps; the window layer sets one that keeps the windows drawn and
// their timers running (common knows no windows). The bound of the wait stays the
// archive's own: however long a pause takes, the wait ends when its time is up.
class AttesaBlocco {
public:
    virtual ~AttesaBlocco() = default;
    virtual void inizio() {}
    // Returns after about ms milliseconds.
    virtual void pausa(int ms) = 0;
    virtual void fine() {}
};

// Test seam for the steps of a lock and a write that can fail on a real system. When
// set, each step asks it for an error number to fail with; 0 lets the step run. At
// Scrittura *quanti is how many bytes are about to be written: with an error, only
// that many are written before the step fails. At Troncamento (an append taken back)
// *quanti is the size the file is cut back to, and may be changed. Never set by the
// program.
enum class PassoArchivio { Blocco, Riserva, Scrittura, Ripristino, Troncamento };
void ImpostaGuastoArchivio(std::function<int(PassoArchivio passo, qint64* quanti)> guasto);

// ---------------------------------------------------------------------------------
// The archive file. Every function returns false on failure (nothing is thrown); the
// destructor closes the file, so every path releases it.
//
// Several copies of the program may use one archive at once, on one machine or over a
// network share. They keep out of each other's way with record locks on the file's
// open description (fcntl F_OFD_SETLK): the system drops them when the file is closed
// or the process dies, and shares that support locks honour them across machines.
// Reads hold a shared lock over the records they read, an overwrite an exclusive lock
// over its record, an append an exclusive lock over the whole file. A lock not granted
// within the wait ends the operation (bloccato() tells it); nothing waits unbounded.

class Archivio {
public:
    // conBlocchi false leaves every lock out (only to measure what the locks cost).
    explicit Archivio(bool conBlocchi = true) : m_conBlocchi(conBlocchi) {}
    ~Archivio();
    Archivio(const Archivio&) = delete;
    Archivio& operator=(const Archivio&) = delete;

    // Opens for reading and writing; a missing file is created empty. Never truncates.
    bool Apri(const QString& percorso, int dimensioneRecord);
    bool aperto() const { return m_file.isOpen(); }
    // Number of whole records; false when the size cannot be taken.
    bool Conta(qint64* numero);
    // Record n (1-based, 1..count) into dati (resized to the record size).
    bool Leggi(qint64 n, QByteArray* dati);
    bool Leggi(qint64 n, Scheda* scheda);
    // Overwrites record n, or appends when n = count + 1. n beyond count + 1, or a
    // record of the wrong size, is a failure and nothing is written. The record's
    // blocks are reserved before its first byte is written, without changing the
    // file's size: a copy that dies before the write leaves no card counted. A write
    // that fails all the same puts the record's former bytes back (an append gives the
    // file back its former size); when that fails too, MessaggioErrore names the card.
    bool Scrivi(qint64 n, const QByteArray& dati);
    bool Scrivi(qint64 n, const Scheda& scheda) { return Scrivi(n, scheda.dati()); }
    // Appends at the real end of the file, counted afresh under the lock; *numero is
    // the number the record got.
    bool Aggiungi(const QByteArray& dati, qint64* numero);
    bool Aggiungi(const Scheda& scheda, qint64* numero) { return Aggiungi(scheda.dati(), numero); }
    // Runs under an append's lock with the count found there, before any byte is
    // written, and may change the record (what a caller derives from the count, such
    // as the next number of a numbered series, is decided where no other copy can
    // append in between). It must be quick and ask nothing: the archive is locked. It
    // may read the archive with Leggi and Scorri, which then take no lock of their own
    // (the append's covers the file), and must not write. Returning false ends the
    // append with nothing written.
    using Preparazione = std::function<bool(qint64 conta, char* dati)>;
    // As above; *dati ends as the bytes that were written.
    bool Aggiungi(QByteArray* dati, qint64* numero, const Preparazione& prepara);
    // Reads every whole record from record `primo` on in file order, in large blocks,
    // each counted afresh under its lock: what another copy appended meanwhile is read,
    // what a failed append took back is not. The callback gets the record number and
    // the record's bytes (valid during the call only) and returns false to stop. False
    // on a read failure.
    bool Scorri(const std::function<bool(qint64 n, const char* dati)>& f, qint64 primo = 1);

    // Holds an exclusive lock on record n (which need not exist yet) for the Leggi and
    // Scrivi that follow, until Sblocca or Chiudi: a read, a check and a write as one step.
    bool BloccaScheda(qint64 n);
    void Sblocca();
    // Whether the last failure was a lock that another copy held beyond the wait.
    bool bloccato() const { return m_causa == Causa::Bloccato; }
    // The text for the last failure: the damaged card, the lock held elsewhere, the
    // locks refused, the full disk, or else MessaggioArchivio.
    QString MessaggioErrore() const;

    // False when closing fails (the file is released all the same).
    bool Chiudi();

    // How long a lock is waited for (a few seconds; tests shorten it).
    static int AttesaMassimaMs();
    static void ImpostaAttesaMassimaMs(int ms);
    // How a lock wait passes its time (not owned; nullptr: the thread sleeps). Returns
    // the one set before.
    static AttesaBlocco* ImpostaAttesa(AttesaBlocco* attesa);

private:
    enum class Causa { Nessuna, Bloccato, SenzaBlocchi, DiscoPieno, SchedaDanneggiata };

    void nuovaOperazione() { m_causa = Causa::Nessuna; }
    void guasto(int errore);
    bool blocca(short tipo, qint64 inizio, qint64 lunghezza);
    void sblocca(qint64 inizio, qint64 lunghezza);
    void rilascia();
    bool leggiA(qint64 pos, char* dati, qint64 quanti);
    bool scriviA(qint64 pos, const char* dati, qint64 quanti);
    bool riserva(qint64 pos);
    bool ripristina(qint64 n, qint64 vecchiaDimensione, const QByteArray& prima);
    bool scriviBloccato(qint64 n, const QByteArray& dati, bool soloInCoda);

    QFile m_file;
    int m_dimensione = 0;
    bool m_conBlocchi = true;
    bool m_tenuto = false; // the caller holds a lock (BloccaScheda)
    bool m_daRilasciare = false; // an append's lock, still held

    Causa m_causa = Causa::Nessuna;
    qint64 m_danneggiata = 0; // the card named by SchedaDanneggiata
};
