/*
 * Passes paint events to the linked control; an unlinked widget draws nothing.
 */
#include "control_widget.h"

#include "control.h"

#include <QPaintEvent>
#include <QPainter>

void ControlWidget::paintEvent(QPaintEvent* event)
{
    TControl* control = FindControl(this);
    if (!control)
        return;
    QPainter painter(this);
    const QRect r = event->rect();
    // QRect's right() is inclusive: width 10 from 0 gives 9, so Right is 10.
    control->PaintControl(painter, TRect { r.left(), r.top(), r.right() + 1, r.bottom() + 1 });
}
