/*
 * Runs a fake print system over HTTP on one background thread. The constructor binds a loopback
 * TCP or Unix listening socket and a wake-up pipe, then servi() polls the listener, the pipe and
 * every accepted connection in steps of at most 20 ms until the holding time runs out or the
 * destructor writes to the pipe. Each connection buffers bytes until a whole request is present (a
 * header plus a length-delimited or chunked body), then queues an answer that becomes due after a
 * delay. Once m_risposte reaches m_daRispondere, later requests are held and never answered. The
 * counters are atomics so the test thread can read them while the server runs.
 */
#include "support/ServerIppFinto.h"

#include <QByteArray>
#include <QFile>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// Appends one attribute in IPP's binary layout: the tag byte, the name's length as two big-endian
// bytes, the name, the value's length the same way, then the value. For example, "job-id" with a
// 4-byte value adds 1+2+6+2+4 = 15 bytes.
void aggiungi(QByteArray& a, char tag, const char* nome, const QByteArray& valore)
{
    auto due = [&a](int n) {
        a += char((n >> 8) & 0xFF);
        a += char(n & 0xFF);
    };
    a += tag;
    due(int(std::strlen(nome)));
    a += nome;
    due(int(valore.size()));
    a += valore;
}

// Most significant byte first, so 0x0406 becomes 00 00 04 06.
QByteArray intero(quint32 n)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((n >> (8 * (3 - i))) & 0xFF);
    return b;
}

// The IPP answer to a request: the printer "Finta" at `uri` for every question about
// printers, a job number for a job; without a printer, none listed and "not found"
// otherwise.
QByteArray rispostaIpp(const QByteArray& corpo, bool stampante, const QByteArray& uri)
{
    // The operation code sits in bytes 2–3, after the two version bytes. A body shorter than the
    // 8-byte fixed header counts as operation 0, which is neither a job nor the listing.
    const int operazione = corpo.size() >= 8 ? (uchar(corpo[2]) << 8) | uchar(corpo[3]) : 0;
    const bool lavoro = operazione == 0x0002 || operazione == 0x0005 || operazione == 0x0006;
    const bool elenco = operazione == 0x4002;
    int stato = 0;
    // Without a printer, every request except the listing gets the status the header calls "not
    // found". The listing keeps status 0 and simply names no printer.
    if (!stampante && !elenco)
        stato = 0x0406;
    QByteArray a;
    a += char(2);
    a += char(0);
    a += char(stato >> 8);
    a += char(stato & 0xFF);
    // Bytes 4–7, the request id, are echoed back so the client can match the answer to its
    // request; a short body gets id 1.
    a += corpo.size() >= 8 ? corpo.mid(4, 4) : intero(1);
    a += char(0x01);
    aggiungi(a, 0x47, "attributes-charset", "utf-8");
    aggiungi(a, 0x48, "attributes-natural-language", "en");
    // A job question gets a job group with job id 1. Any other question, when there is a printer,
    // gets one printer group describing "Finta" at uri. Without a printer, no group follows the
    // operation attributes.
    if (stampante && lavoro) {
        a += char(0x02);
        aggiungi(a, 0x21, "job-id", intero(1));
        aggiungi(a, 0x23, "job-state", intero(3));
    } else if (stampante) {
        a += char(0x04);
        aggiungi(a, 0x42, "printer-name", "Finta");
        aggiungi(a, 0x45, "printer-uri-supported", uri);
        aggiungi(a, 0x45, "device-uri", "file:///dev/null");
        aggiungi(a, 0x23, "printer-type", intero(0x1));
        aggiungi(a, 0x23, "printer-state", intero(3));
        aggiungi(a, 0x44, "printer-state-reasons", "none");
        aggiungi(a, 0x22, "printer-is-accepting-jobs", QByteArray(1, 1));
        aggiungi(a, 0x22, "printer-is-shared", QByteArray(1, 0));
        aggiungi(a, 0x41, "printer-info", "Finta");
        aggiungi(a, 0x41, "printer-location", "");
        aggiungi(a, 0x41, "printer-make-and-model", "Tarvolo margini");
    }
    a += char(0x03);
    return a;
}

