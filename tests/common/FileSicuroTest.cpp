#include "common/FileSicuro.h"
#include "common/IniFile.h"

#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>


#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

class FileSicuroTest : public EnvTest {
protected:
    const QByteArray vecchio = QByteArray(8000, 'v');
    const QByteArray nuovo = QByteArray(150000, 'n');
};

// A write that runs out of room at any point, streamed or in one piece, reports it,
// keeps the previous file byte for byte and leaves no temporary file.
TEST_F(FileSicuroTest, AFailedWriteKeepsThePreviousFile)
{
    for (qint64 budget : {qint64(0), qint64(1), qint64(70000), nuovo.size() - 1}) {
        SCOPED_TRACE(budget);
        writeFile(QStringLiteral("dati.bin"), vecchio);
        {
            FailingWrites guasto(budget);
            QString errore;
            EXPECT_FALSE(ScriviFileSicuro(path(QStringLiteral("dati.bin")), nuovo, &errore));
            EXPECT_FALSE(errore.isEmpty());
        }
        {
            FailingWrites guasto(budget);
            ScritturaSicura s(path(QStringLiteral("dati.bin")));
            ASSERT_TRUE(s.apri());
            bool ok = true;
            for (qsizetype da = 0; ok && da < nuovo.size(); da += 4096)
                ok = s.scrivi(nuovo.mid(da, 4096));
            EXPECT_FALSE(ok && s.conferma());
            EXPECT_FALSE(s.errore().isEmpty());
        }
        EXPECT_EQ(readFile(QStringLiteral("dati.bin")), vecchio);
        EXPECT_TRUE(leftTemporaries().isEmpty()) << leftTemporaries().join(' ').toStdString();
    }
    // With room enough the same write goes through whole.
    FailingWrites largo(nuovo.size());
    EXPECT_TRUE(ScriviFileSicuro(path(QStringLiteral("dati.bin")), nuovo));
    EXPECT_EQ(readFile(QStringLiteral("dati.bin")), nuovo);
}

TEST_F(FileSicuroTest, ARealFullDiskIsReportedAndChangesNothing)
{
    QString motivo;
    if (!mountSmallDisk(&motivo))
        GTEST_SKIP() << motivo.toStdString();
    writeFile(QStringLiteral("dati.bin"), vecchio);
    fillDisk();
    QString errore;
    EXPECT_FALSE(ScriviFileSicuro(path(QStringLiteral("dati.bin")), nuovo, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(IniFile(path(QStringLiteral("dati.bin"))).WriteString(QStringLiteral("A"), QStringLiteral("b"),
                                                                      QStringLiteral("c")));
    EXPECT_EQ(readFile(QStringLiteral("dati.bin")), vecchio);
    EXPECT_TRUE(leftTemporaries().isEmpty()) << leftTemporaries().join(' ').toStdString();
    // Room made again: the write succeeds.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("riempitivo"))));
    EXPECT_TRUE(ScriviFileSicuro(path(QStringLiteral("dati.bin")), nuovo));
    EXPECT_EQ(readFile(QStringLiteral("dati.bin")), nuovo);
}

TEST_F(FileSicuroTest, IniWriteThatFailsKeepsTheFile)
{
    writeFile(QStringLiteral("prova.ini"), "[A]\r\nb=1\r\n");
    FailingWrites guasto(3);
    EXPECT_FALSE(IniFile(path(QStringLiteral("prova.ini"))).WriteString(QStringLiteral("A"), QStringLiteral("b"),
                                                                       QStringLiteral("2")));
    EXPECT_EQ(readFile(QStringLiteral("prova.ini")), QByteArray("[A]\r\nb=1\r\n"));
    EXPECT_TRUE(leftTemporaries().isEmpty());
}

// Each step that ends a write can fail on a real system (a network share reports a
// lost write at the sync or the close): the failure is told with its reason, the
// previous file stays and no temporary is left. A write that goes through takes every
// step, the sync before the rename.
TEST_F(FileSicuroTest, AFailingSyncCloseOrRenameKeepsThePreviousFile)
{
    std::vector<PassoScrittura> chiesti;
    for (const PassoScrittura guasto : {PassoScrittura::Sincronizza, PassoScrittura::Chiudi, PassoScrittura::Rinomina}) {
        SCOPED_TRACE(int(guasto));
        writeFile(QStringLiteral("dati.bin"), vecchio);
        ImpostaGuastoPasso([guasto](PassoScrittura p) { return p == guasto ? EIO : 0; });
        QString errore;
        EXPECT_FALSE(ScriviFileSicuro(path(QStringLiteral("dati.bin")), nuovo, &errore));
        EXPECT_EQ(errore, QString::fromLocal8Bit(std::strerror(EIO)));
        EXPECT_EQ(readFile(QStringLiteral("dati.bin")), vecchio);
        EXPECT_TRUE(leftTemporaries().isEmpty()) << leftTemporaries().join(' ').toStdString();
    }
    ImpostaGuastoPasso([&chiesti](PassoScrittura p) {
        chiesti.push_back(p);
        return 0;
    });
    EXPECT_TRUE(ScriviFileSicuro(path(QStringLiteral("dati.bin")), nuovo));
    EXPECT_EQ(readFile(QStringLiteral("dati.bin")), nuovo);
    EXPECT_EQ(chiesti, (std::vector<PassoScrittura>{PassoScrittura::Sincronizza, PassoScrittura::Chiudi,
                                                     PassoScrittura::Rinomina}));

    // A rename the system itself refuses: the file became a folder while being written.
    writeFile(QStringLiteral("cartella"), vecchio);
    ScritturaSicura s(path(QStringLiteral("cartella")));
    ASSERT_TRUE(s.apri());
    ASSERT_TRUE(s.scrivi(nuovo));
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("cartella"))));
    ASSERT_TRUE(QDir(env.folder).mkpath(QStringLiteral("cartella/dentro")));
    EXPECT_FALSE(s.conferma());
    EXPECT_FALSE(s.errore().isEmpty());
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("cartella/dentro"))).isDir());
    EXPECT_TRUE(leftTemporaries().isEmpty()) << leftTemporaries().join(' ').toStdString();
}

