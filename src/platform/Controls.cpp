#include "platform/Controls.h"

#include "platform/Form.h"

#include "common/Text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QWheelEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <numeric>

int virtualKeyOf(const QKeyEvent* e)
{
    const int k = e->key();
    switch (k) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: break;
    }
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return 0x30 + (k - Qt::Key_0);
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 0x41 + (k - Qt::Key_A);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 0x70 + (k - Qt::Key_F1);
    return 0;
}

QChar typedCharOf(const QKeyEvent* e)
{
    const QString t = e->text();
    if (t.size() != 1)
        return QChar(0);
    const QChar c = t.at(0);
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
        return QChar(0);
    if (e->modifiers() & Qt::ControlModifier)
        return QChar(0);
    return c;
}

QFont designFont(const QString& family, int pointSize, bool bold, bool underline)
{
    const QString f = family.toLower();
    QFont font(f.startsWith(QLatin1String("courier")) ? QStringLiteral("Liberation Mono")
                                                      : QStringLiteral("Liberation Sans"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

bool handleTabFirst(QWidget* w, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() != Qt::Key_Tab && ke->key() != Qt::Key_Backtab)
        return false;
    if (ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const bool back = ke->key() == Qt::Key_Backtab || (ke->modifiers() & Qt::ShiftModifier);
    QWidget* target = w;
    // Inner edits of combo boxes move the focus as their box does.
    if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w)
        target = combo;
    QWidget* next = back ? target->previousInFocusChain() : target->nextInFocusChain();
    // Skip to the next widget that can really take the focus by Tab.
    for (int guard = 0; next && next != target && guard < 1000; ++guard) {
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)
            && next->window() == target->window() && !next->focusProxy())
            break;
        next = back ? next->previousInFocusChain() : next->nextInFocusChain();
    }
    if (next && next != target)
        next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    e->accept();
    return true;
}

bool dispatchKeyDown(const KeyHandler& handler, QKeyEvent* e, QChar* replacement)
{
    if (!handler)
        return false;
    int key = virtualKeyOf(e);
    const QChar original = typedCharOf(e);
    QChar ch = original;
    handler(key, ch);
    if (key == 0 && ch.unicode() == 0)
        return true;
    if (replacement && ch != original && ch.unicode() != 0) {
        *replacement = ch;
        return true;
    }
    return false;
}

