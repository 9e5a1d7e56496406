#include "platform/SorveglianzaStampa.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <set>
#include <vector>

namespace platform {

using namespace std::chrono;

struct SorveglianzaStampa::Stato {
    std::atomic<bool> bloccato{false};
    // Counts up each time the window thread takes its events (in a wait too, to draw).
    std::atomic<unsigned> battito{0};
    std::mutex m;
    std::condition_variable cv;
    bool fine = false;
    pid_t filoFinestre = 0;
    clockid_t orologio{}; // the window thread's processor time
    bool conOrologio = false;
    milliseconds limite{};
    std::string proc;
    QByteArray percorso; // the server's Unix socket; empty for a server on the network
    int porta = 0;       // the IPP port, for the server and the printers on the network
};

namespace {

std::atomic<SorveglianzaStampa::Stato*> attiva{nullptr};

bool versoServer(int fd, const SorveglianzaStampa::Stato& s)
{
    sockaddr_storage a{};
    socklen_t n = sizeof a;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return false;
    switch (a.ss_family) {
    case AF_UNIX: {
        if (s.percorso.isEmpty() || n <= offsetof(sockaddr_un, sun_path))
            return false;
        const auto* u = reinterpret_cast<const sockaddr_un*>(&a);
        QByteArray p(u->sun_path, qsizetype(n - offsetof(sockaddr_un, sun_path)));
        while (p.endsWith('\0'))
            p.chop(1);
        return p == s.percorso;
    }
    case AF_INET:
        return ntohs(reinterpret_cast<const sockaddr_in*>(&a)->sin_port) == s.porta;
    case AF_INET6:
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&a)->sin6_port) == s.porta;
    default:
        return false;
    }
}

// A network connection still being made: a print server that no longer takes
// connections keeps libcups here for half a minute each time.
bool inConnessione(int fd)
{
    tcp_info i{};
    socklen_t n = sizeof i;
    return ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &i, &n) == 0 && i.tcpi_state == TCP_SYN_SENT;
}

struct Attesa {
    bool vista = false; // the system showed the thread's state
    std::vector<int> fds; // the descriptors it is blocked on
};

