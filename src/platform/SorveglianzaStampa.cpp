#include "platform/SorveglianzaStampa.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {

struct SorveglianzaStampa::Stato {
    std::atomic<bool> bloccato{false};
    std::mutex m;
    std::condition_variable cv;
    bool fine = false;
    std::atomic<bool> disegna{false}; // the window thread draws in the middle of a wait
    pid_t filoFinestre = 0;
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

// A network connection still being made (its peer not yet known): a print server
// that no longer takes connections keeps libcups here for half a minute each time.
bool inConnessione(int fd)
{
    int tipo = 0, ascolta = 0;
    socklen_t n = sizeof tipo;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &tipo, &n) != 0 || tipo != SOCK_STREAM)
        return false;
    n = sizeof ascolta;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &ascolta, &n) != 0 || ascolta)
        return false;
    sockaddr_storage a{};
    n = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0
        || (a.ss_family != AF_INET && a.ss_family != AF_INET6))
        return false;
    n = sizeof a;
    return ::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0 && errno == ENOTCONN;
}

// The descriptors the thread is blocked on in a system call, as the kernel shows it:
// the call's number and arguments.
std::vector<int> attesaDi(pid_t tid)
{
    char nome[64];
    std::snprintf(nome, sizeof nome, "/proc/self/task/%d/syscall", int(tid));
    FILE* f = std::fopen(nome, "re");
    if (!f)
        return {};
    long nr = -1;
    unsigned long a[6] = {};
    const int letti = std::fscanf(f, "%ld %lx %lx %lx %lx %lx %lx", &nr, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5]);
    std::fclose(f);
    if (letti < 3)
        return {};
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
        std::vector<int> fds;
        for (ssize_t i = 0; n > 0 && i < n / ssize_t(sizeof(pollfd)); ++i)
            fds.push_back(pfd[i].fd);
        return fds;
    }
    case SYS_read:
    case SYS_write:
    case SYS_connect:
    case SYS_recvfrom:
    case SYS_recvmsg:
    case SYS_sendto:
    case SYS_sendmsg:
        return {int(a[0])};
    default:
        return {};
    }
}

// Every connection of this process to the print system, checked once more right
// before it is shut (its number may have been given to something else meanwhile).
void chiudiConnessioni(const SorveglianzaStampa::Stato& s)
{
    DIR* d = ::opendir("/proc/self/fd");
    if (!d)
        return;
    std::vector<int> fds;
    while (const dirent* e = ::readdir(d)) {
        char* fine = nullptr;
        const long fd = std::strtol(e->d_name, &fine, 10);
        if (fine != e->d_name && *fine == '\0' && fd != ::dirfd(d))
            fds.push_back(int(fd));
    }
    ::closedir(d);
    for (int fd : fds)
        if (versoServer(fd, s))
            ::shutdown(fd, SHUT_RDWR);
}

void sorveglia(const std::shared_ptr<SorveglianzaStampa::Stato>& s)
{
    using namespace std::chrono;
    const milliseconds singolaMax(SorveglianzaStampa::attesaSingola);
    const milliseconds totaleMax(SorveglianzaStampa::attesaTotale);
    auto prima = steady_clock::now();
    auto ultimaAttesa = prima;
    steady_clock::duration singola{}, totale{};
    std::unique_lock l(s->m);
    while (!s->cv.wait_for(l, milliseconds(25), [&] { return s->fine; })) {
        l.unlock();
        const auto ora = steady_clock::now();
        const auto passo = ora - prima;
        prima = ora;
        bool attende = s->disegna.load();
        std::vector<int> connessioni; // being made, waited on by the window thread
        for (int fd : attesaDi(s->filoFinestre)) {
            if (versoServer(fd, *s))
                attende = true;
            else if (inConnessione(fd))
                connessioni.push_back(fd);
        }
        attende = attende || !connessioni.empty();
        if (attende) {
            singola += passo;
            totale += passo;
            ultimaAttesa = ora;
        } else {
            singola = {};
            // A second without waits ends the run of requests: the user is at the dialog.
            if (ora - ultimaAttesa > seconds(1))
                totale = {};
        }
        if (singola >= singolaMax || totale >= totaleMax)
            s->bloccato = true;
        if (s->bloccato) {
            chiudiConnessioni(*s);
            for (int fd : connessioni)
                if (inConnessione(fd))
                    ::shutdown(fd, SHUT_RDWR);
        }
        l.lock();
    }
}

// Called by libcups each time a wait on the connection has lasted its step.
int mentreAttende(http_t*, void*)
{
    using namespace std::chrono;
    thread_local steady_clock::time_point ultima;
    thread_local steady_clock::duration attesa{};
    const auto ora = steady_clock::now();
    // A call long after the last one is a new wait.
    attesa = ora - ultima > milliseconds(500) ? steady_clock::duration{} : attesa + (ora - ultima);
    ultima = ora;
    SorveglianzaStampa::Stato* s = attiva.load();
    // Outside a watched print, libcups' own bound of a minute.
    if (!s || s->filoFinestre != ::gettid())
        return attesa < seconds(60);
    if (s->bloccato)
        return 0;
    s->disegna = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    s->disegna = false;
    return s->bloccato ? 0 : 1;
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
    const char* server = cupsServer();
    if (server && *server == '/')
        m_stato->percorso = server;
    m_stato->porta = ippPort();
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
    attiva = nullptr;
}

bool SorveglianzaStampa::nonRisponde()
{
    const Stato* s = attiva.load();
    return s && s->bloccato.load();
}

} // namespace platform