namespace {

bool isWindowSwitch(QFocusEvent* e)
{
    // Focus lost to another window (a message box, a modal dialog) is not an exit.
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

template <typename Field>
void leaveField(Field* f)
{
    if (!f->entered)
        return;
    f->entered = false;
    if constexpr (requires { f->focusFrame; }) {
        if (f->focusFrame)
            f->focusFrame->hide();
    }
    if (f->onExit)
        f->onExit();
}

// One field of a window is entered at a time. A field the program moved the focus away
// from while its window was not active (a message box up) had no focus-out: it is left
// now, before the field that has the focus is entered.
void leaveOthers(QWidget* f)
{
    for (QWidget* o : f->window()->findChildren<QWidget*>())
        if (o != f)
            lasciaCampo(o);
}

// Focus moving between windows (a message box, a modal dialog and back) neither
// enters nor leaves a field; the first focus a shown window gives does enter it.
template <typename Field>
void fieldFocusIn(Field* f, QFocusEvent* e)
{
    if (f->entered)
        return;
    QWidget* focus = QApplication::focusWidget();
    leaveOthers(f);
    // An exit rule that took the focus elsewhere: this field is not entered.
    if (QApplication::focusWidget() != focus)
        return;
    f->entered = true;
    if constexpr (requires { f->focusFrame; }) {
        if (f->onCanFocus)
            f->onCanFocus();
        if (f->focusFrame)
            f->focusFrame->show();
    }
    if (f->onEnter)
        f->onEnter();
}

template <typename Field>
void fieldFocusOut(Field* f, QFocusEvent* e)
{
    if (isWindowSwitch(e) && f->window()->isVisible())
        return;
    f->entered = false;
    if constexpr (requires { f->focusFrame; }) {
        if (f->focusFrame)
            f->focusFrame->hide();
    }
    if (f->onExit)
        f->onExit();
}

// Check boxes: the handler may swallow a key, and Enter never toggles them.
bool pressableKeyTaken(const KeyHandler& handler, QKeyEvent* e)
{
    if (dispatchKeyDown(handler, e, nullptr) || virtualKeyOf(e) == vk::Return) {
        e->accept();
        return true;
    }
    return false;
}

void showHintOf(QWidget* w, const QString& hint)
{
    if (TForm* f = formOf(w))
        f->showHint(hint);
}

// Focus that comes from the keyboard or from the program selects the whole text, so
// typing replaces it; a click places the caret where the user clicked.
bool selectsAllOn(const QFocusEvent* e) { return e->reason() != Qt::MouseFocusReason; }

// Text committed by an input method (dead keys, compose) passes the field's key handler
// one character at a time, as typed keys do, and stops at the room left.
QString filteredCommit(const KeyHandler& handler, const QString& commit, int room)
{
    QString out;
    for (QChar c : commit) {
        if (room >= 0 && out.size() >= room)
            break;
        if (handler) {
            const QChar up = c.toUpper();
            int key = (c.isDigit() && c.unicode() < 0x80) ? c.unicode()
                      : (up.unicode() >= 'A' && up.unicode() <= 'Z') ? up.unicode()
                                                                     : 0;
            QChar ch = c;
            handler(key, ch);
            if (ch.unicode() == 0)
                continue;
            c = ch;
        }
        out += c;
    }
    return out;
}

// Hands an input-method event on with its committed text filtered; `kept` is the length
// the field keeps (its text without the selection the commit replaces).
void passFilteredCommit(QInputMethodEvent* e, const KeyHandler& handler, int maxLength, int kept,
                        const std::function<void(QInputMethodEvent*)>& pass)
{
    if (e->commitString().isEmpty()) {
        pass(e);
        return;
    }
    const int room = maxLength > 0 ? std::max(0, maxLength - kept) : -1;
    const QString filtered = filteredCommit(handler, e->commitString(), room);
    if (filtered == e->commitString()) {
        pass(e);
        return;
    }
    QInputMethodEvent copy(e->preeditString(), e->attributes());
    copy.setCommitString(filtered, e->replacementStart(), e->replacementLength());
    pass(&copy);
}

// What a paste or a drop puts into a field that keeps `kept` characters: the characters
// its key filter lets through, up to its MaxLength.
QString testoAmmesso(const FieldEvents& f, const QString& testo, int kept)
{
    const int room = f.MaxLength > 0 ? std::max(0, f.MaxLength - kept) : -1;
    return filteredCommit(f.onKeyDown, testo, room);
}

void runKeyUp(const KeyHandler& h, QKeyEvent* e)
{
    if (!h)
        return;
    int key = virtualKeyOf(e);
    QChar ch = typedCharOf(e);
    h(key, ch);
}

} // namespace

// ---- TEdit ----

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (onChange)
            onChange();
    });
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (onTyping)
            onTyping();
    });
}

bool TEdit::event(QEvent* e)
{
    if (handleTabFirst(this, e))
        return true;
    return QLineEdit::event(e);
}

