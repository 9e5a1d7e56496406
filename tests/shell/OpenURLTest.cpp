#include "support/Harness.h"

#include "shell/OpenURL.h"

#include <QFile>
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

// The desktop's own opener, with message boxes still scripted.
struct OpenerVero : ScriptedEnvironment {
    platform::DesktopEnvironment desktop;
    void openUrl(const QUrl& url, std::function<void()> fallito) override
    {
        opened.push_back(url);
        desktop.openUrl(url, std::move(fallito));
    }
};

// xdg-open starts, then finds no program and ends with a failure status: the user is
// told, and the window is not held while the opener runs.
TEST_F(OpenURLTest, AnOpenerThatEndsInFailureGivesTheWarningLater)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    QFile script(bin.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n[ \"$1\" = /tmp/riesce.pdf ] && exit 0\nsleep 0.3\nexit 3\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ':' + path);
    OpenerVero vero;
    platform::setEnvironment(&vero);

    TMisc::Open(QStringLiteral("\"/tmp/Con spazi/Cliente.pdf\""));
    EXPECT_TRUE(vero.messages.empty()); // returned while the opener still runs
    QTRY_COMPARE_WITH_TIMEOUT(vero.messages.size(), size_t(1), 10000);
    EXPECT_EQ(vero.messages[0].kind, platform::MsgKind::Warning);
    EXPECT_EQ(vero.messages[0].text, QStringLiteral("Impossibile aprire /tmp/Con spazi/Cliente.pdf:\r\n"
                                                    "nessun programma del sistema è in grado di aprirlo."));
    // An opener that succeeds says nothing.
    TMisc::Open(QStringLiteral("/tmp/riesce.pdf"));
    QTest::qWait(600);
    EXPECT_EQ(vero.messages.size(), 1u);

    platform::setEnvironment(&env);
    qputenv("PATH", path);
}

} // namespace
