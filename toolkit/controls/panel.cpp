/*
 * Paints a container as nested rings (outer bevel, border, inner bevel) over a plain fill, and
 * gives aligned children the rectangle inside them. Setters that alter a ring go through Changed,
 * which repaints and realigns; caption and colour just repaint. Inset and PaintControl each add up
 * the rings for themselves, so the two must stay in step.
 */
#include "panel.h"

#include "control_widget.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

int bevelSize(TPanelBevel bevel, int width)
{
    return bevel == bvNone ? 0 : width;
}

} // namespace

TPanel::TPanel(TComponent* owner)
    : TWinControl(owner)
{
    auto* widget = new ControlWidget;
    // Qt clears nothing beneath an opaque widget, so PaintControl has to fill the whole panel
    // before it draws.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    SetWidget(widget);
    SetTabStop(false);
}

void TPanel::SetCaption(const String& value)
{
    m_caption = value;
    Widget()->update();
}

void TPanel::SetColor(TColor value)
{
    m_color = value;
    Widget()->update();
}

void TPanel::SetBevelOuter(TPanelBevel value)
{
    m_bevelOuter = value;
    Changed();
}

void TPanel::SetBevelInner(TPanelBevel value)
{
    m_bevelInner = value;
    Changed();
}

void TPanel::SetBevelWidth(int value)
{
    m_bevelWidth = std::max(1, value);
    Changed();
}

void TPanel::SetBorderWidth(int value)
{
    m_borderWidth = std::max(0, value);
    Changed();
}

void TPanel::Changed()
{
    Widget()->update();
    Realign();
}

int TPanel::Inset() const
{
    return bevelSize(m_bevelOuter, m_bevelWidth) + m_borderWidth
        + bevelSize(m_bevelInner, m_bevelWidth);
}

TRect TPanel::AlignRect() const
{
    const int inset = Inset();
    // With the default bevels the inset is 1 + 0 + 0, so a 100 by 50 panel gives 1, 1, 99, 49.
    return TRect { inset, inset, Width() - inset, Height() - inset };
}

void TPanel::PaintControl(QPainter& painter, const TRect&)
{
    const QRect whole(0, 0, Width(), Height());
    painter.fillRect(whole, QColor(ColorToRGB(m_color)));
    const QPalette& palette = Widget()->palette();
    QRect edge = whole;
    const auto bevelAt = [&](TPanelBevel bevel) {
        if (bevel == bvNone)
            return;
        // bvSpace draws nothing yet still takes its width, as bevelSize counts it.
        if (bevel != bvSpace)
            qDrawShadePanel(&painter, edge, palette, bevel == bvLowered, m_bevelWidth);
        edge.adjust(m_bevelWidth, m_bevelWidth, -m_bevelWidth, -m_bevelWidth);
    };
    bevelAt(m_bevelOuter);
    edge.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    bevelAt(m_bevelInner);
    if (!m_caption.isEmpty())
        painter.drawText(whole, Qt::AlignCenter, m_caption);
}