void TEdit::keyPressEvent(QKeyEvent* e)
{
    // The paste keys paste what the key filter lets through; the filter sees the
    // pasted characters, not the keys.
    if (e->matches(QKeySequence::Paste)) {
        incolla(QApplication::clipboard()->text());
        e->accept();
        return;
    }
    QChar replacement;
    if (dispatchKeyDown(onKeyDown, e, &replacement)) {
        if (replacement.unicode() != 0) {
            if (MaxLength <= 0 || text().size() - selectedText().size() < MaxLength) {
                insert(QString(replacement));
                if (onTyping)
                    onTyping();
            }
        }
        e->accept();
        return;
    }
    const int key = virtualKeyOf(e);
    if (key == vk::Return) { // Enter does nothing by itself
        e->accept();
        return;
    }
    const QChar ch = typedCharOf(e);
    if (ch.unicode() != 0 && MaxLength > 0
        && text().size() - selectedText().size() >= MaxLength) {
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TEdit::incolla(const QString& testo)
{
    if (isReadOnly())
        return;
    const QString filtrato = testoAmmesso(*this, testo, int(text().size() - selectedText().size()));
    if (filtrato.isEmpty())
        return;
    insert(filtrato); // as typed: onTyping follows
}

// A drop inserts at the drop point and replaces no selection: the whole text stays.
void TEdit::dragMoveEvent(QDragMoveEvent* e)
{
    // Refused while dragging when nothing of it would go in.
    if (!isReadOnly() && e->mimeData()->hasText()
        && testoAmmesso(*this, e->mimeData()->text(), int(text().size())).isEmpty()) {
        e->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(e);
}

void TEdit::dragEnterEvent(QDragEnterEvent* e) { dragMoveEvent(e); }

void TEdit::dropEvent(QDropEvent* e)
{
    if (isReadOnly() || !e->mimeData()->hasText()) {
        QLineEdit::dropEvent(e);
        return;
    }
    const QString testo = e->mimeData()->text();
    const QString filtrato = testoAmmesso(*this, testo, int(text().size()));
    if (filtrato.isEmpty()) {
        e->ignore();
        return;
    }
    if (filtrato == testo) {
        QLineEdit::dropEvent(e);
        return;
    }
    // Qt's own drop places the text and the caret; it is handed what may go in.
    QMimeData dati;
    dati.setText(filtrato);
    QDropEvent ridotto(e->position(), e->possibleActions(), &dati, e->buttons(), e->modifiers(),
                       e->type());
    ridotto.setDropAction(e->dropAction());
    QLineEdit::dropEvent(&ridotto);
    e->setDropAction(ridotto.dropAction());
    e->setAccepted(ridotto.isAccepted());
}

QAction* azioneIncolla(QMenu* menu)
{
    // Named from Qt 6.5 on; before, known by its (translated) text.
    if (auto* a = menu->findChild<QAction*>(QStringLiteral("edit-paste")))
        return a;
    const QString testo = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* a : menu->actions())
        if (a->text().startsWith(testo))
            return a;
    return nullptr;
}

void TEdit::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* a = azioneIncolla(menu)) {
        a->disconnect(SIGNAL(triggered()));
        a->disconnect(SIGNAL(triggered(bool)));
        connect(a, &QAction::triggered, this, [this] { incolla(QApplication::clipboard()->text()); });
    }
    menu->popup(e->globalPos());
}

void TEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QClipboard* cb = QApplication::clipboard();
    if (e->button() == Qt::MiddleButton && cb->supportsSelection() && !isReadOnly()) {
        deselect();
        setCursorPosition(cursorPositionAt(e->position().toPoint()));
        incolla(cb->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TEdit::keyReleaseEvent(QKeyEvent* e)
{
    runKeyUp(onKeyUp, e);
    QLineEdit::keyReleaseEvent(e);
}

void TEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // Entered from the keyboard or by the program (an Enter chain, a check sending the
    // user back, a window's first field): the whole text is selected, after the enter
    // step, so typing replaces it. A click places the caret; coming back from another
    // window is no entering and keeps the selection as it was.
    const bool selezione = selectsAllOn(e) && !entered && !isReadOnly();
    fieldFocusIn(this, e);
    if (selezione && hasFocus())
        selectAll();
}

void TEdit::inputMethodEvent(QInputMethodEvent* e)
{
    passFilteredCommit(e, onKeyDown, MaxLength, int(text().size() - selectedText().size()),
                       [this](QInputMethodEvent* ev) { QLineEdit::inputMethodEvent(ev); });
}

void TEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    fieldFocusOut(this, e);
}

// ---- TMemo ----

TMemo::TMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (onChange)
            onChange();
    });
}

bool TMemo::event(QEvent* e)
{
    if (handleTabFirst(this, e))
        return true;
    return QPlainTextEdit::event(e);
}

