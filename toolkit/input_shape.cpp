#include "input_shape.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <xcb/shape.h>
#include <xcb/xcb.h>

void ClearInputShape(const QWidget& window)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // NOTE: the offscreen platform answers to the X interface too, with no connection. The
    // window handle's id follows a native window made afresh; the widget's may be the first.
    const QWindow* handle = window.windowHandle();
    if (!connection || !handle || !handle->handle())
        return;
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
        XCB_CLIP_ORDERING_UNSORTED, xcb_window_t(handle->winId()), 0, 0, 0, nullptr);
    xcb_flush(connection);
}
