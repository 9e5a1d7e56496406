#pragma once
// The controls the windows are built from. They give the behaviour the windows rely
// on rather than Qt's defaults:
// - key down reaches the handler with a Windows-style key code and the typed
//   character (0 for none); zeroing both swallows the key;
// - Tab and Shift+Tab move the focus before any handler sees them;
// - Enter never moves the focus by itself; no button is a default one, and a button
//   answers Enter (and Space) only when it holds the focus;
// - focus that comes from the keyboard or the program selects a field's whole text (a
//   click places the caret); text from an input method passes the key handler and
//   MaxLength as typed keys do;
// - MaxLength limits typing only (text set by the program is never cut);
// - onTyping fires after a change typed by the user, onChange after every change;
// - a focus frame bound to a field is shown on enter and hidden on exit, before the
//   field's own exit handler runs.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include <functional>
#include <utility>
#include <vector>

class QKeyEvent;
class QInputMethodEvent;

// Windows virtual-key codes the handlers compare with.
namespace vk {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Space = 32;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
} // namespace vk

// Maps a Qt key to its Windows virtual-key code (0 when it has none here).
int virtualKeyOf(const QKeyEvent* e);
// The typed character of a key event, 0 for keys that carry none.
QChar typedCharOf(const QKeyEvent* e);

using KeyHandler = std::function<void(int& key, QChar& keyChar)>;
using Handler = std::function<void()>;

// Fonts by design name: Arial, Verdana and Tahoma use Liberation Sans, Courier New
// uses Liberation Mono (metric-compatible), so layouts hold on every machine.
QFont designFont(const QString& family, int pointSize, bool bold = false,
                 bool underline = false);

class TRectangle;

// What the edit-like controls share: key, focus and hint behaviour.
struct FieldEvents {
    KeyHandler onKeyDown;
    KeyHandler onKeyUp;
    Handler onEnter;
    Handler onExit;
    Handler onChange;
    Handler onTyping;
    Handler onCanFocus; // just before the field takes the focus
    TRectangle* focusFrame = nullptr;
    int MaxLength = 0; // 0: no limit
    bool entered = false; // the focus is inside (survives window switches)
};

class TEdit : public QLineEdit, public FieldEvents {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);
    // Passwords: characters shown masked.
    void setMasked(bool on) { setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal); }
    // Pastes as typing would: through the key filter, up to MaxLength. Ctrl+V,
    // Shift+Insert, the context menu, the middle click and a drop all paste this way;
    // a paste that lets nothing through leaves the field, its selection included, as it was.
    void incolla(const QString& testo);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;
};

class TMemo : public QPlainTextEdit, public FieldEvents {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    QString text() const { return toPlainText(); }
    void setText(const QString& t) { setPlainText(t); }
    void setWordWrap(bool on) { setLineWrapMode(on ? WidgetWidth : NoWrap); }

protected:
    // Every paste (keys, context menu, middle click, drop) goes through the key filter
    // and stops at MaxLength, as typing does; one that lets nothing through changes nothing.
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* e) override;
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;

private:
    bool m_inKey = false;
};

// A free-text edit with a drop-down list of proposals. Clearing the list selection
// keeps the text; Enter inserts nothing; no auto-completion.
class TComboEdit : public QComboBox {
    Q_OBJECT
public:
    explicit TComboEdit(QWidget* parent = nullptr);
    TEdit* edit() const { return m_edit; }
    QString text() const { return m_edit->text(); }
    void setText(const QString& t) { m_edit->setText(t); }
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index);
    void setItems(const QStringList& items);
    FieldEvents& events() { return *m_edit; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    TEdit* m_edit;
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr);
    TLabel(const QString& text, QWidget* parent);
};

