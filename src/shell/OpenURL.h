#pragma once
// Opens a document, folder, mailto link or web address with the desktop's associated
// program. Callers may put double quotes around paths and links (they are stripped);
// when the desktop cannot open the target a warning names it.

#include <QString>
#include <QUrl>

struct TMisc {
    static void Open(const QString& sCommand);
    // The address Open would hand over for a command (exposed for callers that build links).
    static QUrl urlOf(const QString& sCommand);
};

// A mailto link with the address, subject and body encoded as URL parts.
QString mailtoLink(const QString& address, const QString& subject = QString(),
                   const QString& body = QString());
