// The program's questions on the desktop's own message box: what each button, Enter, Esc
// and the box's close button answer.

#include "support/Harness.h"

#include "platform/Messages.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <functional>

using platform::MsgKind;

namespace {

class MessaggiTest : public EnvTest {
protected:
    void TearDown() override
    {
        platform::setEnvironment(&env);
        EnvTest::TearDown();
    }
};

// An ordinary question goes on unless the user says No; one whose Yes throws data away
// goes on only when the user says Yes.
TEST_F(MessaggiTest, EscAndClosingAnswerYesToAQuestionAndNoToOneThatDiscards)
{
    BoxVeri veri(env);
    platform::setEnvironment(&veri);
    QWidget finestra;
    finestra.resize(400, 300);
    tst::activate(&finestra);

    auto premi = [](const char* testo) {
        return [testo](QMessageBox* box) {
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(testo))
                    QTest::mouseClick(b, Qt::LeftButton);
        };
    };
    struct Gesto {
        const char* nome;
        std::function<void(QMessageBox*)> fai;
    };
    const Gesto gesti[] = {
        {"Sì", premi("Sì")},
        {"No", premi("No")},
        {"Invio", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }},
        {"Esc", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }},
        {"chiusura", [](QMessageBox* box) { box->close(); }},
    };
    struct Caso {
        const char* nome;
        bool (*chiedi)(const QString&, QWidget*);
        MsgKind tipo;
        bool risposte[std::size(gesti)];
    };
    const Caso casi[] = {
        {"Domanda", Domanda, MsgKind::Confirmation, {true, false, true, true, true}},
        {"DomandaDistruttiva", DomandaDistruttiva, MsgKind::DiscardConfirmation, {true, false, true, false, false}},
    };
    for (const Caso& c : casi) {
        for (size_t i = 0; i < std::size(gesti); ++i) {
            SCOPED_TRACE(std::string(c.nome) + ", " + gesti[i].nome);
            env.messages.clear();
            bool vista = false;
            tst::rispondiBox(gesti[i].fai, &vista);
            EXPECT_EQ(c.chiedi(QStringLiteral("Continuare?"), &finestra), c.risposte[i]);
            EXPECT_TRUE(vista);
            ASSERT_EQ(env.messages.size(), 1u);
            EXPECT_EQ(env.messages[0].kind, c.tipo);
        }
    }
}

} // namespace
