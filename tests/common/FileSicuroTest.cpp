#include "common/FileSicuro.h"
#include "common/IniFile.h"

#include "support/Harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


#include <sys/stat.h>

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

// A replaced file keeps its rights; a new one gets the usual ones, never more; a link
// keeps pointing at the file it names, which gets the new content; a name as long as
// the file system allows can be written.
TEST_F(FileSicuroTest, RightsLinksAndLongNames)
{
    const QString lungo = QString(255, QLatin1Char('n'));
    ASSERT_TRUE(ScriviFileSicuro(path(lungo), "y"));
    EXPECT_EQ(readFile(lungo), QByteArray("y"));

    const mode_t prima = ::umask(022);
    writeFile(QStringLiteral("privato"), "x");
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("privato")), QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(ScriviFileSicuro(path(QStringLiteral("privato")), "y"));
    auto modo = [this](const char* nome) {
        struct stat st {};
        ::stat(QFile::encodeName(path(QString::fromLatin1(nome))).constData(), &st);
        return st.st_mode & 0777;
    };
    EXPECT_EQ(modo("privato"), 0600u);
    ASSERT_TRUE(ScriviFileSicuro(path(QStringLiteral("nuovo")), "y"));
    EXPECT_EQ(modo("nuovo"), 0644u);
    ::umask(prima);

    ASSERT_TRUE(QFile::link(path(QStringLiteral("privato")), path(QStringLiteral("collegamento"))));
    ASSERT_TRUE(ScriviFileSicuro(path(QStringLiteral("collegamento")), "z"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("collegamento"))).isSymLink());
    EXPECT_EQ(readFile(QStringLiteral("privato")), QByteArray("z"));
}

} // namespace