void TMemo::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste)) {
        paste(); // through insertFromMimeData
        e->accept();
        return;
    }
    QChar replacement;
    if (dispatchKeyDown(onKeyDown, e, &replacement)) {
        if (replacement.unicode() != 0)
            insertPlainText(QString(replacement));
        e->accept();
        return;
    }
    const QChar ch = typedCharOf(e);
    const bool typesSomething = ch.unicode() != 0 || virtualKeyOf(e) == vk::Return;
    if (typesSomething && MaxLength > 0
        && toPlainText().size() - textCursor().selectedText().size() >= MaxLength) {
        e->accept();
        return;
    }
    const QString before = toPlainText();
    m_inKey = true;
    QPlainTextEdit::keyPressEvent(e);
    m_inKey = false;
    if (onTyping && toPlainText() != before)
        onTyping();
}

void TMemo::insertFromMimeData(const QMimeData* source)
{
    if (isReadOnly() || !source->hasText())
        return;
    const QString before = toPlainText();
    const QString filtrato =
        testoAmmesso(*this, source->text(), int(before.size() - textCursor().selectedText().size()));
    if (filtrato.isEmpty())
        return;
    insertPlainText(filtrato);
    // A paste by keys is told by the key press, the others here.
    if (!m_inKey && onTyping && toPlainText() != before)
        onTyping();
}

void TMemo::dropEvent(QDropEvent* e)
{
    // Qt takes a text moved within the memo out before it pastes it at the drop point:
    // a drop that would put nothing in is refused first, so nothing moves or goes.
    if (!isReadOnly() && e->mimeData()->hasText()) {
        const bool sposta = (e->source() == this || e->source() == viewport())
                            && e->dropAction() == Qt::MoveAction;
        const int kept =
            int(toPlainText().size() - (sposta ? textCursor().selectedText().size() : 0));
        if (testoAmmesso(*this, e->mimeData()->text(), kept).isEmpty()) {
            e->ignore();
            return;
        }
    }
    QPlainTextEdit::dropEvent(e);
}

void TMemo::keyReleaseEvent(QKeyEvent* e)
{
    runKeyUp(onKeyUp, e);
    QPlainTextEdit::keyReleaseEvent(e);
}

void TMemo::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    const bool selezione = selectsAllOn(e) && !entered && !isReadOnly();
    fieldFocusIn(this, e);
    if (selezione && hasFocus())
        selectAll();
}

void TMemo::inputMethodEvent(QInputMethodEvent* e)
{
    if (e->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(e);
        return;
    }
    const QString before = toPlainText();
    passFilteredCommit(e, onKeyDown, MaxLength,
                       int(before.size() - textCursor().selectedText().size()),
                       [this](QInputMethodEvent* ev) { QPlainTextEdit::inputMethodEvent(ev); });
    if (onTyping && toPlainText() != before)
        onTyping();
}

void TMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    fieldFocusOut(this, e);
}

// ---- TComboEdit ----

TComboEdit::TComboEdit(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    m_edit = new TEdit(this);
    setLineEdit(m_edit);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setDuplicatesEnabled(true);
    // setLineEdit already makes the box the edit's focus proxy: the box holds the focus
    // and hands focus and key events on to the edit, so the edit's handlers and frame
    // work. The reverse proxy would be a cycle, which Qt refuses with a warning.
}

void TComboEdit::keyPressEvent(QKeyEvent* e)
{
    // The box keeps the list keys for itself instead of handing them to the edit: the
    // field's key handler gets its say on them first, and a key it swallows is gone.
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        if (dispatchKeyDown(m_edit->onKeyDown, e, nullptr)) {
            e->accept();
            return;
        }
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(e);
}

void TComboEdit::wheelEvent(QWheelEvent* e)
{
    // A wheel turned over a field the user is not in must not change its text.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

void TComboEdit::setItemIndex(int index)
{
    if (index < 0) {
        const QString keep = m_edit->text();
        const bool blocked = m_edit->blockSignals(true);
        setCurrentIndex(-1);
        m_edit->setText(keep);
        m_edit->blockSignals(blocked);
        return;
    }
    setCurrentIndex(index);
}

void TComboEdit::setItems(const QStringList& items)
{
    const QString keep = m_edit->text();
    const bool blocked = m_edit->blockSignals(true);
    clear();
    addItems(items);
    setCurrentIndex(-1);
    m_edit->setText(keep);
    m_edit->blockSignals(blocked);
}

// ---- TLabel, TLink ----

TLabel::TLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
}

