#include "x_window.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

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
