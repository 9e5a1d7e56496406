/*
 * Reads the X11 window manager's state straight from Qt's xcb connection, and changes how Qt's xcb
 * plugin types a window. connessione returns a connection only on the xcb platform, so elsewhere
 * each public function does nothing or answers empty or false. atomo and proprieta wrap blocking
 * requests whose replies xcb allocates and Libera frees. NomeGestoreFinestre follows the root
 * window's supporting-WM check window to the manager's name, which GestoreIgnoraPulsantiMotif
 * compares.
 */
#include "platform/GestoreFinestre.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QVariant>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace platform {

namespace {

// Qt's xcb plugin reads this window property when it sets a window's flags and lists
// the types it holds before the one it derives from the flags.
constexpr const char* kTipoFinestraXcb = "_q_xcb_wm_window_type";
constexpr int kTipoMenu = 0x10; // Qt's xcb window-type bit for _NET_WM_WINDOW_TYPE_MENU

// Null off X11 (another Qt platform, or no native interface), which turns every public function
// below into a no-op or an empty answer.
xcb_connection_t* connessione()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// xcb replies are allocated with malloc and must be released with free, not delete.
struct Libera {
    void operator()(void* p) const { std::free(p); }
};

xcb_atom_t atomo(xcb_connection_t* c, const char* nome)
{
    // only_if_exists = 1: a name the server has never interned comes back as XCB_ATOM_NONE instead
    // of being created.
    std::unique_ptr<xcb_intern_atom_reply_t, Libera> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(strlen(nome)), nome), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

QByteArray proprieta(xcb_connection_t* c, xcb_window_t w, xcb_atom_t nome, xcb_atom_t tipo)
{
    if (nome == XCB_ATOM_NONE)
        return {};
    // Reads at most 1024 32-bit units from offset 0; a longer value comes back cut.
    std::unique_ptr<xcb_get_property_reply_t, Libera> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, nome, tipo, 0, 1024), nullptr));
    // A property that is not set answers with type NONE.
    if (!r || r->type == XCB_ATOM_NONE)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(r.get())),
                      xcb_get_property_value_length(r.get()));
}

xcb_window_t radice(xcb_connection_t* c)
{
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // Only the first screen's root window is looked at.
    return it.rem ? it.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

void riapplicaTipo(QWindow* w)
{
    // Qt sends the type again only when the flags change: change them there and back.
    const Qt::WindowFlags f = w->flags();
    // The flags after the second call equal the original ones.
    w->setFlags(f ^ Qt::WindowContextHelpButtonHint);
    w->setFlags(f);
}

} // namespace

QString NomeGestoreFinestre()
{
    xcb_connection_t* c = connessione();
    if (!c)
        return {};
    const xcb_window_t root = radice(c);
    const QByteArray check = proprieta(c, root, atomo(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
    // Shorter than one window id: the manager does not publish the check window, or no manager
    // runs.
    if (check.size() < int(sizeof(xcb_window_t)))
        return {};
    xcb_window_t wm;
    memcpy(&wm, check.constData(), sizeof wm);
    return QString::fromUtf8(proprieta(c, wm, atomo(c, "_NET_WM_NAME"), atomo(c, "UTF8_STRING")));
}

bool GestoreIgnoraPulsantiMotif()
{
    return NomeGestoreFinestre().compare(QLatin1String("Openbox"), Qt::CaseInsensitive) == 0;
}

void ImpostaSenzaRiduzione(QWindow* w, bool senza)
{
    if (!w || !connessione())
        return;
    // The property being set at all is what marks the window as already typed.
    const bool ora = w->property(kTipoFinestraXcb).isValid();
    if (ora == senza)
        return;
    w->setProperty(kTipoFinestraXcb, senza ? QVariant(kTipoMenu) : QVariant());
    // Without a native window there is nothing to resend yet.
    if (w->handle())
        riapplicaTipo(w);
}

bool FinestraRidotta(QWindow* w)
{
    xcb_connection_t* c = connessione();
    // handle() is checked before winId(), so asking never creates a native window.
    if (!w || !c || !w->handle())
        return false;
    const xcb_atom_t stato = atomo(c, "WM_STATE");
    const QByteArray v = proprieta(c, xcb_window_t(w->winId()), stato, stato);
    // A window never mapped has no WM_STATE and counts as not minimised.
    if (v.size() < int(sizeof(uint32_t)))
        return false;
    uint32_t s;
    memcpy(&s, v.constData(), sizeof s);
    return s == 3; // IconicState
}

} // namespace platform
