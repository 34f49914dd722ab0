#pragma once

#include "types.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// A form's size and place as it keeps them, in its own pixels.
struct FormBounds {
    // Left, Top, Width and Height: the outer frame.
    TRect Outer;
    // The client area's size asked for, where that was given rather than the outer size;
    // invalid otherwise.
    QSize ClientRequest;
    int MenuHeight = 0;
    friend bool operator==(const FormBounds&, const FormBounds&) = default;
};

// The frame the window manager draws around a form's window, in device pixels (none known is
// no frame), and the device pixels per pixel of the form.
struct FormFrame {
    QMargins Device;
    qreal Scale = 1;
};

// Device pixels as the form's own, and the other way, each rounded to the nearest.
int ToPixels(int device, qreal scale);
int ToDevice(int pixels, qreal scale);
// A frame in device pixels as the form's own: the two sides of an axis round as their sum
// does, so that the client area a form takes out of its outer size is the device one's.
QMargins FrameInPixels(const QMargins& device, qreal scale);

// A form's outer size: the client area asked for with the menu bar and the frame around it,
// else the stored one.
QSize OuterSize(const FormBounds& bounds, const FormFrame& frame);

// Where a form's window goes and how large the window itself is, in the form's pixels.
struct WindowPlace {
    TRect Outer;
    // The window within the frame, at least 1 x 1.
    QSize Window;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The place of a form's window at its stored corner, or centred on a screen of that size.
WindowPlace PlaceWindow(
    const FormBounds& bounds, const FormFrame& frame, const std::optional<QSize>& centredOn);
// The outer frame a form asks the window manager for, in device pixels: its placed rectangle,
// the client area asked for rounded as the device frame is added to it.
QRect PlacementTarget(
    const FormBounds& bounds, const FormFrame& frame, const std::optional<QSize>& centredOn);
// The bounds once the window manager has placed the outer frame, in device pixels: a size
// other than the stored one drops the client area asked for.
FormBounds Placed(FormBounds bounds, qreal scale, const QRect& outer);
// The bounds after the window was moved or resized, with the window's own size and the frame's
// outer rectangle: a window no longer of the client area asked for (and the menu bar) drops it.
// NOTE: the frame itself is not needed, so that a person's resize asks the X server nothing.
FormBounds MovedOrResized(FormBounds bounds, const QSize& window, const QRect& outer);
// The bounds for a client width or height asked for, with the client area's size now: the
// other side of the request stays as asked, else as it is now.
FormBounds WithClientWidth(
    FormBounds bounds, const FormFrame& frame, int width, const QSize& client);
FormBounds WithClientHeight(
    FormBounds bounds, const FormFrame& frame, int height, const QSize& client);

// Where a form's window puts its menu bar, its client area and its vertical scroll bar, in the
// window's own pixels.
struct WindowLayout {
    QRect MenuBar;
    QRect Client;
    bool ScrollBarShown = false;
    // Empty where the bar has no room.
    QRect ScrollBar;
    friend bool operator==(const WindowLayout&, const WindowLayout&) = default;
};

// The layout of a window of that size for controls whose top- and bottom-aligned ones need
// `extent` together: the bar shows where the area below the menu bar is lower than that.
WindowLayout WindowLayoutFor(const QSize& window, int menuHeight, int extent, int barThickness);
