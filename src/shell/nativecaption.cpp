/*
 * Replaces a window's two X11 name properties with zero-length values over the connection Qt
 * already holds; built without xcb, it does nothing.
 */
#include "shell/nativecaption.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef STRIDEMARK_HAVE_XCB
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace nativecaption {

#ifdef STRIDEMARK_HAVE_XCB
namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The 0 lets the server create a name it doesn't know yet, so XCB_ATOM_NONE comes back only
    // when the request fails.
    const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return XCB_ATOM_NONE;
    const xcb_atom_t result = reply->atom;
    // xcb hands the reply over to the caller, who has to free it.
    std::free(reply);
    return result;
}

} // namespace
#endif

void clear(QWidget &window)
{
#ifdef STRIDEMARK_HAVE_XCB
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Tested before winId(), which would itself create a missing native window.
    if (!x11 || !x11->connection() || !window.testAttribute(Qt::WA_WState_Created))
        return;
    xcb_connection_t *connection = x11->connection();
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    // Requests wait in xcb's buffer until flushed.
    xcb_flush(connection);
#else
    Q_UNUSED(window);
#endif
}

} // namespace nativecaption
