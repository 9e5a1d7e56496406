#pragma once
// What the X11 window manager does with a window's title bar. Qt asks for a dialog's
// buttons through the Motif hints; openbox (and the desktops built on it) ignores them
// for minimise and maximise and decides by the window's type alone, so there a dialog
// loses those buttons only by being listed first as a type that has none.

#include <QString>

class QWindow;

namespace platform {

// The running window manager's name (_NET_WM_NAME of the EWMH check window); empty
// off X11 or with no EWMH window manager.
QString NomeGestoreFinestre();

// True when the window manager draws minimise and maximise whatever the Motif hints say.
bool GestoreIgnoraPulsantiMotif();

// Lists (or stops listing) a type without minimise and maximise before the window's
// own type, and has the window system take it at once. No-op off X11.
void ImpostaSenzaRiduzione(QWindow* w, bool senza);

// True when the window manager holds the window minimised now (its WM_STATE, read from
// the server, which may be ahead of what Qt has been told). False off X11.
bool FinestraRidotta(QWindow* w);

} // namespace platform
