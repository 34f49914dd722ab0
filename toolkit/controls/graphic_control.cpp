#include "graphic_control.h"

#include "control_widget.h"

#include <QPainter>

TGraphicControl::TGraphicControl(TComponent* owner)
    : TControl(owner)
{
    // NOTE: the control draws every pixel it owns; what it leaves shows its parent.
    SetWidget(new ControlWidget);
}

void TGraphicControl::PaintControl(QPainter& painter, const TRect& area)
{
    m_canvas.BeginPaint(painter);
    Paint(area);
    m_canvas.EndPaint();
}
