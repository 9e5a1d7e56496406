/*
 * Turns a command string into a URL and opens it through the platform environment, and builds
 * mailto links with percent-encoded parts.
 */
#include "shell/OpenURL.h"

#include "common/Text.h"
#include "platform/Environment.h"
#include "platform/Messages.h"

#include <QDir>

#include <QFileInfo>
#include <QUrlQuery>

QUrl TMisc::urlOf(const QString& sCommand)
{
    QString target = Trim(sCommand);
    // Only one pair of quotes enclosing the whole text is removed; a lone quote stays.
    if (target.size() >= 2 && target.startsWith(QLatin1Char('"')) && target.endsWith(QLatin1Char('"')))
        target = target.mid(1, target.size() - 2);
    if (target.isEmpty())
        return QUrl();
    const QString lower = target.toLower();
    if (lower.startsWith(QLatin1String("mailto:")) || lower.startsWith(QLatin1String("http://"))
        || lower.startsWith(QLatin1String("https://")))
        return QUrl(target, QUrl::TolerantMode);
    if (lower.startsWith(QLatin1String("www.")))
        return QUrl(QStringLiteral("https://") + target, QUrl::TolerantMode);
    // Anything else is a path: opened whole, blanks included, never through a shell.
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

void TMisc::Open(const QString& sCommand)
{
    const QUrl url = urlOf(sCommand);
    // An empty or unparsable target does nothing and shows no message.
    if (!url.isValid() || url.isEmpty())
        return;
    platform::env().openUrl(url, [url] {
        Avviso(QStringLiteral("Impossibile aprire ")
               + (url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                    : url.toDisplayString())
               + QStringLiteral(":\r\nnessun programma del sistema è in grado di aprirlo."));
    });
}

QString mailtoLink(const QString& address, const QString& subject, const QString& body)
{
    QString link = QStringLiteral("mailto:")
        + QString::fromLatin1(QUrl::toPercentEncoding(Trim(address), "@+"));
    QStringList params;
    if (!subject.isEmpty())
        params << QStringLiteral("subject=") + QString::fromLatin1(QUrl::toPercentEncoding(subject));
    if (!body.isEmpty())
        params << QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(body));
    // The ? is added only when a subject or body is present.
    if (!params.isEmpty())
        link += QLatin1Char('?') + params.join(QLatin1Char('&'));
    return link;
}
