/*
 * Answers the program's dialogs and desktop calls for the tests, and gives the tests fixtures and
 * input helpers. ScriptedEnvironment records each message box, file dialog, modal form, opened URL
 * and print dialog, and answers each one from queues the test fills in advance. EnvTest gives
 * every test a fresh temporary folder and installs the environment. On teardown it fails the test
 * for any scripted answer left unused and clears the write hooks. AppTest builds the windows
 * around that. The tst helpers focus, type, click and drop into widgets, and check that layouts
 * clip no text.
 */
#include "support/Harness.h"

#include "app/WindowTable.h"
#include "common/Archivio.h"
#include "common/FileSicuro.h"
#include "platform/Controls.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QFontMetricsF>
#include <QStyle>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

using platform::MsgAnswer;
using platform::MsgKind;

// The box is recorded before it is answered, so a test sees boxes that got the default answer too.
// Answers are used front to back. With none queued, confirmations get Yes and everything else gets
// Ok, so a test that scripts nothing lets a confirmation go ahead.
MsgAnswer ScriptedEnvironment::messageBox(QWidget*, MsgKind kind, const QString& text)
{
    messages.push_back({kind, text});
    if (!answers.empty()) {
        MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    return kind == MsgKind::Confirmation || kind == MsgKind::DiscardConfirmation ? MsgAnswer::Yes : MsgAnswer::Ok;
}

QString ScriptedEnvironment::openFileName(QWidget*, const QString&, const QString& dirName,
                                          const QString& filter)
{
    // Folder and filter are recorded even when no name is queued. An empty queue returns an empty
    // name, as a cancelled file dialog does.
    fileDialogFolders.push_back(dirName);
    fileDialogFilters.push_back(filter);
    if (fileNames.empty())
        return QString();
    QString f = fileNames.front();
    fileNames.pop_front();
    return f;
}

// No event loop runs here. The driver acts on the shown form, then a form it left visible is
// closed, so runModal always returns.
void ScriptedEnvironment::runModal(TForm* form)
{
    modalShown.push_back(QString::fromLatin1(form->metaObject()->className()));
    tst::activate(form);
    if (!modalDrivers.empty()) {
        auto driver = std::move(modalDrivers.front());
        modalDrivers.pop_front();
        driver(form);
    }
    if (form->isVisible())
        form->Close();
}

// With no opener, the failure callback runs inside openUrl, before it returns. The URL is recorded
// first, so `opened` counts failed attempts as well.
void ScriptedEnvironment::openUrl(const QUrl& url, std::function<void()> fallito)
{
    opened.push_back(url);
    if (!opener)
        fallito();
}

// The dialog accepts unless a queued answer says otherwise. An accepted print goes to a numbered
// PDF in the test folder: after two printed files the third goes to folder + "stampa-3.pdf". A
// print choice may change the printer, and if it clears the output name nothing is recorded.
bool ScriptedEnvironment::printDialog(QPrinter* printer, QWidget*, const QString& file)
{
    printDialogFiles.push_back(file);
    bool ok = true;
    if (!printAnswers.empty()) {
        ok = printAnswers.front();
        printAnswers.pop_front();
    }
    if (ok) {
        const QString file = folder + QStringLiteral("stampa-%1.pdf").arg(printedFiles.size() + 1);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        if (!printChoices.empty()) {
            printChoices.front()(printer);
            printChoices.pop_front();
        }
        if (!printer->outputFileName().isEmpty())
            printedFiles.push_back(printer->outputFileName());
    }
    return ok;
}

// Jobs that reach a real queue get the print system's real answer.
QString ScriptedEnvironment::printJobRefusal() { return platform::DesktopEnvironment().printJobRefusal(); }

void EnvTest::SetUp()
{
    dir = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir->isValid());
    // The folder ends in '/', so file names can be appended directly.
    env.folder = dir->path() + QLatin1Char('/');
    platform::setEnvironment(&env);
}