// The descriptors the thread is blocked on in a system call, as the kernel shows it:
// the call's number and arguments ("running" when it is not blocked).
Attesa attesaDi(const std::string& proc, pid_t tid)
{
    char nome[64];
    std::snprintf(nome, sizeof nome, "/self/task/%d/syscall", int(tid));
    FILE* f = std::fopen((proc + nome).c_str(), "re");
    if (!f)
        return {};
    Attesa r;
    r.vista = true;
    long nr = -1;
    unsigned long a[6] = {};
    const int letti = std::fscanf(f, "%ld %lx %lx %lx %lx %lx %lx", &nr, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    std::fclose(f);
    if (letti < 3)
        return r;
    switch (nr) {
#ifdef SYS_poll
    case SYS_poll:
#endif
    case SYS_ppoll: {
        pollfd pfd[16];
        const size_t quanti = std::min<size_t>(a[1], 16);
        iovec locale{pfd, quanti * sizeof(pollfd)};
        iovec remoto{reinterpret_cast<void*>(a[0]), quanti * sizeof(pollfd)};
        const ssize_t n = ::process_vm_readv(::getpid(), &locale, 1, &remoto, 1, 0);
        for (ssize_t i = 0; n > 0 && i < n / ssize_t(sizeof(pollfd)); ++i)
            r.fds.push_back(pfd[i].fd);
        break;
    }
    case SYS_read:
    case SYS_write:
    case SYS_connect:
    case SYS_recvfrom:
    case SYS_recvmsg:
    case SYS_sendto:
    case SYS_sendmsg:
        r.fds.push_back(int(a[0]));
        break;
    default:
        break;
    }
    return r;
}

// Every descriptor open in this process, where the system does not list them: every
// number below the process's limit that is open.
std::vector<int> descrittori()
{
    std::vector<int> fds;
    rlimit l{};
    const rlim_t fino = ::getrlimit(RLIMIT_NOFILE, &l) == 0 ? std::min<rlim_t>(l.rlim_cur, 65536) : 1024;
    for (rlim_t fd = 0; fd < fino; ++fd)
        if (::fcntl(int(fd), F_GETFD) != -1)
            fds.push_back(int(fd));
    return fds;
}

std::int64_t tempoProcessore(const SorveglianzaStampa::Stato& s)
{
    timespec t{};
    if (!s.conOrologio || ::clock_gettime(s.orologio, &t) != 0)
        return -1;
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void sorveglia(const std::shared_ptr<SorveglianzaStampa::Stato>& s)
{
    auto ultimoSegno = steady_clock::now(); // the last sign the server was not holding the thread
    auto inEventi = ultimoSegno;            // when the thread last took its events
    steady_clock::time_point ricerca{};     // the last look at every descriptor
    unsigned battito = s->battito.load();
    std::int64_t processore = tempoProcessore(*s);
    std::vector<int> connessioni; // being made: waited on by the window thread, or in this process
    std::set<ino_t> chiuse;       // shut after the judgement, each once
    auto chiudi = [&](int fd) {
        struct stat st{};
        if (::fstat(fd, &st) == 0 && chiuse.insert(st.st_ino).second)
            ::shutdown(fd, SHUT_RDWR);
    };
    std::unique_lock l(s->m);
    while (!s->cv.wait_for(l, milliseconds(25), [&] { return s->fine; })) {
        l.unlock();
        const auto ora = steady_clock::now();
        const unsigned b = s->battito.load();
        const std::int64_t p = tempoProcessore(*s);
        const bool sveglio = p != processore; // it ran since the last look
        const bool vivo = b != battito;       // it took its events since the last look
        if (vivo)
            inEventi = ora;
        battito = b;
        processore = p;
        const bool bloccato = s->bloccato;
        const Attesa a = attesaDi(s->proc, s->filoFinestre);
        // Where the system hides it, whatever holds the thread is taken for the server,
        // and the connections being made are looked for among every descriptor once
        // the thread has been away from its events a while: seldom, as that costs.
        bool suServer = !a.vista;
        if (a.vista) {
            connessioni.clear();
            for (int fd : a.fds) {
                if (versoServer(fd, *s))
                    suServer = true;
                else if (inConnessione(fd))
                    connessioni.push_back(fd);
            }
        } else if (vivo) {
            connessioni.clear();
        } else if (ora - inEventi >= (bloccato ? milliseconds(100) : seconds(1))
                   && ora - ricerca >= milliseconds(250)) {
            ricerca = ora;
            connessioni.clear();
            for (int fd : descrittori()) {
                if (inConnessione(fd))
                    connessioni.push_back(fd);
                if (bloccato && (versoServer(fd, *s) || inConnessione(fd)))
                    chiudi(fd);
            }
        }
        // A wait on the server that returns wakes the thread; a connection being made
        // wakes it for nothing, and counts until it is made.
        if (connessioni.empty() && (!suServer || sveglio))
            ultimoSegno = ora;
        if (!bloccato && ora - ultimoSegno >= s->limite)
            s->bloccato = true;
        if (s->bloccato && a.vista)
            for (int fd : a.fds)
                if (versoServer(fd, *s) || inConnessione(fd))
                    chiudi(fd);
        l.lock();
    }
}

// Called by libcups each time a wait on the connection has lasted its step: the wait
// is bounded here whatever the watching thread can see. libcups stamps the connection,
// to the second, as a request begins (it reads what is left of the last answer) and
// as each line of an answer comes: the server is silent since the stamp last changed.
int mentreAttende(http_t* http, void*)
{
    thread_local time_t timbro = 0;
    thread_local steady_clock::time_point dalla;
    const auto ora = steady_clock::now();
    if (const time_t t = httpGetActivity(http); t != timbro) {
        timbro = t;
        dalla = ora;
    }
    // Outside a watched print the same bound holds, and nothing is drawn.
    SorveglianzaStampa::Stato* s = attiva.load();
    int continua = 1;
    if (s && s->bloccato) {
        continua = 0;
    } else if (ora - dalla >= (s ? s->limite : milliseconds(SorveglianzaStampa::senzaRisposta))) {
        if (s)
            s->bloccato = true;
        continua = 0;
    } else if (s) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        continua = s->bloccato ? 0 : 1;
    }
    return continua;
}

} // namespace

void SorveglianzaStampa::disegnaDuranteAttese()
{
    // libcups' own: the connection its calls without one use. Without it the waits are
    // bounded all the same.
    using Connessione = http_t* (*)();
    static const auto connessione = reinterpret_cast<Connessione>(::dlsym(RTLD_DEFAULT, "_cupsConnect"));
    if (!connessione || !attiva.load())
        return;
    if (http_t* http = connessione())
        httpSetTimeout(http, 0.1, mentreAttende, nullptr);
}

SorveglianzaStampa::SorveglianzaStampa()
{
    if (attiva.load())
        return; // an outer one watches already
    m_stato = std::make_shared<Stato>();
    m_stato->filoFinestre = ::gettid();
    m_stato->conOrologio = ::pthread_getcpuclockid(::pthread_self(), &m_stato->orologio) == 0;
    m_stato->limite = milliseconds(senzaRisposta);
    m_stato->proc = proc;
    const char* server = cupsServer();
    if (server && *server == '/')
        m_stato->percorso = server;
    m_stato->porta = ippPort();
    // The window thread, waiting for its events, still runs now and then: where the
    // system hides what the thread is blocked on, one that runs is not held.
    m_battito = std::make_unique<QTimer>();
    QObject::connect(m_battito.get(), &QTimer::timeout, [s = m_stato.get()] { ++s->battito; });
    m_battito->start(50);
    attiva = m_stato.get();
    m_filo = std::thread(sorveglia, m_stato);
}

SorveglianzaStampa::~SorveglianzaStampa()
{
    if (!m_stato)
        return;
    {
        std::lock_guard l(m_stato->m);
        m_stato->fine = true;
    }
    m_stato->cv.notify_all();
    m_filo.join();
    m_battito.reset();
    attiva = nullptr;
}

bool SorveglianzaStampa::nonRisponde()
{
    const Stato* s = attiva.load();
    return s && s->bloccato.load();
}

} // namespace platform