// A replaced file keeps its rights whatever the umask (the password file is
// owner-only, a shared archive is readable by all); a new one gets the usual ones,
// never more; a link keeps pointing at the file it names, which gets the new content;
// a name as long as the file system allows can be written.
TEST_F(FileSicuroTest, RightsLinksAndLongNames)
{
    const QString lungo = QString(255, QLatin1Char('n'));
    ASSERT_TRUE(ScriviFileSicuro(path(lungo), "y"));
    EXPECT_EQ(readFile(lungo), QByteArray("y"));

    auto modo = [this](const char* nome) {
        struct stat st {};
        ::stat(QFile::encodeName(path(QString::fromLatin1(nome))).constData(), &st);
        return st.st_mode & 0777;
    };
    const mode_t prima = ::umask(022);
    for (const auto& [diritti, maschera] : {std::pair{0644u, 077u}, {0600u, 022u}, {0664u, 0u}, {0640u, 027u}}) {
        SCOPED_TRACE(QString::number(diritti, 8).toStdString());
        ::umask(maschera);
        writeFile(QStringLiteral("privato"), "x");
        ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral("privato"))).constData(), diritti), 0);
        ASSERT_TRUE(ScriviFileSicuro(path(QStringLiteral("privato")), "y"));
        EXPECT_EQ(modo("privato"), diritti);
        EXPECT_EQ(readFile(QStringLiteral("privato")), QByteArray("y"));
    }
    ::umask(022);
    ASSERT_TRUE(ScriviFileSicuro(path(QStringLiteral("nuovo")), "y"));
    EXPECT_EQ(modo("nuovo"), 0644u);
    ::umask(prima);

    ASSERT_TRUE(QFile::link(path(QStringLiteral("privato")), path(QStringLiteral("collegamento"))));
    ASSERT_TRUE(ScriviFileSicuro(path(QStringLiteral("collegamento")), "z"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("collegamento"))).isSymLink());
    EXPECT_EQ(readFile(QStringLiteral("privato")), QByteArray("z"));
}