TLabel::TLabel(const QString& text, QWidget* parent)
    : TLabel(parent)
{
    setText(text);
}

TLink::TLink(const QString& text, QWidget* parent)
    : TLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setPressed(false);
}

void TLink::setPressed(bool pressed)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, pressed ? QColor(0xFF, 0xA5, 0x00) : QColor(0x00, 0x00, 0x8B));
    setPalette(pal);
}

void TLink::mousePressEvent(QMouseEvent* e)
{
    setPressed(true);
    QLabel::mousePressEvent(e);
}

void TLink::mouseReleaseEvent(QMouseEvent* e)
{
    setPressed(false);
    const bool inside = rect().contains(e->position().toPoint());
    QLabel::mouseReleaseEvent(e);
    if (inside && e->button() == Qt::LeftButton && onClick)
        onClick();
}

// ---- TButton ----

TButton::TButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setAutoDefault(false);
    setDefault(false);
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

bool TButton::event(QEvent* e)
{
    if (handleTabFirst(this, e))
        return true;
    return QPushButton::event(e);
}

void TButton::keyPressEvent(QKeyEvent* e)
{
    if (dispatchKeyDown(onKeyDown, e, nullptr)) {
        e->accept();
        return;
    }
    // A focused button answers Enter as it answers Space: no button is ever a default
    // one, so Enter presses only the button the user has moved to.
    if (virtualKeyOf(e) == vk::Return && !e->isAutoRepeat()) {
        e->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void TButton::mouseMoveEvent(QMouseEvent* e)
{
    showHintOf(this, hint);
    QPushButton::mouseMoveEvent(e);
    e->accept(); // the hint stays: the background under the control must not clear it
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    setMouseTracking(true);
    connect(this, &QCheckBox::clicked, this, [this] {
        if (onClick)
            onClick();
    });
}

bool TCheckBox::event(QEvent* e)
{
    if (handleTabFirst(this, e))
        return true;
    return QCheckBox::event(e);
}

void TCheckBox::keyPressEvent(QKeyEvent* e)
{
    if (!pressableKeyTaken(onKeyDown, e))
        QCheckBox::keyPressEvent(e);
}

void TCheckBox::mouseMoveEvent(QMouseEvent* e)
{
    showHintOf(this, hint);
    QCheckBox::mouseMoveEvent(e);
    e->accept(); // the hint stays: the background under the control must not clear it
}

void TCheckBox::focusInEvent(QFocusEvent* e)
{
    QCheckBox::focusInEvent(e);
    fieldFocusIn(this, e);
}

void TCheckBox::focusOutEvent(QFocusEvent* e)
{
    QCheckBox::focusOutEvent(e);
    fieldFocusOut(this, e);
}

void lasciaCampo(QWidget* campo)
{
    if (auto* c = qobject_cast<TComboEdit*>(campo))
        campo = c->edit();
    if (auto* f = qobject_cast<TEdit*>(campo))
        leaveField(f);
    else if (auto* f = qobject_cast<TMemo*>(campo))
        leaveField(f);
    else if (auto* f = qobject_cast<TCheckBox*>(campo))
        leaveField(f);
}

// ---- TFocusHolder ----

TFocusHolder::TFocusHolder(QWidget* parent)
    : TButton(QString(), parent)
{
    // No size: shown (so it can hold the focus) but never seen nor clicked, and out of
    // the Tab chain.
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TFocusHolder::prendiFuoco()
{
    QWidget* prima = window()->focusWidget();
    setFocus(Qt::OtherFocusReason);
    // With the window inactive Qt sends no focus-out: the field is left here.
    if (prima && prima != this)
        lasciaCampo(prima);
}

void TFocusHolder::restituisciFuoco(QWidget* campo)
{
    if (!campo || campo == this || campo->window() != window() || window()->focusWidget() != this)
        return;
    if (!campo->isVisible() || !campo->isEnabled())
        return;
    // With the window not active yet (its dialog just gone), this only marks the control
    // the window gives the focus to when it is active again.
    campo->setFocus(Qt::OtherFocusReason);
}

// ---- TImage ----

TImage::TImage(QWidget* parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
}

void TImage::setPicture(const QString& path)
{
    m_path = path;
    m_pixmap = QPixmap();
    redraw();
}

void TImage::setPixmapScaled(const QPixmap& pm)
{
    m_path.clear();
    m_pixmap = pm;
    redraw();
}

void TImage::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    redraw();
}

void TImage::showEvent(QShowEvent* e)
{
    drawIfStale();
    QLabel::showEvent(e);
}

void TImage::paintEvent(QPaintEvent* e)
{
    drawIfStale(); // a hidden window grabbed as an image
    QLabel::paintEvent(e);
}

void TImage::redraw()
{
    m_stale = true;
    if (isVisible())
        drawIfStale();
}

void TImage::drawIfStale()
{
    if (!m_stale || size().isEmpty())
        return;
    m_stale = false;
    const qreal dpr = devicePixelRatioF();
    const bool svg = m_path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    if (!m_path.isEmpty() && svg) {
        QSvgRenderer renderer(m_path);
        QSize target = renderer.defaultSize().scaled(size(), Qt::KeepAspectRatio);
        QPixmap pm(target * dpr);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        renderer.render(&p);
        p.end();
        pm.setDevicePixelRatio(dpr);
        setPixmap(pm);
        return;
    }
    if (!m_path.isEmpty() && m_pixmap.isNull())
        m_pixmap.load(m_path);
    if (!m_pixmap.isNull()) {
        QPixmap pm = m_pixmap.scaled(size() * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pm.setDevicePixelRatio(dpr);
        setPixmap(pm);
    }
}

void TImage::mousePressEvent(QMouseEvent* e)
{
    if (onMouseDown)
        onMouseDown();
    QLabel::mousePressEvent(e);
}

void TImage::mouseReleaseEvent(QMouseEvent* e)
{
    if (onMouseUp)
        onMouseUp();
    const bool inside = rect().contains(e->position().toPoint());
    QLabel::mouseReleaseEvent(e);
    if (inside && e->button() == Qt::LeftButton && onClick)
        onClick();
}

void TImage::mouseMoveEvent(QMouseEvent* e)
{
    showHintOf(this, hint);
    QLabel::mouseMoveEvent(e);
    e->accept(); // the hint stays: the background under the control must not clear it
}

// ---- TRectangle ----

TRectangle::TRectangle(QWidget* parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void TRectangle::frame(QWidget* field)
{
    setParent(field->parentWidget());
    // The frame stops short of a caption just above its field.
    const QRect g = field->geometry();
    int top = 4;
    for (QObject* o : field->parentWidget()->children()) {
        auto* l = qobject_cast<QLabel*>(o);
        if (!l || l->isHidden() || l->geometry().bottom() >= g.top()
            || l->geometry().right() < g.left() - 4 || l->geometry().left() > g.right() + 4)
            continue;
        top = std::min(top, std::max(0, g.top() - l->geometry().bottom() - 2));
    }
    setGeometry(g.adjusted(-4, -top, 4, 4));
    stackUnder(field);
    if (auto* edit = qobject_cast<TEdit*>(field))
        edit->focusFrame = this;
    else if (auto* memo = qobject_cast<TMemo*>(field))
        memo->focusFrame = this;
    else if (auto* combo = qobject_cast<TComboEdit*>(field))
        combo->edit()->focusFrame = this;
    hide();
}

void TRectangle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient border(0, 0, 0, height());
    border.setColorAt(0, QColor(0xFF, 0xD7, 0x00));
    border.setColorAt(1, Qt::white);
    p.setPen(QPen(QBrush(border), 2));
    p.setBrush(QColor(0xFF, 0xF3, 0x6B));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}

// ---- TPanel, TGroupBox ----

TPanel::TPanel(QWidget* parent)
    : QFrame(parent)
{
    setMouseTracking(true);
}

void TPanel::setColor(const QColor& c)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, c);
    setPalette(pal);
}

void TPanel::mouseMoveEvent(QMouseEvent* e)
{
    if (TForm* f = formOf(this))
        f->showHint(QString());
    QFrame::mouseMoveEvent(e);
}

TGroupBox::TGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
{
    setMouseTracking(true);
}

void TGroupBox::mouseMoveEvent(QMouseEvent* e)
{
    if (TForm* f = formOf(this))
        f->showHint(QString());
    QGroupBox::mouseMoveEvent(e);
}

// ---- TListBox ----

bool sortedLess(const QString& a, const QString& b)
{
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        ushort x = a.at(i).unicode();
        ushort y = b.at(i).unicode();
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

namespace {

// Long lists keep uniform item sizes (one size for all lines, laid out in linear time),
// but Qt takes that size from the last line and cuts a wider one with "…". The size
// asked for is made as wide as the widest line: every line shows whole, and the list
// scrolls sideways to its end.
class RigheIntere : public QStyledItemDelegate {
public:
    explicit RigheIntere(TListBox* lista)
        : QStyledItemDelegate(lista)
        , m_lista(lista)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text = m_lista->rigaPiuLarga(o.font);
        const QStyle* stile = o.widget ? o.widget->style() : QApplication::style();
        s.setWidth(std::max(s.width(),
                            stile->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), o.widget).width()));
        return s;
    }

private:
    TListBox* m_lista;
};

} // namespace

