/*
 * Acts as a user on the X display through a separate XCB connection. Pointer and key input is
 * faked through the XTEST extension, while close and maximize requests go to the root window as
 * EWMH client messages, flushed at once. Queries read back the input focus, the active window, the
 * work area, a window's frame and client rectangles, and its state or allowed-action atoms.
 * m_pronto is set only when the connection works and XTEST is present.
 */
#include "support/UtenteX11.h"

#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace tst {

namespace {
// XCB replies and events are allocated with malloc and must be released with free.
struct Libera {
    void operator()(void* p) const { std::free(p); }
};
} // namespace

UtenteX11::UtenteX11()
{
    // A null display name means the display named by DISPLAY. On a connection error the
    // constructor stops before setting the root or m_pronto.
    m_c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_c))
        return;
    // Input and root-window messages all target the first screen's root.
    m_radice = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_c, &xcb_test_id);
    m_pronto = ext && ext->present;
}

UtenteX11::~UtenteX11() { xcb_disconnect(m_c); }

// The click lands on the widget's centre, in global coordinates.
void UtenteX11::clic(QWidget* w) { clic(w->mapToGlobal(w->rect().center())); }

void UtenteX11::clic(QPoint p)
{
    // Moves the pointer to the absolute point on the root, then presses and releases button 1.
    // Coordinates are cut to 16 bits.
    xcb_test_fake_input(m_c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_radice, int16_t(p.x()), int16_t(p.y()), 0);
    xcb_test_fake_input(m_c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_c);
}

void UtenteX11::tasto(uint32_t simbolo)
{
    const xcb_keycode_t k = codice(simbolo);
    xcb_test_fake_input(m_c, XCB_KEY_PRESS, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(m_c, XCB_KEY_RELEASE, k, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(m_c);
}

void UtenteX11::chiudi(QWidget* w)
{
    // The close request goes to the root with both substructure masks, the way EWMH addresses the
    // window manager.
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(w->winId());
    ev.type = atomo("_NET_CLOSE_WINDOW");
    ev.data.data32[0] = XCB_CURRENT_TIME;
    ev.data.data32[1] = 2; // from a pager or a task bar: a user's request
    xcb_send_event(m_c, 0, m_radice, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(m_c);
}

// Any round trip makes the server handle every request sent before it; asking for the focus is
// one.
void UtenteX11::sincronizza() { fuoco(); }

uint32_t UtenteX11::fuoco()
{
    std::unique_ptr<xcb_get_input_focus_reply_t, Libera> r(
        xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    // XCB_NONE when the reply fails.
    return r ? r->focus : uint32_t(XCB_NONE);
}

uint32_t UtenteX11::attiva()
{
    // Reads the root's _NET_ACTIVE_WINDOW. The result is XCB_NONE when the atom, the property or a
    // full window id is missing.
    const xcb_atom_t a = atomoAttiva();
    if (a == XCB_NONE)
        return XCB_NONE;
    std::unique_ptr<xcb_get_property_reply_t, Libera> r(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, m_radice, a, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (!r || xcb_get_property_value_length(r.get()) < int(sizeof(xcb_window_t)))
        return XCB_NONE;
    xcb_window_t w;
    std::memcpy(&w, xcb_get_property_value(r.get()), sizeof w);
    return w;
}

std::vector<uint32_t> UtenteX11::richiesteAttivazione()
{
    // Listening starts on the first call. From then on each call drains the queued events and
    // keeps the windows named by _NET_ACTIVE_WINDOW client messages.
    if (!m_ascolta) {
        m_ascolta = true;
        const uint32_t maschera = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_radice, XCB_CW_EVENT_MASK, &maschera);
        xcb_flush(m_c);
    }
    const xcb_atom_t a = atomoAttiva();
    while (xcb_generic_event_t* e = xcb_poll_for_event(m_c)) {
        // The top bit of response_type marks events sent by another client, so it is masked off
        // before comparing.
        if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
            if (m->type == a)
                m_richieste.push_back(m->window);
        }
        std::free(e);
    }
    // Returns the collected requests and empties the list, so each request is reported once.
    return std::exchange(m_richieste, {});
}

uint32_t UtenteX11::atomoAttiva() { return atomo("_NET_ACTIVE_WINDOW"); }

uint32_t UtenteX11::atomo(const char* nome)
{
    // only_if_exists is 0, so a name the server lacks is created; XCB_NONE comes only from a
    // failed reply.
    std::unique_ptr<xcb_intern_atom_reply_t, Libera> a(
        xcb_intern_atom_reply(m_c, xcb_intern_atom(m_c, 0, uint16_t(std::strlen(nome)), nome), nullptr));
    return a ? a->atom : uint32_t(XCB_NONE);
}

// Defaults to the whole first screen. _NET_WORKAREA holds four values per desktop (x, y, width,
// height), and the offset counts 32-bit units, so desktop 1 reads values 4 to 7.
QRect UtenteX11::areaDiLavoro()
{
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    QRect area(0, 0, s->width_in_pixels, s->height_in_pixels);
    uint32_t desktop = 0;
    std::unique_ptr<xcb_get_property_reply_t, Libera> d(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, m_radice, atomo("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (d && xcb_get_property_value_length(d.get()) == sizeof desktop)
        std::memcpy(&desktop, xcb_get_property_value(d.get()), sizeof desktop);
    std::unique_ptr<xcb_get_property_reply_t, Libera> r(xcb_get_property_reply(
        m_c, xcb_get_property(m_c, 0, m_radice, atomo("_NET_WORKAREA"), XCB_ATOM_CARDINAL, desktop * 4, 4), nullptr));
    if (r && xcb_get_property_value_length(r.get()) == 4 * sizeof(uint32_t)) {
        uint32_t v[4];
        std::memcpy(v, xcb_get_property_value(r.get()), sizeof v);
        area = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
    }
    return area;
}

QRect UtenteX11::cornice(QWidget* w)
{
    // The frame is the client's ancestor that is a child of the root.
    xcb_window_t f = xcb_window_t(w->window()->winId());
    // Climbs through the parents to the window whose parent is the root: the window manager's
    // frame, or the window itself when it has none.
    for (;;) {
        std::unique_ptr<xcb_query_tree_reply_t, Libera> t(xcb_query_tree_reply(m_c, xcb_query_tree(m_c, f), nullptr));
        if (!t || t->parent == m_radice || t->parent == XCB_NONE)
            break;
        f = t->parent;
    }
    std::unique_ptr<xcb_get_geometry_reply_t, Libera> g(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, f), nullptr));
    if (!g)
        return {};
    std::unique_ptr<xcb_translate_coordinates_reply_t, Libera> o(
        xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, f, m_radice, 0, 0), nullptr));
    if (!o)
        return {};
    // The geometry excludes the border and the translated origin lies inside it, so the rectangle
    // is widened by the border on every side.
    const int bordo = g->border_width;
    return QRect(o->dst_x - bordo, o->dst_y - bordo, g->width + 2 * bordo, g->height + 2 * bordo);
}

QRect UtenteX11::cliente(QWidget* w)
{
    // The top-level window's own area in root coordinates, frame excluded; empty when either reply
    // fails.
    const xcb_window_t id = xcb_window_t(w->window()->winId());
    std::unique_ptr<xcb_get_geometry_reply_t, Libera> g(xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, id), nullptr));
    std::unique_ptr<xcb_translate_coordinates_reply_t, Libera> o(
        xcb_translate_coordinates_reply(m_c, xcb_translate_coordinates(m_c, id, m_radice, 0, 0), nullptr));
    if (!g || !o)
        return {};
    return QRect(o->dst_x, o->dst_y, g->width, g->height);
}

