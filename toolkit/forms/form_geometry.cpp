/*
 * Computes a form's outer rectangle, window size and inner layout purely from the values passed
 * in, keeping no state. A valid ClientRequest outranks the stored outer size. TForm applies the
 * result of PlaceWindow in the form's own pixels, while PlacementTarget gives its placement object
 * the same choice in device pixels. Placed and MovedOrResized bring the resulting rectangle back
 * into the bounds, and drop the request once the size no longer agrees with it.
 */
#include "form_geometry.h"

#include "bounds.h"
#include "scroll_rule.h"

#include <cmath>

namespace {

TRect rectAt(const QPoint& corner, const QSize& size)
{
    // TRect's right and bottom lie one past the last pixel, unlike QRect's.
    return TRect { corner.x(), corner.y(), corner.x() + size.width(), corner.y() + size.height() };
}

QPoint placedCorner(
    const FormBounds& bounds, const QSize& outer, const std::optional<QSize>& centredOn)
{
    // The screen and outer sizes must be in the same unit.
    if (!centredOn)
        return QPoint(bounds.Outer.Left, bounds.Outer.Top);
    return CentredOnScreen(*centredOn, outer);
}

} // namespace

int ToPixels(int device, qreal scale)
{
    return int(std::lround(device / scale));
}

int ToDevice(int pixels, qreal scale)
{
    return int(std::lround(pixels * scale));
}

QMargins FrameInPixels(const QMargins& device, qreal scale)
{
    const int left = ToPixels(device.left(), scale);
    // The far side takes what is left of the rounded sum. With 3 and 3 device pixels at scale 2
    // the sum is 3, split 2 and 1; rounding each side alone would give 4.
    const int top = ToPixels(device.top(), scale);
    return QMargins(left, top, ToPixels(device.left() + device.right(), scale) - left,
        ToPixels(device.top() + device.bottom(), scale) - top);
}

QSize OuterSize(const FormBounds& bounds, const FormFrame& frame)
{
    // A default QSize is -1 x -1 and so invalid, while a request of 0 x 0 still counts.
    if (!bounds.ClientRequest.isValid())
        return QSize(bounds.Outer.Width(), bounds.Outer.Height());
    const QMargins pixels = FrameInPixels(frame.Device, frame.Scale);
    return QSize(bounds.ClientRequest.width() + pixels.left() + pixels.right(),
        bounds.ClientRequest.height() + bounds.MenuHeight + pixels.top() + pixels.bottom());
}

WindowPlace PlaceWindow(
    const FormBounds& bounds, const FormFrame& frame, const std::optional<QSize>& centredOn)
{
    const QMargins pixels = FrameInPixels(frame.Device, frame.Scale);
    const QSize outer = OuterSize(bounds, frame);
    const QSize window(std::max(1, outer.width() - pixels.left() - pixels.right()),
        std::max(1, outer.height() - pixels.top() - pixels.bottom()));
    return { rectAt(placedCorner(bounds, outer, centredOn), outer), window };
}

QRect PlacementTarget(
    const FormBounds& bounds, const FormFrame& frame, const std::optional<QSize>& centredOn)
{
    const qreal scale = frame.Scale;
    QSize outer(ToDevice(bounds.Outer.Width(), scale), ToDevice(bounds.Outer.Height(), scale));
    // Client and menu heights are scaled as one sum, and the frame, already in device pixels, is
    // added unscaled. At scale 1.5, heights 101 and 21 give 183; rounded apart they would give
    // 184.
    if (bounds.ClientRequest.isValid()) {
        const QMargins& device = frame.Device;
        outer
            = QSize(ToDevice(bounds.ClientRequest.width(), scale) + device.left() + device.right(),
                ToDevice(bounds.ClientRequest.height() + bounds.MenuHeight, scale) + device.top()
                    + device.bottom());
    }
    if (!centredOn)
        return QRect(
            QPoint(ToDevice(bounds.Outer.Left, scale), ToDevice(bounds.Outer.Top, scale)), outer);
    const QSize screen(ToDevice(centredOn->width(), scale), ToDevice(centredOn->height(), scale));
    return QRect(CentredOnScreen(screen, outer), outer);
}

FormBounds Placed(FormBounds bounds, qreal scale, const QRect& outer)
{
    // Compared before Outer is overwritten below, since the test needs the old size.
    if (ToPixels(outer.width(), scale) != bounds.Outer.Width()
        || ToPixels(outer.height(), scale) != bounds.Outer.Height())
        bounds.ClientRequest = QSize();
    bounds.Outer = TRect { ToPixels(outer.left(), scale), ToPixels(outer.top(), scale),
        ToPixels(outer.right() + 1, scale), ToPixels(outer.bottom() + 1, scale) };
    return bounds;
}

FormBounds MovedOrResized(FormBounds bounds, const QSize& window, const QRect& outer)
{
    const QSize& request = bounds.ClientRequest;
    if (request.isValid() && window != QSize(request.width(), request.height() + bounds.MenuHeight))
        bounds.ClientRequest = QSize();
    bounds.Outer = TRect { outer.left(), outer.top(), outer.right() + 1, outer.bottom() + 1 };
    return bounds;
}

FormBounds WithClientWidth(
    FormBounds bounds, const FormFrame& frame, int width, const QSize& client)
{
    width = ClampSize(width);
    const QSize& request = bounds.ClientRequest;
    // The request is read through the reference before it is replaced, so setting width and then
    // height keeps both.
    bounds.ClientRequest = QSize(width, request.isValid() ? request.height() : client.height());
    const QMargins pixels = FrameInPixels(frame.Device, frame.Scale);
    bounds.Outer.Right = bounds.Outer.Left + width + pixels.left() + pixels.right();
    return bounds;
}

FormBounds WithClientHeight(
    FormBounds bounds, const FormFrame& frame, int height, const QSize& client)
{
    height = ClampSize(height);
    const QSize& request = bounds.ClientRequest;
    bounds.ClientRequest = QSize(request.isValid() ? request.width() : client.width(), height);
    const QMargins pixels = FrameInPixels(frame.Device, frame.Scale);
    // Only the height includes the menu bar.
    bounds.Outer.Bottom
        = bounds.Outer.Top + height + bounds.MenuHeight + pixels.top() + pixels.bottom();
    return bounds;
}

WindowLayout WindowLayoutFor(const QSize& window, int menuHeight, int extent, int barThickness)
{
    const int width = window.width();
    const int clientHeight = std::max(0, window.height() - menuHeight);
    WindowLayout layout;
    layout.MenuBar = QRect(0, 0, width, menuHeight);
    layout.ScrollBarShown
        = ChooseScrollBars(QSize(0, extent), QSize(width, clientHeight), barThickness, 0).Vertical;
    // A window narrower than the bar gives it the whole width: 10 pixels against a thickness of 16
    // leave a client area 0 wide.
    const int barWidth = layout.ScrollBarShown ? std::min(width, barThickness) : 0;
    layout.Client = QRect(0, menuHeight, width - barWidth, clientHeight);
    if (barWidth > 0)
        layout.ScrollBar = QRect(width - barWidth, menuHeight, barWidth, clientHeight);
    return layout;
}