TListBox::TListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new RigheIntere(this));
    connect(model(), &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int da, int a) {
        if (m_misurata)
            misuraRighe(da, a);
    });
    const auto daMisurare = [this] { m_misurata = false; };
    connect(model(), &QAbstractItemModel::rowsRemoved, this, daMisurare);
    connect(model(), &QAbstractItemModel::modelReset, this, daMisurare);
    connect(model(), &QAbstractItemModel::dataChanged, this, daMisurare);
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (onClick)
            onClick();
    });
}

// The model, a child, outlives this part of the list and announces its reset as it goes:
// its handlers above write into the list and must not run then.
TListBox::~TListBox() { disconnect(model(), nullptr, this, nullptr); }

int TListBox::addLine(const QString& text, qint64 tag)
{
    int pos = QListWidget::count();
    if (m_sorted) {
        // Binary search for the first line greater than text: equal lines keep arrival order.
        int lo = 0, hi = pos;
        while (lo < hi) {
            const int mid = (lo + hi) / 2;
            if (sortedLess(text, item(mid)->text()))
                hi = mid;
            else
                lo = mid + 1;
        }
        pos = lo;
    }
    auto* it = new QListWidgetItem(text);
    it->setData(Qt::UserRole, tag);
    insertItem(pos, it);
    return pos;
}

