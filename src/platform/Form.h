#pragma once
// A window of the program. Module forms are long-lived and only shown and hidden;
// satellites are created with an owner, shown modally through ShowModal() and freed.

#include <QColor>
#include <QList>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <QWidget>

class TLabel;

class TForm : public QWidget {
    Q_OBJECT
public:
    // owner == nullptr: a top-level window of its own (global instances).
    explicit TForm(QWidget* owner = nullptr);

    void setCaption(const QString& caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }

    // Modal show through the environment; returns once the form has closed.
    void ShowModal();
    void Show();
    void Hide() { hide(); }
    // Closes the window by program; runs FormClose.
    void Close();

    // A window without border icons is closed only by its own buttons: its title bar
    // offers no close, minimise or maximise button, and the window system's close
    // request and Esc are refused.
    // Dialogs (forms with an owner, and every form shown modally) never offer minimise,
    // offer maximise only when opened maximised, stay above the window that opened them
    // and cannot be minimised on their own; their close button follows borderIcons.
    // A window opened maximised fills the work area under every window manager; restored,
    // it takes a size that leaves room on the work area for its frame (as far as its
    // minimum size allows).
    void setBorderIcons(bool on);
    // The window's own way out (its closing button or exit picture): what a close button
    // that the window manager puts on a window without border icons anyway does. A window
    // whose panels each have their own way out names them all; the one shown is clicked.
    void setUscita(QWidget* via) { setUscita({via}); }
    void setUscita(std::initializer_list<QWidget*> vie);
    bool isDialog() const { return m_dialog; }
    bool borderIcons() const { return m_borderIcons; }

    // Client size fixed (no resizing by the user).
    void setFixedClientSize(int w, int h);
    void centreOnScreen();
    void centreOnOwner();

    // Background: a vertical gradient from top to bottom (invalid bottom: plain colour).
    void setGradient(const QColor& top, const QColor& bottom);

    // Keeps `pannello` centred in the window however it is resized; `riservaSotto`
    // pixels at the bottom are left to a status line across the window.
    void centraPannello(QWidget* pannello, int riservaSotto = 0);

    // Status line that hints are written into; cleared when the mouse crosses the background.
    void setStatusLine(TLabel* label) { m_statusLine = label; }
    TLabel* statusLine() const { return m_statusLine; }
    void showHint(const QString& text);

    bool isModalRunning() const { return m_modalRunning; }

    // Windows of the window table are made at start-up with their window only (caption,
    // size, borders): a module window makes its parts the first time it is used (see
    // Globale), and a satellite's global instance, never used, never does.
    void assicuraParti();

signals:
    void closed();

protected:
    // Handlers a window overrides; named as in the window's design.
    virtual void FormShow() {}
    virtual void FormClose() {}
    // Called from FormClose: the window stays open (a failure it has reported).
    void annullaChiusura() { m_chiusuraAnnullata = true; }

    // True in the constructor of a window table's window: it makes its window and stops;
    // a module window makes the rest in costruisciParti when first used.
    bool partiDifferite() const
    {
        m_differitaChiesta = true;
        return m_partiDifferite;
    }
    virtual void costruisciParti() {}

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    template <typename T>
    friend T* CreaConPartiDifferite();
    static inline bool s_prossimaDifferita = false;
    bool m_partiDifferite = false;
    mutable bool m_differitaChiesta = false;

    void updateWindowFlags();
    void updateWindowType();
    void preparaDistesa();

    bool m_dialog = false;
    bool m_borderIcons = true;
    bool m_distesa = false; // shown maximised or full screen once
    bool m_closingByProgram = false;
    bool m_chiusuraAnnullata = false;
    QList<QPointer<QWidget>> m_uscita;
    bool m_modalRunning = false;
    QColor m_gradTop;
    QColor m_gradBottom;
    TLabel* m_statusLine = nullptr;
    QWidget* m_pannello = nullptr;
    int m_riservaSotto = 0;
};

// Makes a window of the window table: the window now, its parts when first used.
template <typename T>
T* CreaConPartiDifferite()
{
    TForm::s_prossimaDifferita = true;
    T* w = new T();
    TForm::s_prossimaDifferita = false;
    // A window that never asked has made all its parts already.
    if (!w->m_differitaChiesta)
        w->m_partiDifferite = false;
    return w;
}

// The global instance of a module window, used as a pointer to it: any use through it
// makes the window's parts first, so the windows that read and write its controls find
// them made.
template <typename T>
class Globale {
public:
    Globale& operator=(T* w)
    {
        m_w = w;
        return *this;
    }
    T* get() const
    {
        if (m_w)
            m_w->assicuraParti();
        return m_w;
    }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
    // The instance as made, parts or not (the window table frees it).
    T* istanza() const { return m_w; }

private:
    T* m_w = nullptr;
};

// Opens a satellite the one way the program does: a fresh instance owned by the caller,
// given the caller tag when there is one, shown modally and freed when it closes.
template <typename T>
void ApriSatellite(QWidget* owner, const QString& tag = QString())
{
    T* d = new T(owner);
    if constexpr (requires { d->lblMemory; }) {
        if (!tag.isEmpty())
            d->lblMemory->setText(tag);
    }
    d->ShowModal();
    delete d;
}

// The window a dialog opened for `richiesto` belongs to (transient for, centred on, kept
// above): the window `richiesto` lies on when it is shown, otherwise the active modal
// or active window, otherwise that hidden window (nullptr when there is none).
QWidget* ProprietarioDialogo(QWidget* richiesto);

// The form a widget lies on (nullptr when none).
TForm* formOf(QWidget* w);

// Modules return to the start menu, which lies above them: the program sets how it is
// shown, and a module only asks for it.
void ImpostaMenuAvvio(std::function<void()> mostra);
void MostraMenuAvvio();
