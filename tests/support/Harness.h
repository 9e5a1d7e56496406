#pragma once
// Test harness: a scripted environment (message-box answers, file-dialog answers,
// modal drivers, recorded shell openings and prints, fixed clock, a fresh program
// folder per test) and fixtures that create the whole application in it.

#include "platform/Environment.h"
#include "platform/Form.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ScriptedEnvironment : public platform::Environment {
public:
    struct Message {
        platform::MsgKind kind;
        QString text;
    };

    // Scripts: consumed in order; when empty, boxes answer OK / Yes, file dialogs
    // are cancelled, modal forms are closed at once and print dialogs are accepted.
    // A box answered Closed was left with Esc or its close button.
    std::deque<platform::MsgAnswer> answers;
    std::deque<QString> fileNames;
    std::deque<std::function<void(TForm*)>> modalDrivers;
    std::deque<bool> printAnswers;
    // What the user sets in an accepted print dialog, one per dialog: a page range, or a
    // real queue of the print system (printer named, no file: the job goes to CUPS).
    std::deque<std::function<void(QPrinter*)>> printChoices;
    bool printers = true; // false: the print system offers no printer

    // Records.
    std::vector<Message> messages;
    std::vector<QString> fileDialogFolders;
    std::vector<QString> fileDialogFilters;
    std::vector<QString> modalShown; // class names, in order
    std::vector<QUrl> opened;
    bool opener = true; // false: the desktop has nothing that opens files or links
    std::vector<QString> printedFiles; // PDF files the printer seam wrote
    // Per print dialog opened: the file it offered for printing to a file.
    std::vector<QString> printDialogFiles;
    int terminateCount = 0;

    QDateTime clock = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 45));
    QString folder; // with trailing '/'

    platform::MsgAnswer messageBox(QWidget* parent, platform::MsgKind kind, const QString& text) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    void runModal(TForm* form) override;
    void openUrl(const QUrl& url, std::function<void()> fallito) override;
    bool printDialog(QPrinter* printer, QWidget* parent, const QString& file) override;
    platform::PrinterState printerState() override
    {
        return printers ? platform::PrinterState::Available : platform::PrinterState::None;
    }
    QString printJobRefusal() override;
    QDateTime now() override { return clock; }
    QString programFolder() override { return folder; }
    void terminate() override { ++terminateCount; }

    // Convenience.
    QString lastMessage() const { return messages.empty() ? QString() : messages.back().text; }
    void answer(platform::MsgAnswer a) { answers.push_back(a); }
    void drive(std::function<void(TForm*)> f) { modalDrivers.push_back(std::move(f)); }
};

// The scripted environment with the desktop's own message boxes: a box is really shown
// and answered with the mouse or the keyboard (and recorded), while everything else stays
// scripted and files stay in the test's folder. Installed in place of the scripted one:
//   BoxVeri veri(env); platform::setEnvironment(&veri); ... platform::setEnvironment(&env);
class BoxVeri : public platform::Environment {
public:
    explicit BoxVeri(ScriptedEnvironment& s) : m_s(s) {}
    // How many more boxes are shown for real (-1: all); the ones after are the scripted
    // environment's, so a box the test did not expect cannot wait for an answer for ever.
    int daMostrare = -1;
    platform::MsgAnswer messageBox(QWidget* parent, platform::MsgKind kind, const QString& text) override
    {
        if (daMostrare == 0)
            return m_s.messageBox(parent, kind, text);
        if (daMostrare > 0)
            --daMostrare;
        m_s.messages.push_back({kind, text});
        return m_desktop.messageBox(parent, kind, text);
    }
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override
    {
        return m_s.openFileName(parent, caption, folder, filter);
    }
    void runModal(TForm* form) override { m_s.runModal(form); }
    void openUrl(const QUrl& url, std::function<void()> fallito) override { m_s.openUrl(url, std::move(fallito)); }
    bool printDialog(QPrinter* printer, QWidget* parent, const QString& file) override
    {
        return m_s.printDialog(printer, parent, file);
    }
    platform::PrinterState printerState() override { return m_s.printerState(); }
    QString printJobRefusal() override { return m_s.printJobRefusal(); }
    QDateTime now() override { return m_s.now(); }
    QString programFolder() override { return m_s.programFolder(); }
    void terminate() override { m_s.terminate(); }

private:
    ScriptedEnvironment& m_s;
    platform::DesktopEnvironment m_desktop;
};

