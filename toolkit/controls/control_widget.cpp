/*
 * Hands a control the painter and the dirty area of its widget's paint events.
 */
#include "control_widget.h"

#include "control.h"

#include <QPaintEvent>
#include <QPainter>

ControlWidget::ControlWidget(TControl& control)
    : m_control(control)
{
    setFocusPolicy(Qt::NoFocus);
}

void ControlWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect r = event->rect();
    // QRect's right() and bottom() name the last pixel inside, while TRect's far edges lie one
    // past it.
    m_control.PaintControl(painter, TRect { r.left(), r.top(), r.right() + 1, r.bottom() + 1 });
}
