/*
 * Replaces the window's input region with a list of zero rectangles.
 */
#include "input_shape.h"

#include "x_window.h"

#include <xcb/shape.h>

void ClearInputShape(const QWidget& window)
{
    const std::optional<NativeXWindow> x = XWindowOf(window);
    if (!x)
        return;
    xcb_shape_rectangles(x->Connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
        XCB_CLIP_ORDERING_UNSORTED, x->Window, 0, 0, 0, nullptr);
    // xcb buffers requests, so without this the change could stay unsent.
    xcb_flush(x->Connection);
}
