#pragma once

#include <QMargins>
#include <QRect>
#include <QWindow>
#include <Qt>
#include <optional>

// What the X server and the window manager say about windows, in the screen's device pixels;
// nothing where the program does not run on X.

// The frame that the window manager will draw around a window of this kind, asked of it before
// any such window is shown; nothing where the desktop cannot tell.
std::optional<QMargins> AskFrameExtents(Qt::WindowFlags flags, bool resizable);

bool RunsOnX();

// A native window as the server has it now.
struct ServerWindow {
    bool Viewable = false;
    QRect Client;
    // _NET_FRAME_EXTENTS, where the window manager has set it.
    std::optional<QMargins> Frame;
};
std::optional<ServerWindow> ReadServerWindow(WId window);

// Asks for the window at the rectangle, whose position the window manager reads by the
// window's gravity; it decides.
void ConfigureClient(WId window, const QRect& client);

// What an X event that Qt passes on as native means for a window's placement.
enum class WindowEventKind { Other, Frame, Geometry };
WindowEventKind ClassifyWindowEvent(const void* xcbEvent);
