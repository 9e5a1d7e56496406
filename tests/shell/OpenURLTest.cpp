#include "support/Harness.h"

#include "shell/OpenURL.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

class OpenURLTest : public EnvTest {};

// A desktop with nothing to open files or links with: each opening says what it could not open.
TEST_F(OpenURLTest, AFailedOpeningWarnsAndNamesItsTarget)
{
    struct Caso {
        QString comando;
        QString nominato;
    } casi[] = {
        {QStringLiteral("\"/tmp/Con spazi/Cliente.pdf\""), QStringLiteral("/tmp/Con spazi/Cliente.pdf")},
        {QStringLiteral("www.quenlar.example"), QStringLiteral("https://www.quenlar.example")},
        {QStringLiteral("\"") + mailtoLink(QStringLiteral("ufficio@x.example")) + QStringLiteral("\""),
         QStringLiteral("mailto:ufficio@x.example")},
    };
    env.opener = false;
    for (const Caso& c : casi) {
        env.messages.clear();
        TMisc::Open(c.comando);
        ASSERT_EQ(env.messages.size(), 1u) << c.comando.toStdString();
        EXPECT_EQ(env.messages[0].kind, platform::MsgKind::Warning);
        EXPECT_EQ(env.messages[0].text, QStringLiteral("Impossibile aprire ") + c.nominato
                                            + QStringLiteral(":\r\nnessun programma del sistema è in grado di aprirlo."));
    }
    env.opener = true;
    env.messages.clear();
    TMisc::Open(casi[0].comando);
    EXPECT_TRUE(env.messages.empty());
    EXPECT_EQ(env.opened.size(), 4u); // every attempt reached the desktop
}

// The desktop's own opener, with message boxes still scripted: "xdg-open" is a script of
// this test, first on PATH, that notes the number of each of its runs. PATH and the
// environment come back however the test ends, once no opener is left running (one that
// ended later would warn into another test).
class OpenURLDesktopTest : public OpenURLTest {
protected:
    struct OpenerVero : ScriptedEnvironment {
        platform::DesktopEnvironment desktop;
        void openUrl(const QUrl& url, std::function<void()> fallito) override
        {
            opened.push_back(url);
            desktop.openUrl(url, std::move(fallito));
        }
    };

    void SetUp() override
    {
        OpenURLTest::SetUp();
        ASSERT_TRUE(bin.isValid());
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho $$ >> \"$(dirname \"$0\")/avviati\"\n"
                     "[ \"$1\" = /tmp/riesce.pdf ] && exit 0\nsleep 0.3\nexit 3\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.path().toLocal8Bit() + ':' + pathPrima);
        vero.folder = env.folder;
        platform::setEnvironment(&vero);
    }
    void TearDown() override
    {
        for (int n = 0; n < avviati(); ++n)
            EXPECT_TRUE(openerFinito(n));
        QTest::qWait(100); // its end reported here, not in a later test
        platform::setEnvironment(&env);
        qputenv("PATH", pathPrima);
        OpenURLTest::TearDown();
    }
    // How many times the opener has started.
    int avviati() const
    {
        QFile f(bin.filePath(QStringLiteral("avviati")));
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    }
    // The n-th run of the opener has ended (its process is gone).
    ::testing::AssertionResult openerFinito(int n)
    {
        return tst::attendi(
            [&] {
                QFile f(bin.filePath(QStringLiteral("avviati")));
                if (!f.open(QIODevice::ReadOnly))
                    return false;
                const QList<QByteArray> pid = f.readAll().split('\n');
                return n < pid.size() - 1 && !QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid[n]));
            },
            "the desktop's opener ended");
    }

    const QByteArray pathPrima = qgetenv("PATH");
    QTemporaryDir bin;
    OpenerVero vero;
};

// xdg-open starts, then finds no program and ends with a failure status: the user is
// told once it has ended, and the window is not held while the opener runs. An opener
// that ends well says nothing.
TEST_F(OpenURLDesktopTest, AnOpenerThatEndsInFailureGivesTheWarningLater)
{
    TMisc::Open(QStringLiteral("\"/tmp/Con spazi/Cliente.pdf\""));
    EXPECT_TRUE(vero.messages.empty()); // returned while the opener still runs
    ASSERT_TRUE(openerFinito(0));
    ASSERT_TRUE(tst::attendi([&] { return !vero.messages.empty(); }, "the warning after the opener's failure", 1000));
    ASSERT_EQ(vero.messages.size(), 1u);
    EXPECT_EQ(vero.messages[0].kind, platform::MsgKind::Warning);
    EXPECT_EQ(vero.messages[0].text, QStringLiteral("Impossibile aprire /tmp/Con spazi/Cliente.pdf:\r\n"
                                                    "nessun programma del sistema è in grado di aprirlo."));

    TMisc::Open(QStringLiteral("/tmp/riesce.pdf"));
    ASSERT_TRUE(openerFinito(1));
    QTest::qWait(200);
    EXPECT_EQ(vero.messages.size(), 1u) << vero.lastMessage().toStdString();
    EXPECT_EQ(vero.opened.size(), 2u);
}

} // namespace
