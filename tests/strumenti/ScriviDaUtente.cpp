// Writes one file the program's way from an account that is not the superuser, whose
// access checks always allow: the tests of the guards against replacing a read-only or
// unreadable file run it, dropping to the given user first when they run as root.
//   scrivi-da-utente file|ini <path> <text> [uid gid]
// Exit status: 0 written, 1 refused (the reason on the output), 2 wrong use.

#include "common/FileSicuro.h"
#include "common/IniFile.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 6)
        return 2;
    if (argc == 6) {
        const auto uid = uid_t(std::atol(argv[4]));
        const auto gid = gid_t(std::atol(argv[5]));
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            return 2;
    }
    if (::geteuid() == 0)
        return 2; // the guards could not be told from the superuser's rights
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString percorso = QString::fromLocal8Bit(argv[2]);
    const QString testo = QString::fromLocal8Bit(argv[3]);
    if (modo == QLatin1String("file")) {
        QString errore;
        if (ScriviFileSicuro(percorso, testo.toUtf8(), &errore))
            return 0;
        std::printf("%s\n", errore.toLocal8Bit().constData());
        return 1;
    }
    if (modo == QLatin1String("ini"))
        return IniFile(percorso).WriteString(QStringLiteral("Prova"), QStringLiteral("chiave"), testo) ? 0 : 1;
    return 2;
}
