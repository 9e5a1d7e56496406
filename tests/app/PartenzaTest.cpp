#include "support/Harness.h"

#include "app/Partenza.h"
#include "app/WindowTable.h"
#include "common/IstanzaUnica.h"
#include "shell/Password.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace {

class PartenzaTest : public EnvTest {
protected:
    void TearDown() override
    {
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
};

// The access window is the first and only window; a second copy started on the same
// folder says why it stops and opens nothing, while the first keeps the folder.
TEST_F(PartenzaTest, TheAccessWindowFirstAndOneCopyPerFolder)
{
    BloccoCartella primo(env.folder);
    ASSERT_TRUE(AvviaProgramma(primo));
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Tarvolo"));
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    EXPECT_EQ(finestreVisibili().join(QLatin1Char(' ')), QStringLiteral("TfrmPassword"));
    EXPECT_EQ(QApplication::focusWidget(), frmPassword->txtPassword);
    EXPECT_TRUE(env.messages.empty());

    TfrmPassword* accesso = frmPassword;
    frmPassword->Hide();
    BloccoCartella secondo(env.folder);
    EXPECT_FALSE(AvviaProgramma(secondo));
    ASSERT_EQ(env.messages.size(), 1u);
    EXPECT_EQ(env.messages[0].kind, platform::MsgKind::Warning);
    EXPECT_EQ(env.messages[0].text, QStringLiteral("Attenzione: il programma è già in esecuzione su questa cartella."));
    EXPECT_EQ(frmPassword, accesso);
    EXPECT_TRUE(finestreVisibili().isEmpty());
    EXPECT_EQ(BloccoCartella(env.folder).prendi(), BloccoCartella::Esito::InUso);
}

// The program itself, started as the workshop starts it from its folder: it takes the
// folder, keeps running on its access window and gives the folder back when it ends.
TEST_F(PartenzaTest, TheProgramRunsFromItsFolderAndHoldsIt)
{
    const QString programma = path(QStringLiteral("Tarvolo"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TV_PROGRAMMA), programma));
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(programma, {});
    ASSERT_TRUE(p.waitForStarted());
    for (int i = 0; i < 200 && p.state() == QProcess::Running && !QFileInfo::exists(path(QStringLiteral("Tarvolo.lock")));
         ++i)
        QTest::qWait(50);
    ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("Tarvolo.lock"))));
    EXPECT_EQ(BloccoCartella(env.folder).prendi(), BloccoCartella::Esito::InUso);
    EXPECT_FALSE(p.waitForFinished(1000)) << "the program ended by itself, status " << p.exitCode();
    p.terminate();
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(BloccoCartella(env.folder).prendi(), BloccoCartella::Esito::Preso);
}

} // namespace
