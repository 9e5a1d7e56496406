#include "common/FileSicuro.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::function<qint64(const QString&, qint64)>& guasto()
{
    static std::function<qint64(const QString&, qint64)> g;
    return g;
}

std::function<int(PassoScrittura)>& guastoPasso()
{
    static std::function<int(PassoScrittura)> g;
    return g;
}

// True, with errno set, when the test seam makes this step fail.
bool passoGuasto(PassoScrittura passo)
{
    if (!guastoPasso())
        return false;
    const int e = guastoPasso()(passo);
    if (e == 0)
        return false;
    errno = e;
    return true;
}

QString erroreDiSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Syncs the folder so the rename itself survives a power cut.
void sincronizzaCartella(const QString& percorso)
{
    const QByteArray cartella = QFile::encodeName(QFileInfo(percorso).absolutePath());
    const int fd = ::open(cartella.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

QString NonFileOrdinario(const QString& percorso)
{
    const QByteArray nome = QFile::encodeName(percorso);
    struct stat st {};
    if (::stat(nome.constData(), &st) != 0) {
        const int errore = errno;
        struct stat l {};
        if ((errore == ENOENT || errore == ENOTDIR || errore == ELOOP) && ::lstat(nome.constData(), &l) == 0
            && S_ISLNK(l.st_mode))
            return QStringLiteral("un collegamento che non porta a nessun file");
        return QString();
    }
    if (S_ISREG(st.st_mode))
        return QString();
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("una cartella");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("una pipe");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("un dispositivo");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("un socket");
    return QStringLiteral("un file speciale");
}

QString TestoPrivilegiScrittura()
{
    return QStringLiteral("Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                          "del programma.");
}

QString MotivoNonFileOrdinario(const QString& percorso, const QString& altrimenti)
{
    const QString tipo = NonFileOrdinario(percorso);
    if (tipo.isEmpty())
        return altrimenti;
    return QStringLiteral("Nella cartella di installazione del programma, %1 non \u00E8 un file ordinario ma %2: "
                          "non \u00E8 stato sostituito.")
        .arg(QFileInfo(percorso).fileName(), tipo);
}

void ImpostaGuastoScrittura(std::function<qint64(const QString&, qint64)> g)
{
    guasto() = std::move(g);
}

void ImpostaGuastoPasso(std::function<int(PassoScrittura)> g)
{
    guastoPasso() = std::move(g);
}

ScritturaSicura::ScritturaSicura(const QString& percorso) : m_percorso(percorso) {}

ScritturaSicura::~ScritturaSicura()
{
    annulla();
}

bool ScritturaSicura::fallisce(const QString& motivo)
{
    if (m_errore.isEmpty())
        m_errore = motivo;
    m_fallita = true;
    annulla();
    return false;
}

bool ScritturaSicura::apri()
{
    annulla();
    m_errore.clear();
    m_fallita = false;
    // A link is followed: the file it names is the one replaced, the link stays. A link
    // that leads to no file (its target missing, or links in a loop) stays as well:
    // renaming over it would put a plain file where the user keeps a link. (realpath:
    // Qt's canonical path gives a looping link back unresolved.)
    struct stat l {};
    const QByteArray nome = QFile::encodeName(m_percorso);
    if (::lstat(nome.constData(), &l) == 0 && S_ISLNK(l.st_mode)) {
        char* reale = ::realpath(nome.constData(), nullptr);
        if (reale == nullptr)
            return fallisce(QStringLiteral("%1 è un collegamento che non porta a nessun file: %2")
                                .arg(m_percorso, erroreDiSistema()));
        m_percorso = QFile::decodeName(reale);
        std::free(reale);
    }
    const QFileInfo info(m_percorso);
    if (info.isDir())
        return fallisce(QStringLiteral("%1 è una cartella").arg(m_percorso));
    const QByteArray destinazione = QFile::encodeName(m_percorso);
    // A file made read-only is not replaced behind the user's back.
    if (info.exists() && ::access(destinazione.constData(), W_OK) != 0)
        return fallisce(erroreDiSistema());
    // A replaced file keeps its permissions (the password file is owner-only); a new
    // one gets the usual ones, narrowed by the umask.
    bool sostituisce = false;
    mode_t modo = 0666;
    struct stat st;
    if (::stat(destinazione.constData(), &st) == 0) {
        // Renaming over a FIFO or a device would put a plain file in its place.
        if (!S_ISREG(st.st_mode))
            return fallisce(QStringLiteral("%1 non è un file ordinario").arg(m_percorso));
        modo = st.st_mode & 07777;
        sostituisce = true;
    }
    for (int tentativo = 0; tentativo < 16; ++tentativo) {
        // Only the start of the name: a long name with its suffix would not fit the
        // file system's limit for one name.
        m_temporaneo = info.absolutePath() + QLatin1Char('/') + QLatin1Char('.')
                       + info.fileName().left(40) + QLatin1Char('.')
                       + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
        const QByteArray t = QFile::encodeName(m_temporaneo);
        m_fd = ::open(t.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, sostituisce ? 0600 : modo);
        if (m_fd >= 0) {
            // The umask must not widen nor narrow what the old file had.
            if (sostituisce && ::fchmod(m_fd, modo) != 0)
                return fallisce(erroreDiSistema());
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    m_temporaneo.clear();
    return fallisce(erroreDiSistema());
}

bool ScritturaSicura::scrivi(const char* dati, qint64 n)
{
    if (m_fd < 0 || m_fallita)
        return fallisce(QStringLiteral("file non aperto"));
    while (n > 0) {
        qint64 quanti = n;
        if (guasto()) {
            quanti = std::min(n, guasto()(m_percorso, n));
            if (quanti <= 0) {
                errno = ENOSPC;
                return fallisce(erroreDiSistema());
            }
        }
        const ssize_t scritti = ::write(m_fd, dati, size_t(quanti));
        if (scritti < 0) {
            if (errno == EINTR)
                continue;
            return fallisce(erroreDiSistema());
        }
        if (scritti == 0) {
            errno = ENOSPC;
            return fallisce(erroreDiSistema());
        }
        dati += scritti;
        n -= scritti;
    }
    return true;
}

bool ScritturaSicura::conferma()
{
    if (m_fd < 0 || m_fallita)
        return fallisce(m_errore.isEmpty() ? QStringLiteral("file non aperto") : m_errore);
    if (passoGuasto(PassoScrittura::Sincronizza) || ::fsync(m_fd) != 0)
        return fallisce(erroreDiSistema());
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 || passoGuasto(PassoScrittura::Chiudi))
        return fallisce(erroreDiSistema());
    const QByteArray t = QFile::encodeName(m_temporaneo);
    const QByteArray d = QFile::encodeName(m_percorso);
    if (passoGuasto(PassoScrittura::Rinomina) || ::rename(t.constData(), d.constData()) != 0)
        return fallisce(erroreDiSistema());
    m_temporaneo.clear();
    sincronizzaCartella(m_percorso);
    return true;
}

void ScritturaSicura::annulla()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporaneo.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporaneo).constData());
        m_temporaneo.clear();
    }
}

bool ScriviFileSicuro(const QString& percorso, const QByteArray& dati, QString* errore)
{
    ScritturaSicura s(percorso);
    const bool ok = s.apri() && s.scrivi(dati) && s.conferma();
    if (!ok && errore)
        *errore = s.errore();
    return ok;
}
