/*
 * Manages fixed-size record files shared between processes. Each text field is stored as one
 * length byte followed by windows-1252 bytes. Tracciato maps field names to offsets, SchedaVista
 * and Scheda read and edit one record's bytes, and Archivio reads, writes, appends and scans
 * records under open-file-description record locks. Most public operations begin with
 * nuovaOperazione and release any whole-file lock that Aggiungi left pending. A record lock from
 * BloccaScheda (m_tenuto) makes later reads and writes skip their own locks. Lock conflicts are
 * polled until AttesaMassimaMs expires, failures set m_causa for MessaggioErrore, and a failed
 * write puts back the old bytes or the old file size.
 */
#include "common/Archivio.h"

#include "common/Cp1252.h"
#include "common/Text.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

QString MessaggioArchivio()
{
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                          "installazione del programma.");
}

QString MessaggioArchivioBloccato(const QString& percorso)
{
    return QStringLiteral("Attenzione: l'archivio %1 \u00E8 in uso da un'altra postazione e non "
                          "\u00E8 stato possibile accedervi.\n\r\n\rL'operazione \u00E8 stata "
                          "annullata: riprovare tra qualche istante.")
        .arg(QFileInfo(percorso).fileName());
}

QString MessaggioArchivioSenzaBlocchi(const QString& percorso)
{
    return QStringLiteral("Attenzione: il file system della cartella del programma non supporta i blocchi "
                          "che servono per condividere l'archivio %1 tra pi\u00F9 postazioni.\n\r\n\r"
                          "L'operazione \u00E8 stata annullata. Se la cartella si trova in rete, occorre "
                          "collegarla alle postazioni con il supporto dei blocchi dei file.")
        .arg(QFileInfo(percorso).fileName());
}

QString MessaggioArchivioDiscoPieno(const QString& percorso)
{
    return QStringLiteral("Attenzione: il disco che contiene l'archivio %1 \u00E8 pieno e la scheda non "
                          "\u00E8 stata salvata.\n\r\n\rLiberare spazio sul disco e riprovare.")
        .arg(QFileInfo(percorso).fileName());
}

QString MessaggioSchedaDanneggiata(const QString& percorso, qint64 n)
{
    return QStringLiteral("Attenzione: il salvataggio non \u00E8 riuscito e non \u00E8 stato possibile "
                          "riportare l'archivio %1 com'era prima.\n\r\n\rLa scheda in posizione %2 "
                          "potrebbe essere danneggiata: controllarla prima di proseguire.")
        .arg(QFileInfo(percorso).fileName())
        .arg(n);
}

QString FlagSi() { return QStringLiteral("S\u00EC"); }
QString FlagNo() { return QStringLiteral("No"); }

// ---------------------------------------------------------------------------------

QString LeggiCampo(const char* rec, int offset, int capacita)
{
    // Example: with a capacity of 30, a damaged length byte of 200 reads only 30 bytes.
    int len = static_cast<unsigned char>(rec[offset]);
    if (len > capacita)
        len = capacita; // a damaged length byte never reads past the field
    return fromCp1252(rec + offset + 1, len);
}

void ScriviCampo(char* rec, int offset, int capacita, const QString& valore)
{
    // The value is trimmed and cut to the capacity in characters. The length byte plus every text
    // byte are zeroed first, so no bytes from an older, longer value survive; the capacity is at
    // most 255, so the length fits in the one byte.
    const QString t = Trim(valore).left(capacita);
    char* p = rec + offset;
    std::memset(p, 0, size_t(capacita) + 1);
    p[0] = static_cast<char>(t.size());
    for (qsizetype i = 0; i < t.size(); ++i)
        p[1 + i] = cp1252Byte(t.at(i));
}

// ---------------------------------------------------------------------------------