void TListBox::addLines(std::vector<std::pair<QString, qint64>> lines)
{
    if (m_sorted && QListWidget::count() > 0) {
        for (const auto& [text, tag] : lines)
            addLine(text, tag);
        return;
    }
    // Inserting each line in place costs a move of the lines after it: sorted once,
    // equal lines keeping their order, then appended, the list comes out the same.
    // Each line is folded once into a key whose plain order is sortedLess's, and a
    // list already in order (an archive kept in code order) is not sorted at all.
    std::vector<size_t> ordine(lines.size());
    std::iota(ordine.begin(), ordine.end(), size_t(0));
    if (m_sorted) {
        std::vector<QString> chiavi;
        chiavi.reserve(lines.size());
        for (const auto& riga : lines) {
            QString k = riga.first;
            for (QChar& c : k)
                if (c.unicode() >= 'a' && c.unicode() <= 'z')
                    c = QChar(ushort(c.unicode() - 32));
            chiavi.push_back(std::move(k));
        }
        const auto prima = [&chiavi](size_t a, size_t b) { return chiavi[a] < chiavi[b]; };
        if (!std::is_sorted(ordine.begin(), ordine.end(), prima))
            std::stable_sort(ordine.begin(), ordine.end(), prima);
    }
    for (size_t i : ordine) {
        auto* it = new QListWidgetItem(std::move(lines[i].first));
        it->setData(Qt::UserRole, lines[i].second);
        addItem(it);
    }
}