// Any code other than 200 is labelled "Not Found". Content-Length is the body's byte count, and
// with chiude the "Connection: close" header tells the client not to reuse the connection.
QByteArray risposta(int codice, const char* tipo, const QByteArray& corpo, bool chiude)
{
    return QByteArray("HTTP/1.1 ") + QByteArray::number(codice) + (codice == 200 ? " OK" : " Not Found")
         + "\r\nContent-Type: " + tipo + "\r\nContent-Length: " + QByteArray::number(corpo.size())
         + (chiude ? "\r\nConnection: close" : "") + "\r\n\r\n" + corpo;
}

// Per-connection state kept across poll rounds: the bytes not yet parsed, and at most one pending
// answer, written once quando has passed.
struct Connessione {
    int fd = -1;
    QByteArray dati;
    bool tenuta = false; // taken and never answered
    bool continua = false; // "100 Continue" sent for the request being read
    // Taken from the server-wide counter m_richieste, so it is the request's global order number,
    // the one pausa() compares against.
    int numero = 0;        // of the request being read, from 1
    QByteArray risposta;   // due at `quando`
    std::chrono::steady_clock::time_point quando;
};

// Length of the request's body once whole at the start of `d` after `testa` bytes of
// header: -1 while incomplete. Chunked bodies are put together in `corpo`.
qsizetype corpoCompleto(const QByteArray& d, qsizetype testa, const QByteArray& intestazioni, QByteArray* corpo)
{
    // Header names are matched case-insensitively by searching a lowered copy.
    const QByteArray h = intestazioni.toLower();
    if (h.contains("transfer-encoding: chunked")) {
        // A chunked body arrives as a hex size line (anything after ';' is dropped), CRLF, the
        // data, CRLF. The loop returns -1 until every chunk up to the zero-size one is buffered.
        // Example: "5\r\nhello\r\n0\r\n\r\n" after the header gives corpo "hello" and length 15.
        qsizetype i = testa;
        corpo->clear();
        for (;;) {
            const qsizetype fine = d.indexOf("\r\n", i);
            if (fine < 0)
                return -1;
            bool ok = false;
            const qsizetype n = d.mid(i, fine - i).split(';').front().trimmed().toLongLong(&ok, 16);
            if (!ok)
                return -1;
            // A chunk is only taken once it is buffered whole, including its trailing CRLF.
            if (d.size() < fine + 2 + n + 2)
                return -1;
            // The zero chunk's CRLF is followed by the final empty line's CRLF, hence fine + 4.
            // The length is counted from testa so the caller can drop header and body in one step.
            if (n == 0)
                return fine + 4 - testa;
            *corpo += d.mid(fine + 2, n);
            i = fine + 2 + n + 2;
        }
    }
    // Without chunking, the body is Content-Length bytes long, and a missing header means an empty
    // body; 15 is the length of "content-length:".
    const qsizetype p = h.indexOf("content-length:");
    const qsizetype n = p < 0 ? 0 : h.mid(p + 15, h.indexOf("\r\n", p) - p - 15).trimmed().toLongLong();
    if (d.size() < testa + n)
        return -1;
    *corpo = d.mid(testa, n);
    return n;
}

} // namespace

ServerIppFinto::ServerIppFinto(const QString& percorso, int risposte, bool stampante,
                               std::chrono::milliseconds tenuta, std::chrono::milliseconds ritardo, bool chiude)
    : m_daRispondere(risposte)
    , m_stampante(stampante)
    , m_ritardo(ritardo)
    , m_chiude(chiude)
{
    int fd = -1;
    bool ok = false;
    if (percorso.isEmpty()) {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        // Taking no more connections: the kernel completes no more than one it queues.
        ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
          && ::listen(fd, chiude ? 0 : 64) == 0 && ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0;
        m_indirizzo = QStringLiteral("127.0.0.1:%1").arg(ntohs(a.sin_port));
    } else {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(percorso);
        // The copy leaves room for the terminating zero of the zeroed struct, so a longer path is
        // cut rather than overrun.
        std::strncpy(a.sun_path, p.constData(), sizeof a.sun_path - 1);
        ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(fd, 64) == 0;
        m_indirizzo = percorso;
    }
    // On any failure the socket is closed and m_ascolto stays -1, so pronto() is false and no
    // thread starts.
    if (!ok || ::pipe2(m_sveglia, O_CLOEXEC) != 0) {
        if (fd >= 0)
            ::close(fd);
        return;
    }
    m_ascolto = fd;
    // The thread starts only after every member it reads has been set; the destructor joins it
    // before the members go away.
    m_filo = std::thread([this, tenuta] { servi(tenuta); });
}

