// The window a dialog was opened from, when the dialog closes: through the real modal
// show (an event loop per dialog), on the offscreen platform.

#include "support/Harness.h"

#include "platform/Controls.h"
#include "platform/Form.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

class ModaliVere : public ScriptedEnvironment {
public:
    void runModal(TForm* form) override { platform::DesktopEnvironment().runModal(form); }
};

class ModaliTest : public EnvTest {
protected:
    void SetUp() override
    {
        EnvTest::SetUp();
        vere.folder = env.folder;
        platform::setEnvironment(&vere);
    }
    void TearDown() override
    {
        platform::setEnvironment(&env);
        EnvTest::TearDown();
    }
    ModaliVere vere;
};

// A dialog that runs `mentre` once it is the active window, then closes.
void apriDialogo(QWidget* owner, const std::function<void(TForm*)>& mentre)
{
    TForm d(owner);
    d.resize(200, 100);
    QTimer::singleShot(0, &d, [&] {
        const bool attiva = QTest::qWaitFor([&] { return QApplication::activeWindow() == &d; }, 1000);
        EXPECT_TRUE(attiva) << "the dialog is not the active window";
        if (attiva)
            mentre(&d);
        d.Close();
    });
    d.ShowModal();
}

// The window comes back with the focus in the field that had it; when the caller goes on
// with another dialog at once (a message after the first), that one keeps the keys.
TEST_F(ModaliTest, TheOwnerIsActiveAgainUnlessAnotherDialogFollows)
{
    TForm editore;
    editore.resize(300, 200);
    new TEdit(&editore); // the first field, where Qt puts a focus the window has lost
    auto* b = new TEdit(&editore);
    b->move(0, 40);
    tst::focus(b);
    QWidget* attivaNelSecondo = nullptr;
    apriDialogo(&editore, [](TForm*) {});
    apriDialogo(&editore, [&](TForm* d) {
        QTest::qWait(100);
        attivaNelSecondo = QApplication::activeWindow();
        EXPECT_EQ(attivaNelSecondo, d) << "the window under it took the keys from the second dialog";
    });
    ASSERT_NE(attivaNelSecondo, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &editore; }, 2000))
        << "the window the dialogs were opened from is not active again";
    EXPECT_EQ(QApplication::focusWidget(), b);
}

// An owner the user minimised while its dialog was up stays minimised and inactive when
// the dialog closes: asking to be active would bring it back on screen unasked.
TEST_F(ModaliTest, AMinimisedOwnerStaysMinimisedWhenItsDialogCloses)
{
    TForm editore;
    editore.resize(300, 200);
    tst::focus(new TEdit(&editore));
    apriDialogo(&editore, [&](TForm*) { editore.showMinimized(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, 1000));
    QTest::qWait(200);
    EXPECT_TRUE(editore.isMinimized());
    EXPECT_NE(QApplication::activeWindow(), &editore) << "the minimised window was made active";
}

} // namespace