Tracciato::Tracciato(std::initializer_list<DefinizioneCampo> definizione)
{
    // Each field takes capacity + 1 bytes, the length byte then the text. Example: fields of 30
    // and 10 get offsets 0 and 31, and the record is 42 bytes.
    int offset = 0;
    auto add = [&](const QString& nome, int capacita, TipoCampo tipo) {
        Q_ASSERT(capacita > 0 && capacita <= 255);
        m_campi.push_back(Campo{nome, capacita, offset, tipo});
        offset += capacita + 1;
    };
    for (const DefinizioneCampo& d : definizione) {
        const QString nome = QString::fromLatin1(d.nome);
        if (d.righe <= 0) {
            add(nome, d.capacita, d.tipo);
            continue;
        }
        // A definition with righe > 0 expands into numbered fields with two-digit suffixes: righe
        // = 3 gives nome01, nome02, nome03.
        for (int k = 1; k <= d.righe; ++k)
            add(nome + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')), d.capacita, d.tipo);
    }
    m_dimensione = offset;
    // Entries are inserted from last to first, so a later duplicate is overwritten by the earliest
    // one.
    for (int i = int(m_campi.size()) - 1; i >= 0; --i)
        m_indici.insert(m_campi[size_t(i)].nome, i); // the first of equal names wins
}

// Returns -1 for an unknown name, while indiceDi aborts the process through qFatal instead.
int Tracciato::indice(const QString& nome) const { return m_indici.value(nome, -1); }

int Tracciato::indiceDi(const QString& nome) const
{
    const int i = indice(nome);
    if (i < 0)
        qFatal("Record field not found: %s", qPrintable(nome));
    return i;
}

// ---------------------------------------------------------------------------------

QString SchedaVista::grezzo(int indice) const
{
    const Campo& c = m_t->campo(indice);
    return LeggiCampo(m_dati, c.offset, c.capacita);
}

QByteArrayView SchedaVista::byteTesto(int indice) const
{
    // In windows-1252 exactly the bytes <= 0x20 decode to characters <= U+0020, so
    // trimming the bytes trims the text.
    const Campo& c = m_t->campo(indice);
    const char* p = m_dati + c.offset + 1;
    // The stored length is clamped to the capacity, as in LeggiCampo, before trimming starts.
    int fine = std::min<int>(static_cast<unsigned char>(p[-1]), c.capacita);
    int inizio = 0;
    while (inizio < fine && static_cast<unsigned char>(p[inizio]) <= 0x20)
        ++inizio;
    while (fine > inizio && static_cast<unsigned char>(p[fine - 1]) <= 0x20)
        --fine;
    return QByteArrayView(p + inizio, fine - inizio);
}

QString SchedaVista::testo(int indice) const
{
    const QByteArrayView b = byteTesto(indice);
    // A field that is empty or all blanks yields a null QString without decoding.
    return b.isEmpty() ? QString() : fromCp1252(b.data(), b.size());
}

// Returns a three-way result: the yes text, the no text, or nullopt for anything else, including
// an empty field. The comparison uses the trimmed text.
std::optional<bool> SchedaVista::flag(int indice) const
{
    const QString t = testo(indice);
    if (t == FlagSi())
        return true;
    if (t == FlagNo())
        return false;
    return std::nullopt;
}

// Searches the decoded text without trimming, case-sensitively.
bool SchedaVista::contiene(int indice, const QString& testo) const
{
    return grezzo(indice).contains(testo);
}

// A new record is all zeros, so every field starts with length 0.
Scheda::Scheda(const Tracciato& t) : m_t(&t), m_dati(t.dimensione(), '\0') {}

Scheda::Scheda(const Tracciato& t, const QByteArray& dati) : m_t(&t), m_dati(dati)
{
    // Shorter data is padded with zeros and longer data is cut, so the buffer always matches the
    // layout's size.
    m_dati.resize(t.dimensione(), '\0');
}

void Scheda::imposta(int indice, const QString& valore)
{
    const Campo& c = m_t->campo(indice);
    ScriviCampo(m_dati.data(), c.offset, c.capacita, valore);
}

void Scheda::impostaFlag(int indice, bool spuntato) { imposta(indice, spuntato ? FlagSi() : FlagNo()); }

void Scheda::azzera() { m_dati.fill('\0'); }

// ---------------------------------------------------------------------------------

namespace {
// The longest time in milliseconds that blocca polls a conflicting lock, 5000 by default. It is
// atomic so it can be read and set from any thread.
std::atomic<int> g_attesaMs{5000};

class AttesaDormendo final : public AttesaBlocco {
public:
    void pausa(int ms) override { QThread::msleep(ulong(ms)); }
};
AttesaDormendo g_dormendo;
// Null means blocca waits with g_dormendo, which simply sleeps.
std::atomic<AttesaBlocco*> g_attesa{nullptr};

// When set, guastoAl asks this hook for an error number at each step, where 0 means carry on.
// Through the pointer the hook can also change a byte count, such as bytes written or the
// truncation length.
std::function<int(PassoArchivio, qint64*)> g_guasto;

int guastoAl(PassoArchivio passo, qint64* quanti = nullptr) { return g_guasto ? g_guasto(passo, quanti) : 0; }
} // namespace

void ImpostaGuastoArchivio(std::function<int(PassoArchivio, qint64*)> guasto) { g_guasto = std::move(guasto); }

int Archivio::AttesaMassimaMs() { return g_attesaMs.load(); }
void Archivio::ImpostaAttesaMassimaMs(int ms) { g_attesaMs.store(ms); }
// Returns the previous wait object so the caller can put it back.
AttesaBlocco* Archivio::ImpostaAttesa(AttesaBlocco* attesa) { return g_attesa.exchange(attesa); }

Archivio::~Archivio() { Chiudi(); }

bool Archivio::Apri(const QString& percorso, int dimensioneRecord)
{
    // Any previous file is closed first, which releases its locks and pending flags.
    Chiudi();
    nuovaOperazione();
    // A record size of zero or less fails before any file is touched.
    if (dimensioneRecord <= 0)
        return false;
    m_dimensione = dimensioneRecord;
    m_file.setFileName(percorso);
    // ReadWrite creates a missing file and never truncates an existing one. Unbuffered,
    // so that a failed write is reported by the write itself.
    return m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

QString Archivio::MessaggioErrore() const
{
    // A failure that set no specific cause falls through to the generic access message.
    switch (m_causa) {
    case Causa::SchedaDanneggiata:
        return MessaggioSchedaDanneggiata(m_file.fileName(), m_danneggiata);
    case Causa::Bloccato:
        return MessaggioArchivioBloccato(m_file.fileName());
    case Causa::SenzaBlocchi:
        return MessaggioArchivioSenzaBlocchi(m_file.fileName());
    case Causa::DiscoPieno:
        return MessaggioArchivioDiscoPieno(m_file.fileName());
    case Causa::Nessuna:
        break;
    }
    return MessaggioArchivio();
}

// Only three error numbers map to a cause; any other leaves m_causa unchanged.
void Archivio::guasto(int errore)
{
    if (errore == ENOLCK)
        m_causa = Causa::SenzaBlocchi;
    else if (errore == ENOSPC || errore == EDQUOT)
        m_causa = Causa::DiscoPieno;
}

bool Archivio::blocca(short tipo, qint64 inizio, qint64 lunghezza)
{
    // Without locking, every lock request succeeds at once.
    if (!m_conBlocchi)
        return true;
    struct flock fl {};
    fl.l_type = tipo;
    // A length of 0 locks from inizio to the end of the file and any growth past it, which is how
    // a whole-file lock is taken.
    fl.l_whence = SEEK_SET;
    fl.l_start = inizio;
    fl.l_len = lunghezza;
    // Polled rather than F_OFD_SETLKW: a workstation hung on the share must not hang
    // this one with it.
    std::optional<QDeadlineTimer> scadenza;
    AttesaBlocco* attesa = nullptr;
    // Once waiting has begun, fine is called on every exit path, whether success, failure or
    // timeout.
    const auto fineAttesa = qScopeGuard([&] {
        if (attesa)
            attesa->fine();
    });
    int pausaMs = 1;
    for (;;) {
        // Open-file-description locks require l_pid to be 0, and it is reset before each attempt.
        fl.l_pid = 0;
        int errore = guastoAl(PassoArchivio::Blocco);
        if (errore == 0) {
            // The lock belongs to the open file description, so two Archivio objects in one
            // process conflict with each other just as separate processes do.
            if (::fcntl(m_file.handle(), F_OFD_SETLK, &fl) == 0)
                return true;
            errore = errno;
        }
        if (errore == EINTR)
            continue;
        // Errors other than a conflict, such as ENOLCK on a share without locks, fail at once
        // without waiting.
        if (errore != EAGAIN && errore != EACCES) {
            guasto(errore);
            return false;
        }
        // The deadline and the wait object start only at the first conflict, so a lock granted
        // straight away never calls inizio or fine.
        if (!scadenza) {
            scadenza.emplace(AttesaMassimaMs());
            AttesaBlocco* impostata = g_attesa.load();
            attesa = impostata ? impostata : &g_dormendo;
            attesa->inizio();
        }
        if (scadenza->hasExpired()) {
            m_causa = Causa::Bloccato;
            return false;
        }
        // Pauses double from 1 to 50 ms and are cut to the time left: 1, 2, 4, 8, 16, 32, then 50
        // ms each. With 5000 ms that is roughly a hundred attempts.
        attesa->pausa(int(std::min<qint64>(pausaMs, std::max<qint64>(1, scadenza->remainingTime()))));
        pausaMs = std::min(pausaMs * 2, 50);
    }
}

void Archivio::sblocca(qint64 inizio, qint64 lunghezza)
{
    if (!m_conBlocchi || !m_file.isOpen())
        return;
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = inizio;
    fl.l_len = lunghezza;
    // Unlocking is retried on EINTR, and any other error is ignored.
    while (::fcntl(m_file.handle(), F_OFD_SETLK, &fl) != 0 && errno == EINTR) {
    }
}

bool Archivio::BloccaScheda(qint64 n)
{
    nuovaOperazione();
    if (!m_file.isOpen() || n < 1)
        return false;
    // Takes an exclusive lock on record n alone. The record need not exist yet, since a lock may
    // lie beyond the end of the file.
    rilascia();
    if (!blocca(F_WRLCK, (n - 1) * m_dimensione, m_dimensione))
        return false;
    m_tenuto = true;
    return true;
}

void Archivio::Sblocca()
{
    // Start 0 with length 0 releases every lock this description holds, whether a record lock or a
    // pending whole-file lock.
    sblocca(0, 0);
    m_tenuto = false;
    m_daRilasciare = false;
}

void Archivio::rilascia()
{
    if (m_daRilasciare)
        Sblocca();
}

bool Archivio::leggiA(qint64 pos, char* dati, qint64 quanti)
{
    // pread works at an absolute offset and leaves the file position alone. A return of 0 (end of
    // file) counts as failure.
    qint64 letti = 0;
    while (letti < quanti) {
        const ssize_t r = ::pread(m_file.handle(), dati + letti, size_t(quanti - letti), off_t(pos + letti));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return false;
        letti += r;
    }
    return true;
}

bool Archivio::scriviA(qint64 pos, const char* dati, qint64 quanti)
{
    qint64 scritti = 0;
    while (scritti < quanti) {
        const ssize_t w = ::pwrite(m_file.handle(), dati + scritti, size_t(quanti - scritti), off_t(pos + scritti));
        if (w < 0 && errno == EINTR)
            continue;
        // A zero-byte write is turned into EIO so callers that read errno see a real error.
        if (w == 0)
            errno = EIO;
        if (w <= 0)
            return false;
        scritti += w;
    }
    return true;
}

// Counts whole records only: a 100-byte file with 42-byte records gives 2. fstat sees appends from
// other processes, and numero is left untouched on failure.
bool Archivio::Conta(qint64* numero)
{
    if (!m_file.isOpen())
        return false;
    struct stat st {};
    if (::fstat(m_file.handle(), &st) != 0)
        return false;
    *numero = qint64(st.st_size) / m_dimensione;
    return true;
}

bool Archivio::Leggi(qint64 n, QByteArray* dati)
{
    nuovaOperazione();
    if (!m_file.isOpen() || n < 1)
        return false;
    rilascia();
    const qint64 pos = (n - 1) * m_dimensione;
    // While a record lock is held, no shared lock is taken: one taken through the same description
    // would replace the held exclusive lock over that range.
    if (!m_tenuto && !blocca(F_RDLCK, pos, m_dimensione))
        return false;
    // Counted under the lock: a record being appended is read whole or not at all.
    qint64 count = 0;
    bool ok = Conta(&count) && n <= count;
    if (ok) {
        dati->resize(m_dimensione);
        ok = leggiA(pos, dati->data(), m_dimensione);
    }
    if (!m_tenuto)
        sblocca(pos, m_dimensione);
    return ok;
}

// The layout's size must equal the archive's record size, otherwise the read fails without copying
// anything.
bool Archivio::Leggi(qint64 n, Scheda* scheda)
{
    if (scheda->tracciato().dimensione() != m_dimensione)
        return false;
    QByteArray dati;
    if (!Leggi(n, &dati))
        return false;
    std::memcpy(scheda->datiScrivibili(), dati.constData(), size_t(m_dimensione));
    return true;
}

bool Archivio::riserva(qint64 pos)
{
    int errore = guastoAl(PassoArchivio::Riserva);
    // Beyond the end the blocks are reserved without moving it: a copy that dies before
    // its write leaves the count as it was (posix_fallocate would grow the file and
    // leave a card of zeros counted).
    while (errore == 0 && ::fallocate(m_file.handle(), FALLOC_FL_KEEP_SIZE, off_t(pos), off_t(m_dimensione)) != 0)
        if (errno != EINTR)
            errore = errno;
    // A file system that reserves nothing (some shares): the write is all there is.
    if (errore == 0 || errore == EOPNOTSUPP || errore == ENOSYS)
        return true;
    guasto(errore);
    return false;
}

// An empty prima marks an append, which is undone by truncating to the old size. Otherwise the
// saved bytes are written back over record n.
bool Archivio::ripristina(qint64 n, qint64 vecchiaDimensione, const QByteArray& prima)
{
    int errore = guastoAl(PassoArchivio::Ripristino);
    if (errore == 0 && prima.isEmpty()) {
        qint64 dimensione = vecchiaDimensione;
        // The hook may change the truncation length, and the fstat check below then reports the
        // mismatch.
        guastoAl(PassoArchivio::Troncamento, &dimensione);
        while (::ftruncate(m_file.handle(), off_t(dimensione)) != 0 && errno == EINTR) {
        }
        // An append that did not complete: the file gets back its former size, so no
        // half record is left behind (a former partial tail was already lost).
        struct stat st {};
        if (::fstat(m_file.handle(), &st) != 0 || qint64(st.st_size) != vecchiaDimensione)
            errore = EIO;
    } else if (errore == 0 && !scriviA((n - 1) * qint64(m_dimensione), prima.constData(), m_dimensione)) {
        errore = errno;
    }
    if (errore == 0)
        return true;
    // A failed restore overrides any cause set earlier, so the message points at record n.
    m_causa = Causa::SchedaDanneggiata;
    m_danneggiata = n;
    return false;
}

// The caller must already hold a lock covering record n. Example with count 10: n = 11 appends, n
// = 12 is refused, and with soloInCoda only n = 11 passes.
bool Archivio::scriviBloccato(qint64 n, const QByteArray& dati, bool soloInCoda)
{
    struct stat st {};
    if (::fstat(m_file.handle(), &st) != 0)
        return false;
    const qint64 oldSize = st.st_size;
    const qint64 count = oldSize / m_dimensione;
    if (n > count + 1 || (soloInCoda && n != count + 1))
        return false;
    const qint64 pos = (n - 1) * qint64(m_dimensione);
    const bool inCoda = n == count + 1;
    QByteArray prima;
    // When overwriting, the old record is read first, so a failed write can be undone.
    if (!inCoda) {
        prima.resize(m_dimensione);
        if (!leggiA(pos, prima.data(), m_dimensione))
            return false;
    }
    // The blocks are reserved first: on a full disk (a sparse hole, a copy-on-write or
    // compressed file system) this fails before any byte of the record has changed.
    if (!riserva(pos))
        return false;
    qint64 quanti = m_dimensione;
    int errore = guastoAl(PassoArchivio::Scrittura, &quanti);
    // An injected error writes only quanti bytes, leaving a partial record for ripristina to undo.
    if (errore != 0)
        scriviA(pos, dati.constData(), std::clamp<qint64>(quanti, 0, m_dimensione));
    else if (!scriviA(pos, dati.constData(), m_dimensione))
        errore = errno;
    if (errore == 0)
        return true;
    guasto(errore);
    // The result of the restore is not returned; the cause it sets decides the message shown.
    ripristina(n, oldSize, prima);
    return false;
}

bool Archivio::Scrivi(qint64 n, const QByteArray& dati)
{
    nuovaOperazione();
    qint64 count = 0;
    // The count is read before locking. For an append, scriviBloccato checks again under the
    // whole-file lock, so if another process appended in between, n is no longer count + 1 and the
    // write fails.
    if (dati.size() != m_dimensione || n < 1 || !Conta(&count) || n > count + 1)
        return false;
    rilascia();
    // Under a BloccaScheda lock, the write goes straight through that lock without taking another.
    if (m_tenuto)
        return scriviBloccato(n, dati, false);
    const bool inCoda = n == count + 1;
    // An append locks the whole file, so the count cannot move under it.
    const qint64 inizio = inCoda ? 0 : (n - 1) * m_dimensione;
    const qint64 lunghezza = inCoda ? 0 : m_dimensione;
    if (!blocca(F_WRLCK, inizio, lunghezza))
        return false;
    const bool ok = scriviBloccato(n, dati, inCoda);
    sblocca(inizio, lunghezza);
    return ok;
}

bool Archivio::Aggiungi(const QByteArray& dati, qint64* numero)
{
    // The copy exists because the other overload writes through a pointer; an empty preparation is
    // passed.
    QByteArray copia = dati;
    return Aggiungi(&copia, numero, {});
}

bool Archivio::Aggiungi(QByteArray* dati, qint64* numero, const Preparazione& prepara)
{
    nuovaOperazione();
    if (dati->size() != m_dimensione || !m_file.isOpen())
        return false;
    rilascia();
    // Fails while a record lock from BloccaScheda is held. Otherwise it takes the whole-file write
    // lock, so the count cannot change until the write ends.
    if (m_tenuto || !blocca(F_WRLCK, 0, 0))
        return false;
    qint64 count = 0;
    bool ok = Conta(&count);
    if (ok && prepara) {
        // What the preparation reads is read under this lock: a lock of its own, taken
        // through the same open description, would replace this one over its range.
        m_tenuto = true;
        // The preparation receives the current count and may change the record's bytes before they
        // are written as record count + 1.
        ok = prepara(count, dati->data());
        m_tenuto = false;
    }
    ok = ok && scriviBloccato(count + 1, *dati, true);
    // Released by the next operation or, for nothing, by closing: one system call less
    // per card stored, as an editor closes the archive straight after.
    m_daRilasciare = true;
    // numero is written only on success.
    if (ok)
        *numero = count + 1;
    return ok;
}

bool Archivio::Scorri(const std::function<bool(qint64 n, const char* dati)>& f, qint64 primo)
{
    nuovaOperazione();
    if (!m_file.isOpen() || primo < 1)
        return false;
    // About 1 MiB per read, whole records only; each block is read under a shared lock,
    // so no record is seen half written, and no writer waits for the callbacks.
    rilascia();
    // Example: 512-byte records give 2048 per block, while a record larger than 1 MiB gives 1.
    const qint64 perBlocco = std::max<qint64>(1, (qint64(1) << 20) / m_dimensione);
    QByteArray buf;
    qint64 n = primo - 1;
    for (;;) {
        const qint64 pos = n * m_dimensione;
        const qint64 lunghezza = perBlocco * m_dimensione;
        if (!m_tenuto && !blocca(F_RDLCK, pos, lunghezza))
            return false;
        // Counted under the lock: an append that failed elsewhere and was taken back
        // since the scan began is simply not there.
        qint64 count = 0;
        bool ok = Conta(&count);
        // Example: count 5000, n 4096, perBlocco 2048 gives 904; a count at or below n gives 0.
        const qint64 quanti = std::clamp<qint64>(count - n, 0, perBlocco);
        if (ok && quanti > 0) {
            if (buf.size() < quanti * m_dimensione)
                buf.resize(quanti * m_dimensione);
            ok = leggiA(pos, buf.data(), quanti * m_dimensione);
        }
        if (!m_tenuto)
            sblocca(pos, lunghezza);
        if (!ok)
            return false;
        for (qint64 i = 0; i < quanti; ++i)
            if (!f(n + i + 1, buf.constData() + i * m_dimensione))
                return true;
        // A short block means the end of the file was reached during this pass.
        if (quanti < perBlocco)
            return true;
        n += quanti;
    }
}

// The flags are cleared first, because closing the descriptor drops every lock, including a
// pending whole-file lock.
bool Archivio::Chiudi()
{
    m_tenuto = false;
    m_daRilasciare = false;
    if (!m_file.isOpen())
        return true;
    const bool ok = m_file.flush();
    // The error state is cleared so that error() afterwards reflects only the close; the result is
    // false if either the flush or the close failed.
    m_file.unsetError();
    // Closing the descriptor releases every lock taken through it.
    m_file.close();
    return ok && m_file.error() == QFileDevice::NoError;
}
