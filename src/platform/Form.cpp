#include "platform/Form.h"

#include "platform/Controls.h"
#include "platform/Environment.h"
#include "platform/GestoreFinestre.h"

#include "common/Archivio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

namespace {

// While a lock of another workstation is waited for, the windows keep being drawn and
// their timers run; what the user types or clicks meanwhile is held back until the wait
// is over, so no second Save starts inside the first.
class AttesaFinestre final : public AttesaBlocco {
public:
    void inizio() override
    {
        if (suFinestre())
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    void pausa(int ms) override
    {
        if (!suFinestre()) {
            QThread::msleep(ulong(ms));
            return;
        }
        QElapsedTimer tempo;
        tempo.start();
        QEventLoop giro;
        QTimer::singleShot(ms, Qt::PreciseTimer, &giro, &QEventLoop::quit);
        giro.exec(QEventLoop::ExcludeUserInputEvents);
        // A loop that ends at once (the application is quitting) must not turn the
        // wait into a busy one.
        if (const qint64 resto = ms - tempo.elapsed(); resto > 0)
            QThread::msleep(ulong(resto));
    }
    void fine() override
    {
        if (suFinestre())
            QApplication::restoreOverrideCursor();
    }

private:
    static bool suFinestre() { return qApp && QThread::currentThread() == qApp->thread(); }
};

} // namespace

TForm::TForm(QWidget* owner)
    : QWidget(owner, owner ? Qt::Dialog : Qt::Window)
    , m_dialog(owner != nullptr)
{
    // A program with windows waits for archive locks with its windows alive.
    static AttesaFinestre attesa;
    static const bool impostata = (Archivio::ImpostaAttesa(&attesa), true);
    Q_UNUSED(impostata);
    // Only the window the table asked for: windows its constructor makes are whole.
    m_partiDifferite = s_prossimaDifferita;
    s_prossimaDifferita = false;
    updateWindowFlags();
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void TForm::assicuraParti()
{
    if (!m_partiDifferite)
        return;
    m_partiDifferite = false;
    costruisciParti();
    // The size it was given while its parts waited.
    QResizeEvent e(size(), size());
    QCoreApplication::sendEvent(this, &e);
}

namespace {
// Some window managers (openbox) keep the keyboard focus themselves when a dialog goes
// away, until the user clicks a window: the window under it asks to be active again,
// and Qt gives the focus back to the control that had it there. It asks once the
// caller has done with the dialog: a window that closes at once too (the preview's
// launcher), or one with another dialog over it by then, asks nothing; two requests in
// a row, the first for a window on its way out, leave xfwm4 now and then without an
// active window.
void riprendiFuoco(QWidget* finestra)
{
    if (!finestra)
        return;
    QMetaObject::invokeMethod(
        finestra,
        [finestra] {
            QWidget* sopra = QApplication::activeModalWidget();
            if (!finestra->isVisible() || (finestra->windowState() & Qt::WindowMinimized)
                || (sopra && sopra != finestra))
                return;
            finestra->activateWindow();
        },
        Qt::QueuedConnection);
}
} // namespace

void TForm::ShowModal()
{
    assicuraParti();
    m_dialog = true;
    preparaDistesa();
    updateWindowFlags();
    const QPointer<QWidget> sotto = ProprietarioDialogo(parentWidget());
    m_modalRunning = true;
    platform::env().runModal(this);
    m_modalRunning = false;
    riprendiFuoco(sotto);
}

void TForm::Show()
{
    assicuraParti();
    preparaDistesa();
    updateWindowFlags();
    show();
    raise();
    activateWindow();
}

void TForm::Close()
{
    m_closingByProgram = true;
    close();
    m_closingByProgram = false;
}

void TForm::setBorderIcons(bool on)
{
    m_borderIcons = on;
    updateWindowFlags();
}

void TForm::preparaDistesa()
{
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    m_distesa = true;
    if (isVisible())
        return;
    // Restored, the window gets back the size it is mapped with: one that leaves room
    // on the work area for the window manager's frame, which is not known before.
    QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const QSize libera = schermo->availableGeometry().size() * 9 / 10;
    if (width() > libera.width() || height() > libera.height())
        resize(size().boundedTo(libera));
}

void TForm::updateWindowFlags()
{
    Qt::WindowFlags flags;
    if (m_dialog) {
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_borderIcons)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Window managers that follow the Motif hints (xfwm4) ignore a maximised state
        // the hints do not allow: a dialog opened maximised offers maximise, and so its
        // title bar can restore it too.
        if (m_distesa)
            flags |= Qt::WindowMaximizeButtonHint;
    } else {
        flags = Qt::Window;
        if (!m_borderIcons)
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    }
    if (flags == windowFlags())
        return;
    const bool visible = isVisible();
    setWindowFlags(flags); // hides the window
    if (visible)
        show();
}

void TForm::updateWindowType()
{
    // Fixed-size dialogs and windows closed only by their own buttons offer no minimise
    // or maximise. Qt asks for that through hints that some window managers ignore;
    // there the window's type says it. A maximised window keeps its type, or the window
    // manager would take its maximised state away.
    QWindow* w = windowHandle();
    if (!w)
        return;
    const bool fissa = minimumSize() == maximumSize();
    const bool distesa = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    const bool senza = (m_dialog || !m_borderIcons) && fissa && !distesa && platform::GestoreIgnoraPulsantiMotif();
    platform::ImpostaSenzaRiduzione(w, senza);
}

void TForm::setFixedClientSize(int w, int h) { setFixedSize(w, h); }

void TForm::centraPannello(QWidget* pannello, int riservaSotto)
{
    m_pannello = pannello;
    m_riservaSotto = riservaSotto;
    pannello->move(std::max(0, (width() - pannello->width()) / 2),
                   std::max(0, (height() - riservaSotto - pannello->height()) / 2));
}

void TForm::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_pannello)
        centraPannello(m_pannello, m_riservaSotto);
}

