#include "support/UtenteX11.h"

#include <QWidget>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <memory>

namespace tst {

namespace {
struct Libera {
    void operator()(void* p) const { std::free(p); }
};
} // namespace

UtenteX11::UtenteX11()
{
    m_c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(m_c))
        return;
    m_radice = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(m_c, &xcb_test_id);
    m_pronto = ext && ext->present;
}

UtenteX11::~UtenteX11() { xcb_disconnect(m_c); }

void UtenteX11::clic(QWidget* w) { clic(w->mapToGlobal(w->rect().center())); }

void UtenteX11::clic(QPoint p)
{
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

void UtenteX11::sincronizza() { fuoco(); }

uint32_t UtenteX11::fuoco()
{
    std::unique_ptr<xcb_get_input_focus_reply_t, Libera> r(
        xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    return r ? r->focus : uint32_t(XCB_NONE);
}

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
