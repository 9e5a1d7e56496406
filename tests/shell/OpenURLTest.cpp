#include "support/Harness.h"

#include "shell/OpenURL.h"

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

} // namespace
