#pragma once
// A user at the X server: the pointer and the keys go in through the XTEST extension, so
// the window manager and the server route them as they route a real user's. It works
// through a connection of its own, as another program would.

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

class QWidget;
struct xcb_connection_t;

namespace tst {

class UtenteX11 {
public:
    UtenteX11();
    ~UtenteX11();
    UtenteX11(const UtenteX11&) = delete;
    UtenteX11& operator=(const UtenteX11&) = delete;
    // The server answers and has the XTEST extension.
    bool pronto() const { return m_pronto; }

    // A left click in the middle of a control, or at a point of the screen.
    void clic(QWidget* w);
    void clic(QPoint p);
    // A key pressed and released (an X key symbol: 'x', 0xff09 for Tab).
    void tasto(uint32_t simbolo);
    // The window's close button: the request a title bar or a task bar makes to the window
    // manager, which then asks the window to close.
    void chiudi(QWidget* w);
    // Returns once the server has handled everything sent before: what was typed has been
    // given to the window it went to.
    void sincronizza();
    // The window holding the keyboard focus.
    uint32_t fuoco();
    // The window the window manager calls active.
    uint32_t attiva();
    // The windows a program asked the window manager to make active (the request goes
    // to the screen's root, where any program may listen), since the last call. A window
    // manager may give the focus back by itself when a dialog goes away, or may not
    // (openbox, now and then): the request is what the program is answerable for.
    std::vector<uint32_t> richiesteAttivazione();

    // The screen's work area as the window manager publishes it (_NET_WORKAREA of the
    // current desktop; the whole screen when it publishes none).
    QRect areaDiLavoro();
    // Where the window lies on the screen with the frame the window manager put around
    // it, as the server has it (not as the program was told).
    QRect cornice(QWidget* w);
    // Where the window itself (inside the frame) lies on the screen, as the server has it.
    QRect cliente(QWidget* w);
    // Where a control lies on the screen, as the server has its window.
    QRect suSchermo(QWidget* w);
    // The window's _NET_WM_STATE holds `stato` ("_NET_WM_STATE_MODAL"...), or the window
    // manager offers it the action `azione` ("_NET_WM_ACTION_MAXIMIZE_HORZ"...).
    bool haStato(QWidget* w, const char* stato);
    bool offre(QWidget* w, const char* azione);
    // Asks the window manager to maximise the window or to restore it, as its title
    // bar's button or a pager does.
    void distendi(QWidget* w, bool distesa);

private:
    uint8_t codice(uint32_t simbolo);
    uint32_t atomoAttiva();
    uint32_t atomo(const char* nome);
    bool elenca(QWidget* w, const char* proprieta, const char* voce);

    xcb_connection_t* m_c = nullptr;
    uint32_t m_radice = 0;
    bool m_pronto = false;
    bool m_ascolta = false;
    std::vector<uint32_t> m_richieste;
};

} // namespace tst