void EnvTest::TearDown()
{
    // A scripted answer nobody asked for means the window took another path than the
    // test believes (a box not shown, a dialog never opened).
    if (!env.answers.empty())
        ADD_FAILURE() << env.answers.size() << " scripted message-box answer(s) left unused";
    if (!env.fileNames.empty())
        ADD_FAILURE() << env.fileNames.size() << " scripted file name(s) left unused, the first "
                      << env.fileNames.front().toStdString();
    if (!env.modalDrivers.empty())
        ADD_FAILURE() << env.modalDrivers.size() << " dialog driver(s) left unused";
    if (!env.printAnswers.empty())
        ADD_FAILURE() << env.printAnswers.size() << " scripted print-dialog answer(s) left unused";
    if (!env.printChoices.empty())
        ADD_FAILURE() << env.printChoices.size() << " scripted print choice(s) left unused";
    // Clearing these hooks keeps a write limit or other setting made by one test from reaching the
    // next.
    ImpostaGuastoScrittura(nullptr);
    ImpostaGuastoPasso(nullptr);
    ImpostaGuastoArchivio(nullptr);
    platform::setEnvironment(nullptr);
    // A detached unmount succeeds even while files in it are still open. It must come before
    // dir.reset(), so the folder's removal acts on the directory and not on the mounted file
    // system.
    if (m_mounted)
        ::umount2(QFile::encodeName(dir->path()).constData(), MNT_DETACH);
    dir.reset();
}