void TForm::centreOnScreen()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void TForm::centreOnOwner()
{
    QWidget* owner = parentWidget();
    if (!owner) {
        centreOnScreen();
        return;
    }
    QRect g = owner->window()->frameGeometry();
    move(g.center() - QPoint(width() / 2, height() / 2));
}

void TForm::setGradient(const QColor& top, const QColor& bottom)
{
    m_gradTop = top;
    m_gradBottom = bottom;
    update();
}

void TForm::showHint(const QString& text)
{
    if (m_statusLine)
        m_statusLine->setText(text);
}

bool TForm::event(QEvent* e)
{
    // A window whose parts wait has nothing to lay out; the size reaches it when shown.
    if (m_partiDifferite && e->type() == QEvent::Resize)
        return true;
    return QWidget::event(e);
}

void TForm::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Restoring a minimised window is not a "show": the card on screen must survive it.
    if (e->spontaneous())
        return;
    // The native window exists and is not yet mapped: the window manager reads its
    // owner and type when it maps it. A dialog is kept above the window it was opened
    // from, as that window's dialog, each time it opens.
    if (m_dialog) {
        QWidget* opener = ProprietarioDialogo(parentWidget());
        if (opener && opener != this && opener->windowHandle() && windowHandle())
            windowHandle()->setTransientParent(opener->windowHandle());
    }
    updateWindowType();
    FormShow();
}

void TForm::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    if (e->spontaneous())
        return;
    // A window closed from inside a field has left it: its frame goes out, and the field
    // is entered afresh when the window comes back.
    auto leave = [this](auto* f) {
        if (f->window() != this)
            return;
        f->entered = false;
        if constexpr (requires { f->focusFrame; }) {
            if (f->focusFrame)
                f->focusFrame->hide();
        }
    };
    for (TEdit* f : findChildren<TEdit*>())
        leave(f);
    for (TMemo* f : findChildren<TMemo*>())
        leave(f);
    for (TCheckBox* f : findChildren<TCheckBox*>())
        leave(f);
}