// A link is written through to the file it leads to and stays a link; one that leads to
// no file (its target gone, a folder missing on its way, a file taken for a folder, links
// in a loop) stays as it is, nothing is made where it points, and the write fails with
// the reason that names it.
TEST_F(FileSicuroTest, ALinkIsWrittenThroughOrLeftAsItIs)
{
    ASSERT_TRUE(QDir(env.folder).mkdir(QStringLiteral("altrove")));
    const QString vero = path(QStringLiteral("altrove/vero.ini"));
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, QString>> collegamenti; // name, where it points
        bool scritto; // through to altrove/vero.ini
    };
    const Caso casi[] = {
        {"a un file altrove", {{"impostazioni.ini", vero}}, true},
        {"relativo, attraverso un altro", {{"impostazioni.ini", QStringLiteral("tramite.ini")},
                                           {"tramite.ini", QStringLiteral("altrove/vero.ini")}}, true},
        {"a un file che manca", {{"impostazioni.ini", path(QStringLiteral("altrove/manca.ini"))}}, false},
        {"in una cartella che manca", {{"impostazioni.ini", QStringLiteral("manca/vero.ini")}}, false},
        {"dentro un file", {{"impostazioni.ini", QStringLiteral("altrove/vero.ini/dentro")}}, false},
        {"a se stesso", {{"impostazioni.ini", QStringLiteral("impostazioni.ini")}}, false},
        {"in un giro di due", {{"impostazioni.ini", QStringLiteral("giro.ini")},
                               {"giro.ini", QStringLiteral("impostazioni.ini")}}, false},
        {"a un collegamento che non porta a nulla", {{"impostazioni.ini", QStringLiteral("tramite.ini")},
                                                     {"tramite.ini", QStringLiteral("manca.ini")}}, false},
    };
    const QString nome = path(QStringLiteral("impostazioni.ini"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        writeFile(QStringLiteral("altrove/vero.ini"), "vecchio");
        for (const auto& [collegamento, meta] : c.collegamenti)
            ASSERT_EQ(::symlink(QFile::encodeName(meta).constData(),
                                QFile::encodeName(path(QLatin1String(collegamento))).constData()),
                      0);
        const QStringList prima = QDir(env.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

        QString errore;
        EXPECT_EQ(ScriviFileSicuro(nome, "nuovo", &errore), c.scritto) << errore.toStdString();
        EXPECT_EQ(readFile(QStringLiteral("altrove/vero.ini")), c.scritto ? QByteArray("nuovo") : QByteArray("vecchio"));
        // Each link still there, pointing where it pointed.
        for (const auto& [collegamento, meta] : c.collegamenti) {
            char letto[4096];
            const ssize_t n = ::readlink(QFile::encodeName(path(QLatin1String(collegamento))).constData(), letto,
                                         sizeof letto);
            EXPECT_EQ(n >= 0 ? QFile::decodeName(QByteArray(letto, int(n))) : QString(), meta) << collegamento;
        }
        EXPECT_EQ(QDir(env.folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), prima);
        EXPECT_EQ(QDir(path(QStringLiteral("altrove"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::System),
                  QStringList({QStringLiteral("."), QStringLiteral(".."), QStringLiteral("vero.ini")}));
        EXPECT_TRUE(leftTemporaries().isEmpty()) << leftTemporaries().join(' ').toStdString();
        EXPECT_EQ(NonFileOrdinario(nome),
                  c.scritto ? QString() : QStringLiteral("un collegamento che non porta a nessun file"));
        EXPECT_EQ(MotivoNonFileOrdinario(nome, QStringLiteral("altrimenti")),
                  c.scritto ? QStringLiteral("altrimenti")
                            : QStringLiteral("Nella cartella di installazione del programma, impostazioni.ini non "
                                             "è un file ordinario ma un collegamento che non porta a nessun file: "
                                             "non è stato sostituito."));

        for (const auto& [collegamento, meta] : c.collegamenti)
            ASSERT_EQ(::unlink(QFile::encodeName(path(QLatin1String(collegamento))).constData()), 0);
    }
}

// In a folder the user may write, a file made read-only is not replaced, nor is a
// settings file the user cannot read (writing it would drop every other key). The
// writer runs as an ordinary user: the superuser's access checks always allow.
TEST_F(FileSicuroTest, ReadOnlyAndUnreadableFilesAreNotReplacedByAnOrdinaryUser)
{
    QStringList utente;
    uid_t uid = ::geteuid();
    gid_t gid = ::getegid();
    if (uid == 0) {
        const passwd* nessuno = ::getpwnam("nobody");
        ASSERT_NE(nessuno, nullptr) << "no unprivileged account to write as";
        uid = nessuno->pw_uid;
        gid = nessuno->pw_gid;
        utente << QString::number(uid) << QString::number(gid);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(dir->path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(env.folder).mkdir(QStringLiteral("utente")));
    const QByteArray cartella = QFile::encodeName(path(QStringLiteral("utente")));
    ASSERT_EQ(::chown(cartella.constData(), uid, gid), 0);
    const QByteArray contenuto = "[A]\r\nb=1\r\n";
    struct Caso {
        const char* modo;
        const char* nome;
        mode_t diritti;
        bool scritto;
    };
    for (const Caso& c : {Caso{"file", "scrivibile.bin", 0644, true}, Caso{"file", "sola-lettura.bin", 0444, false},
                          Caso{"ini", "scrivibile.ini", 0644, true}, Caso{"ini", "illeggibile.ini", 0200, false}}) {
        SCOPED_TRACE(c.nome);
        const QString nome = QStringLiteral("utente/") + QLatin1String(c.nome);
        writeFile(nome, contenuto);
        const QByteArray file = QFile::encodeName(path(nome));
        ASSERT_EQ(::chown(file.constData(), uid, gid), 0);
        ASSERT_EQ(::chmod(file.constData(), c.diritti), 0);
        QProcess scrittore;
        scrittore.start(QStringLiteral(TV_SCRIVI_DA_UTENTE),
                        QStringList{QLatin1String(c.modo), path(nome), QStringLiteral("nuovo")} + utente);
        ASSERT_TRUE(scrittore.waitForFinished(30000));
        ASSERT_NE(scrittore.exitCode(), 2) << "the writer could not run as an ordinary user";
        EXPECT_EQ(scrittore.exitCode(), c.scritto ? 0 : 1) << scrittore.readAllStandardOutput().toStdString();
        if (c.scritto) {
            EXPECT_NE(readFile(nome), contenuto);
        } else {
            EXPECT_EQ(readFile(nome), contenuto);
            EXPECT_EQ(QDir(path(QStringLiteral("utente"))).entryList(QDir::Files | QDir::Hidden).size(),
                      QDir(path(QStringLiteral("utente"))).entryList(QDir::Files).size());
        }
    }
}

} // namespace
