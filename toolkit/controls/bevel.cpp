/*
 * Paints a bevel, a line, box or frame made from the button shadow and highlight colours. The
 * setters store the shape or style and ask the widget to repaint; PaintControl then reads both,
 * with the control's current size, so nothing drawn is kept between paints.
 */
#include "bevel.h"

#include "colors.h"
#include "control_widget.h"

#include <QPainter>

namespace {

// The outline of the rectangle from (left, top) to (right, bottom), both edges included.
void outline(QPainter& painter, int left, int top, int right, int bottom, QRgb color)
{
    // QColor built from a QRgb is opaque, so the corners, which two of the strips both cover, come
    // out the same.
    const QColor c(color);
    painter.fillRect(left, top, right - left + 1, 1, c);
    painter.fillRect(left, bottom, right - left + 1, 1, c);
    painter.fillRect(left, top, 1, bottom - top + 1, c);
    painter.fillRect(right, top, 1, bottom - top + 1, c);
}

} // namespace

TBevel::TBevel(TComponent* owner)
    : TControl(owner)
{
    auto* widget = new ControlWidget;
    // Mouse events pass through to whatever lies beneath the bevel.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetWidget(widget);
}

void TBevel::SetShape(TBevelShape value)
{
    m_shape = value;
    Widget()->update();
}

void TBevel::SetStyle(TBevelStyle value)
{
    m_style = value;
    Widget()->update();
}

void TBevel::PaintControl(QPainter& painter, const TRect&)
{
    const int right = Width() - 1;
    const int bottom = Height() - 1;
    // Each line is two pixels thick, so a width or height under 2 draws nothing.
    if (right < 1 || bottom < 1 || m_shape == bsSpacer)
        return;
    const QRgb shadow = ColorToRGB(clBtnShadow);
    const QRgb highlight = ColorToRGB(clBtnHighlight);
    // Lowered puts the shadow on the upper or left line; any other style swaps the two colours.
    const QRgb first = m_style == bsLowered ? shadow : highlight;
    const QRgb second = m_style == bsLowered ? highlight : shadow;
    switch (m_shape) {
    case bsFrame:
        // The etch: one outline, and the other one pixel right and down.
        outline(painter, 1, 1, right, bottom, second);
        // Drawn last, so this outline wins where the two cross.
        outline(painter, 0, 0, right - 1, bottom - 1, first);
        break;
    case bsBox:
        outline(painter, 0, 0, right, bottom, second);
        // Both strips stop one pixel short, leaving the top right and bottom left corners in the
        // second colour.
        painter.fillRect(0, 0, right, 1, QColor(first));
        painter.fillRect(0, 0, 1, bottom, QColor(first));
        break;
    case bsTopLine:
        painter.fillRect(0, 0, right + 1, 1, QColor(first));
        painter.fillRect(0, 1, right + 1, 1, QColor(second));
        break;
    case bsBottomLine:
        // At height 10 the pair takes rows 8 and 9.
        painter.fillRect(0, bottom - 1, right + 1, 1, QColor(first));
        painter.fillRect(0, bottom, right + 1, 1, QColor(second));
        break;
    case bsLeftLine:
        painter.fillRect(0, 0, 1, bottom + 1, QColor(first));
        painter.fillRect(1, 0, 1, bottom + 1, QColor(second));
        break;
    case bsRightLine:
        painter.fillRect(right - 1, 0, 1, bottom + 1, QColor(first));
        painter.fillRect(right, 0, 1, bottom + 1, QColor(second));
        break;
    case bsSpacer:
        break;
    }
}