// A fresh program folder and the scripted environment; no windows.
class EnvTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString path(const QString& name) const { return env.folder + name; }
    // Writes bytes into a file of the program folder.
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;

    // A real full disk: a small file system mounted over the program folder (empty
    // from then on), which fillDisk() fills. False, with the reason, where the system
    // does not let the test mount one.
    bool mountSmallDisk(QString* reason);
    void fillDisk() const;
    // Temporary files left anywhere under the program folder.
    QStringList leftTemporaries() const;

    ScriptedEnvironment env;
    std::unique_ptr<QTemporaryDir> dir;

private:
    bool m_mounted = false;
};

// Fails every write of the checked write helper once `budget` bytes are written,
// as a full disk would; lifted when it goes out of scope (and at the end of a test).
class FailingWrites {
public:
    explicit FailingWrites(qint64 budget = 0);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
};

// The whole application created in its window-table order.
class AppTest : public EnvTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

class QMessageBox;
class TListBox;
namespace tst {
// Shows a window and makes it the active one, so focus events flow.
void activate(QWidget* w);
// Gives a control the focus as a user would (its window made active first).
void focus(QWidget* w);
void type(QWidget* w, const QString& text);
void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
void click(QWidget* w);
void dblClickListLine(TListBox* list, int index);
// Lets events run until `fatto()` holds, for at most `ms`; a failure names what was
// awaited and how long it was awaited. Checked as any other assertion:
//   ASSERT_TRUE(tst::attendi([&] { return !w.isVisible(); }, "the window closed"));
template <class F>
::testing::AssertionResult attendi(F fatto, const char* cosa, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    if (QTest::qWaitFor(fatto, ms))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still waiting after " << t.elapsed() << " ms for: " << cosa;
}
// Answers the next real message box (see BoxVeri) once it is on screen and holds the
// keyboard: `rispondi` presses its buttons or keys, or closes it; `*vista` becomes true.
// A box that never gets the keyboard within 5 s is a failure, and is closed.
void rispondiBox(std::function<void(QMessageBox*)> rispondi, bool* vista);
// Drags a text from another program onto a field near its right end (a combo box's
// edit, a memo's text area) and drops it: true when the field took the drop.
bool drop(QWidget* campo, const QString& testo);
// The lines a list shows, in order.
QStringList listLines(const TListBox* list);
// Every line of a list is drawn whole: its item is as wide as the line's drawn text and
// the margins the style keeps around it (a narrower item cuts the line with "…"), and
// the list scrolls sideways to the item's end.
::testing::AssertionResult righeIntere(const TListBox* list);
// For a test that cannot run without a tool (LibreOffice, cupsd, an X server) that is
// missing: a failure under CI (CI=true), whose set-up installs every such tool, and a
// skip with the reason elsewhere. The test returns right after:
//   if (!presente) return tst::richiedeStrumento("…");
void richiedeStrumento(const std::string& motivo);
// Nothing of the window is cut: every shown control lies inside the control that holds
// it, every one-line label's text fits its width, every list line shows whole, and on a
// real screen the window with its frame lies inside the screen's free area. `dove` names
// the case in failures.
void nienteTagliato(QWidget* finestra, const std::string& dove);
// Saves a picture of the widget under the build folder (test-output/screens).
QString shot(QWidget* w, const QString& name);
QString outputDir();

// The stored bytes of a card of type S (TSchedaArticolo, TSchedaLavoro...) with the
// named fields set and every other field blank.
using Fields = std::initializer_list<std::pair<const char*, QString>>;
template <class S>
QByteArray record(Fields fields)
{
    S s;
    for (const auto& [name, value] : fields)
        s.imposta(QString::fromLatin1(name), value);
    return s.dati();
}
} // namespace tst