bool EnvTest::mountSmallDisk(QString* reason)
{
    const QByteArray target = QFile::encodeName(dir->path());
    // A 200 KiB tmpfs is laid over the test folder. m_mounted is set only on success, so TearDown
    // unmounts only what was mounted. The reason string lets the caller skip with an explanation.
    if (::mount("tmpfs", target.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=200k,mode=0700") != 0) {
        *reason = QStringLiteral("a small file system cannot be mounted here (%1); the write seam "
                                 "tests cover the same paths")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_mounted = true;
    return true;
}

void EnvTest::fillDisk() const
{
    QFile f(path(QStringLiteral("riempitivo")));
    // Unbuffered, so each write reaches the file system and a short write shows at once.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size()) {
    }
    // Single bytes use up the space a whole 4096-byte block no longer fits into.
    while (f.write("x", 1) == 1) {
    }
    f.close();
    QFile probe(path(QStringLiteral("prova-spazio")));
    ASSERT_TRUE(probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // The disk counts as full only if even one more byte in a new file is refused.
    ASSERT_NE(probe.write("x", 1), 1) << "the disk is not full";
    probe.remove();
}

QStringList EnvTest::leftTemporaries() const
{
    QStringList found;
    // Subfolders and hidden files are searched too, since a leftover ".tmp" may be either.
    QDirIterator it(dir->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (f.endsWith(QLatin1String(".tmp")))
            found << f;
    }
    return found;
}

FailingWrites::FailingWrites(qint64 budget)
{
    // The count lives in a shared_ptr, so every copy of the hook spends the same budget. With a
    // budget of 10, writes of 6, 6 and 6 are allowed 6, 4 and 0 bytes.
    auto left = std::make_shared<qint64>(budget);
    ImpostaGuastoScrittura([left](const QString&, qint64 n) {
        const qint64 allowed = std::min(n, *left);
        *left -= allowed;
        return allowed;
    });
}

FailingWrites::~FailingWrites() { ImpostaGuastoScrittura(nullptr); }

void EnvTest::writeFile(const QString& name, const QByteArray& bytes) const
{
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray EnvTest::readFile(const QString& name) const
{
    QFile f(path(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void AppTest::SetUp()
{
    EnvTest::SetUp();
    CreaFinestre();
}

void AppTest::TearDown()
{
    DistruggiFinestre();
    // Deletions queued while the windows were destroyed run here, before the environment is
    // removed.
    QApplication::processEvents();
    EnvTest::TearDown();
}

namespace tst {

void activate(QWidget* w)
{
    if (!w->isVisible())
        w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w->window());
    // Processing events delivers the activation and focus changes before the caller goes on.
    QApplication::processEvents();
}

void focus(QWidget* w)
{
    activate(w->window());
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void type(QWidget* w, const QString& text)
{
    // Keys go to the focus proxy when there is one, since that widget holds the keyboard.
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    if (QApplication::focusWidget() != target)
        focus(target);
    for (QChar c : text) {
        if (c.unicode() < 0x7F) {
            QTest::keyClick(target, c.toLatin1());
            continue;
        }
        // Characters without a key of their own on the test keyboard (à, €, °).
        const Qt::Key k = c.unicode() <= 0xFF ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, target, k, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, target, k, QString(c), Qt::NoModifier);
    }
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods)
{
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    if (QApplication::focusWidget() != target)
        focus(target);
    QTest::keyClick(target, k, mods);
}

void click(QWidget* w)
{
    activate(w->window());
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

void dblClickListLine(TListBox* list, int index)
{
    activate(list->window());
    // The row is made current first. The double click lands on the item's centre in viewport
    // coordinates.
    list->setCurrentRow(index);
    const QRect r = list->visualItemRect(list->item(index));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
}

// This must be called before the code that shows the box, because the box blocks in its own event
// loop. It polls every 20 ms for a visible QMessageBox that is both the active modal widget and
// the active window. After 5000 ms it records a failure and closes any box found with done(0), so
// the test is not held.
void rispondiBox(std::function<void(QMessageBox*)> rispondi, bool* vista)
{
    *vista = false;
    // The timer is parented to qApp and deletes itself once it stops. `vista` must outlive it,
    // because the lambda writes through the pointer.
    auto* attesa = new QTimer(qApp);
    QElapsedTimer tempo;
    tempo.start();
    QObject::connect(attesa, &QTimer::timeout, attesa, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const bool pronto = box && box->isVisible() && QApplication::activeWindow() == box;
        if (!pronto && tempo.elapsed() < 5000)
            return;
        attesa->stop();
        attesa->deleteLater();
        if (!pronto) {
            ADD_FAILURE() << "no message box on screen holding the keyboard";
            if (box)
                box->done(0);
            return;
        }
        *vista = true;
        rispondi(box);
    });
    attesa->start(20);
}

bool drop(QWidget* campo, const QString& testo)
{
    QWidget* bersaglio = campo;
    // An editable combo box takes drops in its line edit, and a scroll area takes them in its
    // viewport.
    if (auto* c = qobject_cast<QComboBox*>(campo); c && c->lineEdit())
        bersaglio = c->lineEdit();
    else if (auto* a = qobject_cast<QAbstractScrollArea*>(campo))
        bersaglio = a->viewport();
    QMimeData dati;
    dati.setText(testo);
    // As a window system delivers it: the drop reaches the field that took the drag.
    const QPoint punto(bersaglio->width() - 3, bersaglio->height() / 2);
    const Qt::DropActions azioni = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent entra(punto, azioni, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bersaglio, &entra);
    QDragMoveEvent muove(punto, azioni, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bersaglio, &muove);
    QDropEvent lascia(punto, azioni, &dati, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bersaglio, &lascia);
    return lascia.isAccepted();
}

QStringList listLines(const TListBox* list)
{
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->line(i);
    return r;
}

::testing::AssertionResult righeIntere(const TListBox* list)
{
    // Each line needs its text width plus this margin on both sides. The first line whose item is
    // narrower is reported.
    const int margine = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QFontMetricsF fm(list->font());
    int larghezza = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QString testo = list->line(i);
        const qreal serve = fm.horizontalAdvance(testo) + 2 * margine;
        const QRect r = list->visualItemRect(list->item(i));
        larghezza = std::max(larghezza, r.width());
        if (serve > r.width())
            return ::testing::AssertionFailure() << "line " << i << " needs " << serve << " px, its item is "
                                                 << r.width() << " px: \"" << testo.toStdString() << "\"";
    }
    // The scroll reach is the scroll bar maximum plus the viewport width, and it must cover the
    // widest item.
    const int vista = list->horizontalScrollBar()->maximum() + list->viewport()->width();
    if (vista < larghezza)
        return ::testing::AssertionFailure() << "the list scrolls to " << vista << " px of items " << larghezza
                                             << " px wide";
    return ::testing::AssertionSuccess();
}

void nienteTagliato(QWidget* finestra, const std::string& dove)
{
    // Every visible list is checked first, then every visible child must lie inside its parent.
    for (const TListBox* l : finestra->findChildren<TListBox*>()) {
        if (l->isVisibleTo(finestra)) {
            EXPECT_TRUE(righeIntere(l)) << dove << ": " << l->objectName().toStdString();
        }
    }
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(finestra) || w->isWindow() || qobject_cast<TRectangle*>(w))
            continue;
        if (w->size().isEmpty())
            continue; // shows nothing (a focus holder)
        const QWidget* contenitore = w->parentWidget();
        if (contenitore->inherits("QComboBox") || contenitore->inherits("QAbstractScrollArea"))
            continue; // their own parts, placed and scrolled by them
        // A one-line label shows only its text: that must fit its own width and lie inside
        // the control holding it, wherever the label's empty rest reaches.
        QRect mostrato = w->geometry();
        std::string nome = w->objectName().toStdString();
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !qobject_cast<TImage*>(w)) {
            if (l->text().isEmpty())
                continue;
            QString testo = l->text();
            if (l->buddy()) // a mnemonic's '&' is not drawn
                testo.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
            const int larghezza = l->fontMetrics().horizontalAdvance(testo);
            nome = l->text().toStdString();
            EXPECT_LE(larghezza, l->contentsRect().width()) << dove << ": " << nome;
            // Only the text's own rectangle is checked against the parent: the measured size is
            // aligned in the contents rect and moved to the label's position.
            mostrato = QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                           QSize(larghezza, l->fontMetrics().height()), l->contentsRect())
                           .translated(l->pos());
        }
        EXPECT_TRUE(contenitore->rect().contains(mostrato))
            << dove << ": " << w->metaObject()->className() << " " << nome << " at " << mostrato.x() << ","
            << mostrato.y() << " " << mostrato.width() << "x" << mostrato.height() << " outside "
            << contenitore->metaObject()->className() << " " << contenitore->objectName().toStdString() << " "
            << contenitore->width() << "x" << contenitore->height();
    }
    // The window frame is checked against the screen's free area only on xcb.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QRect libera = finestra->screen()->availableGeometry();
        const QRect cornice = finestra->frameGeometry();
        EXPECT_TRUE(libera.contains(cornice))
            << dove << ": the window at " << cornice.x() << "," << cornice.y() << " " << cornice.width() << "x"
            << cornice.height() << " is not inside the screen's free " << libera.width() << "x" << libera.height();
    }
}

void richiedeStrumento(const std::string& motivo)
{
    const QByteArray ci = qgetenv("CI").toLower();
    // When CI is "true" or "1" the test fails. Otherwise it is skipped.
    if (ci == "true" || ci == "1")
        GTEST_FAIL() << motivo << " (under CI the set-up installs it)";
    GTEST_SKIP() << motivo;
}

QString outputDir()
{
    // The folder comes from the build's TV_TEST_OUTPUT_DIR and is created on first use.
    QString d = QStringLiteral(TV_TEST_OUTPUT_DIR);
    QDir().mkpath(d);
    return d;
}

QString shot(QWidget* w, const QString& name)
{
    QString d = outputDir() + QStringLiteral("/screens");
    QDir().mkpath(d);
    // The widget is grabbed as a PNG named after `name` in the screens folder. The path is
    // returned so a failure message can point to it.
    const QString file = d + QLatin1Char('/') + name + QStringLiteral(".png");
    w->grab().save(file);
    return file;
}

} // namespace tst
