// Another workstation for the tests on a shared program folder: a separate process that
// works on a customer archive through the same code as the program's editors.
//   aggiungi <archivio> <quante> <etichetta> <via>
//       waits until the file <via> exists, then stores <quante> new cards whose surname
//       is <etichetta>-N; prints how many saves said the card was stored.
//   modifica <archivio> <n> <testo>
//       loads card n, writes <testo> as its first name and saves it.
//   blocca <archivio> <n> [ms]
//       holds card n locked, prints "bloccata" and waits until it is killed (or, given
//       ms, that many milliseconds, then ends).
//   aggiungi-fermata <archivio> <etichetta>
//       stores a new card; once its blocks are reserved, prints "riservata" and stops
//       there, before the write, until it is killed.
//   aggiungi-fallita <archivio> <etichetta> <via>
//       stores a new card whose write lands whole and is then reported failed; with the
//       file grown, prints "scritta" and waits until the file <via> exists before the
//       file is given back its size. Prints the message the save showed.

#include "common/copia/Postazione.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <sys/prctl.h>


int main(int argc, char** argv)
{
    // Never outlives the test that started it, even one that crashed.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    Postazione c;
    c.percorso = a[2];
    if (a[1] == QLatin1String("aggiungi") && a.size() == 6) {
        while (!QFile::exists(a[5]))
            QThread::usleep(200);
        const int quante = a[3].toInt();
        for (int i = 1; i <= quante; ++i) {
            c.posizione.clear();
            c.txtCognome.t = QStringLiteral("%1-%2").arg(a[4]).arg(i);
            navigazione::Salva(c);
        }
        int inserite = 0;
        for (const auto& [tipo, testo] : c.messaggi) {
            if (testo == TestoSchedaInserita())
                ++inserite;
            else
                std::fprintf(stderr, "%s\n", qPrintable(testo));
        }
        std::printf("%d\n", inserite);
        return inserite == quante ? 0 : 1;
    }
    if (a[1] == QLatin1String("modifica") && a.size() == 5) {
        if (!navigazione::Carica(c, a[3].toLongLong()))
            return 1;
        c.txtNome.t = a[4];
        return navigazione::Salva(c) ? 0 : 1;
    }
    if (a[1] == QLatin1String("blocca")) {
        Archivio arch;
        if (!arch.Apri(c.percorso, TSchedaCliente::Dimensione) || !arch.BloccaScheda(a[3].toLongLong()))
            return 1;
        std::printf("bloccata\n");
        std::fflush(stdout);
        if (a.size() > 4) {
            QThread::msleep(a[4].toULong());
            return 0;
        }
        for (;;)
            QThread::sleep(1);
    }
    const auto annuncia = [](const char* testo) {
        std::printf("%s\n", testo);
        std::fflush(stdout);
    };
    if (a[1] == QLatin1String("aggiungi-fermata")) {
        ImpostaGuastoArchivio([&](PassoArchivio passo, qint64*) {
            if (passo == PassoArchivio::Scrittura) {
                annuncia("riservata");
                for (;;)
                    QThread::sleep(1);
            }
            return 0;
        });
        c.txtCognome.t = a[3];
        return navigazione::Salva(c) ? 0 : 1;
    }
    if (a[1] == QLatin1String("aggiungi-fallita") && a.size() == 5) {
        ImpostaGuastoArchivio([&](PassoArchivio passo, qint64*) {
            if (passo == PassoArchivio::Scrittura)
                return EIO; // all of it written, then refused, as a share may report a lost write
            if (passo == PassoArchivio::Ripristino) {
                annuncia("scritta");
                while (!QFile::exists(a[4]))
                    QThread::usleep(200);
            }
            return 0;
        });
        c.txtCognome.t = a[3];
        const bool salvata = navigazione::Salva(c);
        for (const auto& [tipo, testo] : c.messaggi)
            std::printf("%s\n", qPrintable(testo));
        return salvata ? 1 : 0;
    }
    return 2;
}
