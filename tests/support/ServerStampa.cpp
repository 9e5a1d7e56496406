/*
 * Drives the private print system through scripts/cups-test-env. avvia() runs the script's start
 * command on a temporary folder, then points both new processes and the already loaded CUPS
 * library at that folder's socket. ferma() runs stop once, and the destructor calls it.
 * ultimoLavoro() and code() read back the spool folder and the queue list, and
 * paroleConPosizione() extracts placed words from a PDF with pdftotext.
 */
#include "support/ServerStampa.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <cups/cups.h>

#include <algorithm>

namespace {
QString script() { return QStringLiteral(TV_SOURCE_DIR "/scripts/cups-test-env"); }
} // namespace

bool ServerStampa::avvia(QString* motivo)
{
    if (!m_dir.isValid()) {
        *motivo = QStringLiteral("nessuna cartella temporanea");
        return false;
    }
    QProcess p;
    p.start(script(), {QStringLiteral("start"), m_dir.path()});
    // A start that is still running after 60 s, crashes or exits non-zero is a failure, reported
    // with the script's error output; kill stops a script that is still running.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *motivo = QStringLiteral("cupsd non si avvia: ") + QString::fromUtf8(p.readAllStandardError()).trimmed();
        p.kill();
        return false;
    }
    m_avviato = true;
    const QByteArray socket = QFile::encodeName(m_dir.path() + QStringLiteral("/cups.sock"));
    // The environment for what Qt's print plugin starts afresh, the library's own
    // setting for what it already looked up.
    qputenv("CUPS_SERVER", socket);
    cupsSetServer(socket.constData());
    return true;
}

void ServerStampa::ferma()
{
    // m_avviato makes stop run only after a successful start, and only once.
    if (!m_avviato)
        return;
    QProcess::execute(script(), {QStringLiteral("stop"), m_dir.path()});
    m_avviato = false;
}

QString ServerStampa::ultimoLavoro() const
{
    // Files matching d*-001 are sorted by name, and the last one is returned.
    QStringList lavori = QDir(m_dir.path() + QStringLiteral("/spool"))
                             .entryList({QStringLiteral("d*-001")}, QDir::Files, QDir::Name);
    return lavori.isEmpty() ? QString() : m_dir.path() + QStringLiteral("/spool/") + lavori.last();
}

QStringList ServerStampa::code() const
{
    QStringList nomi;
    cups_dest_t* dests = nullptr;
    // Lists the queues of the server chosen by avvia(); the array is freed before the names are
    // returned.
    const int n = cupsGetDests(&dests);
    for (int i = 0; i < n; ++i)
        nomi << QString::fromUtf8(dests[i].name);
    cupsFreeDests(n, dests);
    return nomi;
}

std::vector<ParolaPdf> paroleConPosizione(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<ParolaPdf> parole;
    int pagina = 0;
    // pdftotext gives coordinates in points of 1/72 inch, so multiplying by 25.4/72 turns 72 pt
    // into 25.4 mm.
    const double mm = 25.4 / 72;
    // The pattern matches either a page start or a word. Each page start bumps the counter, so
    // words on the first page get 1.
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++pagina;
            continue;
        }
        // XML entities in the word's text are turned back into their characters.
        QString t = m.captured(5);
        t.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"));
        parole.push_back({pagina, t, m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm,
                          m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm});
    }
    return parole;
}
