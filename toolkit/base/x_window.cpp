#include "x_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <cstdlib>

std::optional<NativeXWindow> XWindowOf(const QWidget& window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // NOTE: the offscreen platform answers to the X interface too, with no connection.
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const QWindow* handle = window.windowHandle();
    if (!connection || !handle || !handle->handle())
        return std::nullopt;
    return NativeXWindow { connection, xcb_window_t(handle->winId()) };
}

bool WindowManagerRuns(const QWidget& window)
{
    const std::optional<NativeXWindow> x = XWindowOf(window);
    if (!x)
        return true;
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
        x->Connection, xcb_get_geometry(x->Connection, x->Window), nullptr);
    if (!geometry)
        return true;
    const xcb_window_t root = geometry->root;
    std::free(geometry);
    // NOTE: the server reports every client's event mask on the window together; only a window
    // manager selects the redirect.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        x->Connection, xcb_get_window_attributes(x->Connection, root), nullptr);
    if (!attributes)
        return true;
    const bool redirected
        = (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) != 0;
    std::free(attributes);
    return redirected;
}