ServerIppFinto::~ServerIppFinto()
{
    // One byte on the pipe makes the thread's poll return with pfd[0] set, so servi() leaves its
    // loop and closes its sockets. When the constructor failed there is no thread, and nothing is
    // written.
    if (m_filo.joinable()) {
        const char c = 0;
        (void)!::write(m_sveglia[1], &c, 1);
        m_filo.join();
    }
    for (int fd : m_sveglia)
        if (fd >= 0)
            ::close(fd);
}

void ServerIppFinto::servi(std::chrono::milliseconds tenuta)
{
    // The printer description is read once. If the file cannot be opened, GETs for .ppd files are
    // answered with an empty body.
    QByteArray ppd;
    QFile f(QStringLiteral(TV_SOURCE_DIR "/tests/support/cups/Margini.ppd"));
    if (f.open(QIODevice::ReadOnly))
        ppd = f.readAll();
    // On the network the printer is on this server's port: its description comes on a
    // connection of its own, as on the Unix socket.
    const qsizetype dove = m_indirizzo.lastIndexOf(QLatin1Char(':'));
    const QByteArray uri = "ipp://localhost" + (dove < 0 ? QByteArray() : m_indirizzo.mid(dove).toLatin1())
                         + "/printers/Finta";
    const auto fine = std::chrono::steady_clock::now() + tenuta;
    std::vector<Connessione> conn;
    int riempitivo = -1;
    for (;;) {
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fine - std::chrono::steady_clock::now());
        if (resta.count() <= 0)
            break;
        for (Connessione& c : conn) {
            // Due answers are written before polling, so a delay can end up to one poll step late.
            if (!c.risposta.isEmpty() && std::chrono::steady_clock::now() >= c.quando) {
                // Small answers: the client reads them whole.
                (void)!::write(c.fd, c.risposta.constData(), size_t(c.risposta.size()));
                c.risposta.clear();
                // Stored as steady_clock's raw tick count, which ultimaRisposta() turns back into
                // a time point.
                m_ultimaRisposta = std::chrono::steady_clock::now().time_since_epoch().count();
                if (m_chiudeOgni) {
                    ::close(c.fd);
                    c.fd = -1;
                }
            }
        }
        // With chiude, the listener leaves the poll set once the answer budget is spent. Without
        // chiude, connections keep being accepted and their requests are held.
        const bool accetta = !m_chiude || m_risposte.load() < m_daRispondere;
        // On TCP only, and only once, the server connects a non-blocking socket of its own to the
        // listener, taking up the zero-backlog slot.
        if (!accetta && riempitivo < 0 && dove >= 0) {
            // The one connection the kernel would still complete unaccepted is its own.
            sockaddr_in a{};
            socklen_t n = sizeof a;
            riempitivo = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (riempitivo >= 0 && ::getsockname(m_ascolto, reinterpret_cast<sockaddr*>(&a), &n) == 0)
                (void)::connect(riempitivo, reinterpret_cast<sockaddr*>(&a), n);
        }
        // pfd[0] is the wake pipe and pfd[1] the listener (or -1, which poll ignores); after them
        // comes one entry per connection in conn's order, so entry i is conn[i - 2].
        std::vector<pollfd> pfd{{m_sveglia[0], POLLIN, 0}, {accetta ? m_ascolto : -1, POLLIN, 0}};
        for (const Connessione& c : conn)
            pfd.push_back({c.fd, POLLIN, 0});
        // A failed or interrupted poll simply starts the next round, which checks the deadline
        // again.
        if (::poll(pfd.data(), pfd.size(), int(std::min<long long>(resta.count(), 20))) < 0)
            continue;
        if (pfd[0].revents)
            break;
        if (pfd[1].revents & POLLIN) {
            const int c = ::accept4(m_ascolto, nullptr, nullptr, SOCK_CLOEXEC);
            if (c >= 0)
                conn.push_back({c, {}, false, false, 0, {}, {}});
        }
        for (size_t i = 2; i < pfd.size(); ++i) {
            if (!pfd[i].revents)
                continue;
            Connessione& c = conn[i - 2];
            char buf[65536];
            const ssize_t n = ::read(c.fd, buf, sizeof buf);
            // End of file or a read error closes the connection; it leaves conn at the end of this
            // round.
            if (n <= 0) {
                ::close(c.fd);
                c.fd = -1;
                continue;
            }
            // A held connection is still read so that its close is noticed, but whatever it sends
            // is dropped.
            if (c.tenuta)
                continue;
            c.dati.append(buf, n);
            // One read can hold several pipelined requests, so parsing repeats until no whole
            // header is left.
            for (;;) {
                const qsizetype testa = c.dati.indexOf("\r\n\r\n");
                if (testa < 0)
                    break;
                const QByteArray intestazioni = c.dati.left(testa + 4);
                // continua shows that this request's header was already counted and admitted. Body
                // bytes arriving on a later pass therefore do not count it again or resend "100
                // Continue".
                if (!c.continua) {
                    c.numero = ++m_richieste;
                    // Past the budget the request is counted in richieste but held: never
                    // answered, and everything the connection sends later is discarded.
                    if (m_risposte.load() >= m_daRispondere) {
                        c.tenuta = true;
                        c.dati.clear();
                        break;
                    }
                    c.continua = true;
                    // A client waiting for "100 Continue" before it sends the body gets it at
                    // once; otherwise the body would never come.
                    if (intestazioni.toLower().contains("expect: 100-continue")) {
                        const QByteArray cont("HTTP/1.1 100 Continue\r\n\r\n");
                        (void)!::write(c.fd, cont.constData(), size_t(cont.size()));
                    }
                }
                QByteArray corpo;
                const qsizetype lunghezza = corpoCompleto(c.dati, testa + 4, intestazioni, &corpo);
                if (lunghezza < 0)
                    break;
                // Drops the header and body just handled; a following pipelined request stays at
                // the front of dati.
                c.dati.remove(0, testa + 4 + lunghezza);
                c.continua = false;
                QByteArray r;
                if (intestazioni.startsWith("POST ")) {
                    r = risposta(200, "application/ipp", rispostaIpp(corpo, m_stampante, uri), m_chiudeOgni);
                    // Only operations 0x0002 and 0x0006 add to lavori; 0x0005 is answered with a
                    // job number but is not counted.
                    const int op = corpo.size() >= 4 ? (uchar(corpo[2]) << 8) | uchar(corpo[3]) : 0;
                    if (m_stampante && (op == 0x0002 || op == 0x0006))
                        ++m_lavori;
                } else if (m_stampante && intestazioni.startsWith("GET ") && intestazioni.contains(".ppd "))
                    r = risposta(200, "application/vnd.cups-ppd", ppd, m_chiudeOgni);
                else
                    r = risposta(404, "text/plain", {}, m_chiudeOgni);
                // The answer counts as given when it is queued, not when it is written, so
                // risposte() can run ahead of what the client has received by up to the delay.
                ++m_risposte;
                c.risposta = r;
                // The request chosen with pausa() waits its own duration instead of ritardo.
                c.quando = std::chrono::steady_clock::now()
                         + (c.numero == m_richiestaInPausa.load()
                                ? std::chrono::milliseconds(m_durataPausa.load())
                                : m_ritardo);
            }
        }
        // Closed connections are removed only here, after the loop over pfd, so the index mapping
        // into conn holds throughout that loop.
        std::erase_if(conn, [](const Connessione& c) { return c.fd < 0; });
    }
    // On stopping, pending answers are dropped: every connection, the filler and the listener are
    // closed, while the pipe is left to the destructor.
    for (const Connessione& c : conn)
        ::close(c.fd);
    if (riempitivo >= 0)
        ::close(riempitivo);
    ::close(m_ascolto);
}