QRect UtenteX11::suSchermo(QWidget* w)
{
    // The client area's origin plus the widget's offset inside its top-level window.
    return QRect(cliente(w).topLeft() + w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

bool UtenteX11::elenca(QWidget* w, const char* proprieta, const char* voce)
{
    // Reads up to 64 atoms of the property; a missing property gives zero values and so false.
    const xcb_atom_t cercato = atomo(voce);
    std::unique_ptr<xcb_get_property_reply_t, Libera> r(
        xcb_get_property_reply(m_c,
                               xcb_get_property(m_c, 0, xcb_window_t(w->window()->winId()), atomo(proprieta),
                                                XCB_ATOM_ATOM, 0, 64),
                               nullptr));
    if (!r)
        return false;
    const auto* atomi = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    const int n = xcb_get_property_value_length(r.get()) / int(sizeof(xcb_atom_t));
    return std::find(atomi, atomi + n, cercato) != atomi + n;
}

bool UtenteX11::haStato(QWidget* w, const char* stato) { return elenca(w, "_NET_WM_STATE", stato); }

bool UtenteX11::offre(QWidget* w, const char* azione) { return elenca(w, "_NET_WM_ALLOWED_ACTIONS", azione); }

void UtenteX11::distendi(QWidget* w, bool distesa)
{
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = xcb_window_t(w->window()->winId());
    m.type = atomo("_NET_WM_STATE");
    // Both maximized states are added or removed in one message, so the window is maximized in
    // both directions together.
    m.data.data32[0] = distesa ? 1 : 0; // add, remove
    m.data.data32[1] = atomo("_NET_WM_STATE_MAXIMIZED_VERT");
    m.data.data32[2] = atomo("_NET_WM_STATE_MAXIMIZED_HORZ");
    m.data.data32[3] = 2; // asked by the user, through a pager or the title bar
    xcb_send_event(m_c, 0, m_radice,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
    xcb_flush(m_c);
}

// Fetches the whole keyboard map and returns the first keycode whose first symbol is simbolo; 0
// when nothing matches or the map cannot be read. With min_keycode 8, a match at i = 30 gives
// keycode 38.
uint8_t UtenteX11::codice(uint32_t simbolo)
{
    const xcb_setup_t* s = xcb_get_setup(m_c);
    const int n = s->max_keycode - s->min_keycode + 1;
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, Libera> r(xcb_get_keyboard_mapping_reply(
        m_c, xcb_get_keyboard_mapping(m_c, s->min_keycode, uint8_t(n)), nullptr));
    if (!r)
        return 0;
    const xcb_keysym_t* simboli = xcb_get_keyboard_mapping_keysyms(r.get());
    for (int i = 0; i < n; ++i)
        if (simboli[i * r->keysyms_per_keycode] == simbolo)
            return uint8_t(s->min_keycode + i);
    return 0;
}

} // namespace tst