namespace {
// The window a dialog is kept above (nullptr when none).
QWidget* finestraSotto(QWidget* dialogo)
{
    QWindow* w = dialogo->windowHandle();
    QWindow* sotto = w ? w->transientParent() : nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (sotto && t->windowHandle() == sotto)
            return t;
    return dialogo->parentWidget() ? dialogo->parentWidget()->window() : nullptr;
}

bool ridotta(QWidget* w)
{
    return (w->windowState() & Qt::WindowMinimized) || platform::FinestraRidotta(w->windowHandle());
}

void ripristina(QWidget* w)
{
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

void TForm::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange)
        return;
    const bool eraRidotta = static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMinimized;
    if (m_dialog && (windowState() & Qt::WindowMinimized)) {
        // A dialog is never minimised on its own (with a modal dialog hidden the program
        // would look gone). Minimised with the window it belongs to, it waits for that
        // window: the window manager minimises a window's dialogs with it, and its
        // answer for the window may come a moment after the dialog's.
        QTimer::singleShot(150, this, [this] {
            if (!(windowState() & Qt::WindowMinimized) || !isVisible())
                return;
            QWidget* sotto = finestraSotto(this);
            if (!sotto || !sotto->isVisible() || !ridotta(sotto))
                ripristina(this);
        });
    } else if (eraRidotta && !(windowState() & Qt::WindowMinimized)) {
        // Restored: the dialogs minimised with it come back with it.
        for (QWidget* t : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<TForm*>(t);
            if (f && f != this && f->m_dialog && f->isVisible() && (f->windowState() & Qt::WindowMinimized)
                && finestraSotto(f) == this)
                ripristina(f);
        }
    }
}

void TForm::setUscita(std::initializer_list<QWidget*> vie)
{
    m_uscita.clear();
    for (QWidget* via : vie)
        m_uscita.append(via);
}

namespace {
// The click the user would give the control: a button's own click, or a left press and
// release in the middle of a picture.
void premi(QWidget* via)
{
    if (auto* pulsante = qobject_cast<QAbstractButton*>(via)) {
        pulsante->click();
        return;
    }
    const QPointer<QWidget> vivo(via);
    const QPointF centro = QRectF(via->rect()).center();
    const QPointF schermo = via->mapToGlobal(centro);
    QMouseEvent giu(QEvent::MouseButtonPress, centro, schermo, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(via, &giu);
    if (!vivo)
        return;
    QMouseEvent su(QEvent::MouseButtonRelease, centro, schermo, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(via, &su);
}
} // namespace

void TForm::closeEvent(QCloseEvent* e)
{
    if (!m_borderIcons && !m_closingByProgram) {
        e->ignore();
        // Some window managers add a close button all the same: it works as the
        // window's own way out, pressed once this close has ended.
        for (const QPointer<QWidget>& via : std::as_const(m_uscita)) {
            if (via && via->isVisible() && via->isEnabled()) {
                QMetaObject::invokeMethod(via, [via] { premi(via); }, Qt::QueuedConnection);
                break;
            }
        }
        return;
    }
    m_chiusuraAnnullata = false;
    FormClose();
    if (m_chiusuraAnnullata) {
        e->ignore();
        return;
    }
    e->accept();
    emit closed();
}

void TForm::keyPressEvent(QKeyEvent* e)
{
    // Esc closes nothing by itself: the windows' own buttons do.
    QWidget::keyPressEvent(e);
}

void TForm::paintEvent(QPaintEvent* e)
{
    if (m_gradTop.isValid()) {
        QPainter p(this);
        if (m_gradBottom.isValid()) {
            QLinearGradient g(0, 0, 0, height());
            g.setColorAt(0, m_gradTop);
            g.setColorAt(1, m_gradBottom);
            p.fillRect(rect(), g);
        } else {
            p.fillRect(rect(), m_gradTop);
        }
    }
    QWidget::paintEvent(e);
}

void TForm::mouseMoveEvent(QMouseEvent* e)
{
    showHint(QString());
    QWidget::mouseMoveEvent(e);
}

QWidget* ProprietarioDialogo(QWidget* richiesto)
{
    QWidget* owner = richiesto ? richiesto->window() : nullptr;
    if (owner && owner->isVisible())
        return owner;
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    if (active && active->isVisible())
        return active;
    return owner;
}

TForm* formOf(QWidget* w)
{
    while (w) {
        if (auto* f = qobject_cast<TForm*>(w))
            return f;
        w = w->parentWidget();
    }
    return nullptr;
}

namespace {
std::function<void()>& menuAvvio()
{
    static std::function<void()> mostra;
    return mostra;
}
}

void ImpostaMenuAvvio(std::function<void()> mostra)
{
    menuAvvio() = std::move(mostra);
}

void MostraMenuAvvio()
{
    if (menuAvvio())
        menuAvvio()();
}