// A label that works as a link: underlined, dark blue, orange while pressed.
class TLink : public TLabel {
    Q_OBJECT
public:
    explicit TLink(const QString& text, QWidget* parent = nullptr);
    Handler onClick;
    void setPressed(bool pressed);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class TButton : public QPushButton {
    Q_OBJECT
public:
    explicit TButton(const QString& text = QString(), QWidget* parent = nullptr);
    Handler onClick;
    KeyHandler onKeyDown;
    QString hint;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
};

// The holder a window parks the focus on when no field should have it (after a save,
// while a document window reads the fields): it takes the focus without being seen, so
// the field that had it runs its exit rule, and when the window is active again (a
// message box closed) the focus comes back here, not to the window's first field, and
// the next key changes nothing. Enter or Space while it holds the focus press it.
class TFocusHolder : public TButton {
    Q_OBJECT
public:
    explicit TFocusHolder(QWidget* parent);
    // Takes the focus; the field that had it is left as if the user had moved on.
    void prendiFuoco();
    // The document window has closed: the control the user left (`campo`, taken from
    // the window before the focus was parked) has the focus again, when it is still
    // shown and enabled and the focus is still parked here. It is entered as any field
    // the program moves to, its whole text selected; its exit rule has run already.
    void restituisciFuoco(QWidget* campo);
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(const QString& text = QString(), QWidget* parent = nullptr);
    Handler onClick; // user clicks only
    KeyHandler onKeyDown;
    Handler onEnter;
    Handler onExit;
    QString hint;
    bool entered = false;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// A picture; clickable ones take no focus and show the hand cursor.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);
    // Loads a picture (a resource path such as ":/img/logo.svg") scaled to the control.
    void setPicture(const QString& path);
    void setPixmapScaled(const QPixmap& pm);
    Handler onClick;
    Handler onMouseDown;
    Handler onMouseUp;
    QString hint;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Pictures are drawn when first shown (or painted), not when set: most windows are
    // created hidden at start-up and many are never opened.
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void redraw();
    void drawIfStale();
    QString m_path;
    QPixmap m_pixmap;
    bool m_stale = false;
};

// Focus frame: a yellow rectangle behind a field, 4 units larger on every side.
class TRectangle : public QFrame {
    Q_OBJECT
public:
    explicit TRectangle(QWidget* parent = nullptr);
    // Places the frame around a field and binds it to the field's focus.
    void frame(QWidget* field);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// Background panels clear the status line when the mouse crosses them.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);
    void setColor(const QColor& c);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
};

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(const QString& title = QString(), QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
};

// Comparison of sorted lists: by character code with only a-z folded to A-Z.
bool sortedLess(const QString& a, const QString& b);

// A list box whose lines may carry a number (the record they were built from).
class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);
    ~TListBox() override;
    void setSorted(bool on) { m_sorted = on; }
    bool sorted() const { return m_sorted; }
    // Adds a line (in order when sorted); returns its index.
    int addLine(const QString& text, qint64 tag = -1);
    // Adds many lines (text, tag) as addLine one by one would, sorting them once.
    void addLines(std::vector<std::pair<QString, qint64>> lines);
    QString line(int index) const;
    qint64 tagOf(int index) const;
    int count() const { return QListWidget::count(); }
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int index) { setCurrentRow(index); }
    void clearLines() { clear(); }
    // Sizes the (monospaced) font so the longest line fits `larghezza` pixels, the list's
    // width as designed, never above `massimo` nor below `minimo` pixels. Called after
    // filling; a list made wider than designed shows more.
    void adattaCarattere(int larghezza, int minimo = 10, int massimo = 16);
    Handler onDblClick; // also run by Enter on the selected line
    Handler onClick;
    KeyHandler onKeyDown;
    // The line that is widest in font `f`: every line is laid out as wide as this one.
    QString rigaPiuLarga(const QFont& f) const;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    void misuraRighe(int da, int a) const;
    bool m_sorted = false;
    // The widest line, found when the list is laid out and kept up as lines are added.
    mutable bool m_misurata = false;
    mutable QFont m_fontMisurato;
    mutable bool m_passoFisso = false;
    mutable QString m_piuLarga;
    mutable qreal m_larghezza = 0;
};

// A grid of texts; row 0 may be the fixed caption row.
class TStringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);
    void setCell(int col, int row, const QString& text);
    QString cell(int col, int row) const;
    void setSize(int cols, int rows) { setColumnCount(cols); setRowCount(rows); }

protected:
    void mouseMoveEvent(QMouseEvent* e) override; // clears the status hint
};

class QAction;
class QMenu;
// The "Paste" of a field's standard context menu (nullptr when it has none).
QAction* azioneIncolla(QMenu* menu);

// Runs the exit of a field that is still entered (frame hidden, exit handler) although
// the focus has gone elsewhere; no effect on a field that is not entered.
void lasciaCampo(QWidget* campo);

// Sets the Tab order of a window's controls; a combo box's inner edit stands for its box
// (the box is what takes the focus).
void ordineTab(const std::vector<QWidget*>& ordine);

// The upper-casing rule of the fields: text turned to capitals (a-z only) and trimmed,
// written back only when it changes, with the caret kept where the user is typing.
void MaiuscoloRifilato(QLineEdit* e);

// Shared key dispatch: returns true when the key was swallowed (both zeroed) or
// replaced; `replacement` receives a character the handler substituted.
bool dispatchKeyDown(const KeyHandler& handler, QKeyEvent* e, QChar* replacement);
// Tab/Backtab move the focus before any handler: call from event().
bool handleTabFirst(QWidget* w, QEvent* e);

// Places a control: the windows are laid out in fixed units, as designed.
template <typename W>
W* at(W* w, int x, int y, int width, int height)
{
    w->setGeometry(x, y, width, height);
    return w;
}
