#include "support/Harness.h"

#include "app/Partenza.h"
#include "app/WindowTable.h"
#include "shell/Password.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <memory>
#include <vector>

namespace {

class PartenzaTest : public EnvTest {
protected:
    void TearDown() override
    {
        for (auto& p : copie) {
            p->kill();
            p->waitForFinished(10000);
        }
        DistruggiFinestre();
        QApplication::processEvents();
        EnvTest::TearDown();
    }
    QStringList finestreVisibili() const
    {
        QApplication::processEvents();
        QStringList nomi;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                nomi << QString::fromLatin1(w->metaObject()->className());
        return nomi;
    }
    // A copy of the program started as the workshop starts it, from its folder, on the
    // platform this test runs on.
    QProcess* avvia()
    {
        copie.push_back(std::make_unique<QProcess>());
        QProcess* p = copie.back().get();
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
        p->setProcessEnvironment(ambiente);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(programma(), {});
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
    QString programma()
    {
        const QString file = path(QStringLiteral("Tarvolo"));
        if (!QFile::exists(file)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(TV_PROGRAMMA), file));
        }
        return file;
    }
    // A lock file an older version left behind, naming a process nobody can check.
    void bloccoVecchio() { writeFile(QStringLiteral("Tarvolo.lock"), "4242\naltro-pc\n"); }

    std::vector<std::unique_ptr<QProcess>> copie;
};

// The access window is the first and only window, and another copy's old lock file
// stops nothing.
TEST_F(PartenzaTest, TheAccessWindowFirstWhateverLockAnOlderVersionLeft)
{
    bloccoVecchio();
    AvviaProgramma();
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Tarvolo"));
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    EXPECT_EQ(finestreVisibili().join(QLatin1Char(' ')), QStringLiteral("TfrmPassword"));
    EXPECT_EQ(QApplication::focusWidget(), frmPassword->txtPassword);
    EXPECT_TRUE(env.messages.empty());
    EXPECT_EQ(readFile(QStringLiteral("Tarvolo.lock")), QByteArray("4242\naltro-pc\n"));
}

// The program itself, twice on one folder: both copies keep running, and a copy killed
// outright holds nothing back from the next one.
TEST_F(PartenzaTest, CopiesOfTheProgramShareItsFolder)
{
    bloccoVecchio();
    QProcess* primo = avvia();
    QProcess* secondo = avvia();
    for (QProcess* p : {primo, secondo})
        EXPECT_FALSE(p->waitForFinished(1500)) << "a copy ended by itself, status " << p->exitCode();
    primo->kill();
    ASSERT_TRUE(primo->waitForFinished(10000));
    QProcess* terzo = avvia();
    EXPECT_FALSE(terzo->waitForFinished(1500)) << "the copy after a killed one ended, status " << terzo->exitCode();
    EXPECT_EQ(secondo->state(), QProcess::Running);
}

// The same under a window manager: each copy puts its own access window on the screen.
class PartenzaX11 : public PartenzaTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display with a window manager";
        PartenzaTest::SetUp();
    }
    int finestreDiAccesso()
    {
        QProcess albero;
        albero.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        if (!albero.waitForFinished(10000))
            return -1;
        return QString::fromUtf8(albero.readAllStandardOutput()).count(QStringLiteral("\" Tarvolo - Autenticazione\""));
    }
    bool attendiFinestre(int quante)
    {
        for (int i = 0; i < 100 && finestreDiAccesso() != quante; ++i)
            QTest::qWait(100);
        return finestreDiAccesso() == quante;
    }
};

TEST_F(PartenzaX11, TwoCopiesOnOneFolderEachShowTheirAccessWindow)
{
    bloccoVecchio();
    avvia();
    QProcess* secondo = avvia();
    EXPECT_TRUE(attendiFinestre(2)) << finestreDiAccesso() << " access windows";
    secondo->kill();
    ASSERT_TRUE(secondo->waitForFinished(10000));
    EXPECT_TRUE(attendiFinestre(1));
    avvia();
    EXPECT_TRUE(attendiFinestre(2)) << "after a copy killed outright: " << finestreDiAccesso() << " access windows";
}

} // namespace
