#pragma once

#include <optional>
#include <xcb/xcb.h>

class QWidget;

// The X connection and window that show a top-level widget.
struct NativeXWindow {
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Window = 0;
};

// The widget's X window, or none off X or before the widget has a native window. It follows a
// native window that Qt made afresh, which the widget's own id may not.
std::optional<NativeXWindow> XWindowOf(const QWidget& window);

// Whether a window manager runs on the X screen of the widget's native window: some client
// redirects the structure requests of its root window. Off X, a compositor manages windows.
bool WindowManagerRuns(const QWidget& window);