void TListBox::adattaCarattere(int larghezza, int minimo, int massimo)
{
    int caratteri = 1;
    for (int i = 0; i < QListWidget::count(); ++i) {
        const QString t = item(i)->text();
        int n = int(t.size());
        while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
            --n;
        caratteri = std::max(caratteri, n);
    }
    const int spazio = larghezza - 2 * frameWidth() - verticalScrollBar()->sizeHint().width() - 8;
    QFont f = font();
    int px = massimo;
    for (; px > minimo; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(QString(caratteri, QLatin1Char('0'))) <= spazio)
            break;
    }
    f.setPixelSize(px);
    if (f != font())
        setFont(f);
}

QString TListBox::rigaPiuLarga(const QFont& f) const
{
    if (!m_misurata || f != m_fontMisurato) {
        m_misurata = true;
        m_fontMisurato = f;
        m_passoFisso = QFontInfo(f).fixedPitch();
        m_piuLarga.clear();
        m_larghezza = -1;
        misuraRighe(0, QListWidget::count() - 1);
    }
    return m_piuLarga;
}

void TListBox::misuraRighe(int da, int a) const
{
    // In a fixed-pitch font (the lists' own) the longest line is the widest: counting is
    // enough, where measuring every line of a long list would cost more than filling it.
    const QFontMetricsF fm(m_fontMisurato);
    for (int i = da; i <= a; ++i) {
        const QString t = item(i)->text();
        // Blanks at the end take room too.
        const qreal w = m_passoFisso ? qreal(t.size()) : fm.horizontalAdvance(t);
        if (w > m_larghezza) {
            m_larghezza = w;
            m_piuLarga = t;
        }
    }
}

QString TListBox::line(int index) const
{
    auto* it = item(index);
    return it ? it->text() : QString();
}

qint64 TListBox::tagOf(int index) const
{
    auto* it = item(index);
    return it ? it->data(Qt::UserRole).toLongLong() : -1;
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    QListWidget::mouseDoubleClickEvent(e);
    if (onDblClick && itemAt(e->position().toPoint()))
        onDblClick();
}

void TListBox::keyPressEvent(QKeyEvent* e)
{
    if (dispatchKeyDown(onKeyDown, e, nullptr)) {
        e->accept();
        return;
    }
    // Enter on the selected line does what a double click on it does.
    if (virtualKeyOf(e) == vk::Return) {
        e->accept();
        if (onDblClick && currentItem() && currentItem()->isSelected())
            onDblClick();
        return;
    }
    QListWidget::keyPressEvent(e);
}

bool TListBox::event(QEvent* e)
{
    if (handleTabFirst(this, e))
        return true;
    return QListWidget::event(e);
}

// ---- TStringGrid ----

TStringGrid::TStringGrid(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setVisible(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void TStringGrid::setCell(int col, int row, const QString& text)
{
    if (row >= rowCount())
        setRowCount(row + 1);
    if (col >= columnCount())
        setColumnCount(col + 1);
    auto* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem(text);
        setItem(row, col, it);
    } else {
        it->setText(text);
    }
}

void TStringGrid::mouseMoveEvent(QMouseEvent* e)
{
    if (TForm* f = formOf(this))
        f->showHint(QString());
    QTableWidget::mouseMoveEvent(e);
}

QString TStringGrid::cell(int col, int row) const
{
    auto* it = item(row, col);
    return it ? it->text() : QString();
}

void ordineTab(const std::vector<QWidget*>& ordine)
{
    auto fermata = [](QWidget* w) -> QWidget* {
        if (auto* combo = qobject_cast<QComboBox*>(w->parentWidget()); combo && combo->lineEdit() == w)
            return combo;
        return w;
    };
    QWidget* prima = nullptr;
    for (QWidget* w : ordine) {
        if (prima)
            QWidget::setTabOrder(prima, fermata(w));
        prima = fermata(w);
    }
}

void MaiuscoloRifilato(QLineEdit* e)
{
    const QString prima = e->text();
    const QString t = MaiuscoloAZ(Trim(prima));
    if (t == prima)
        return;
    int iniziali = 0;
    while (iniziali < prima.size() && prima.at(iniziali).unicode() <= 0x20)
        ++iniziali;
    const int pos = e->cursorPosition() - std::min(e->cursorPosition(), iniziali);
    e->setText(t);
    e->setCursorPosition(std::min(pos, int(t.size())));
}
