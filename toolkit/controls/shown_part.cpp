#include "shown_part.h"

#include <QWidget>

QRect ShownPart(const QWidget& widget)
{
    QRect shown = widget.rect();
    QPoint origin;
    for (const QWidget* inner = &widget; !inner->isWindow() && inner->parentWidget();
         inner = inner->parentWidget()) {
        // The origin of `widget` in the coordinates of the parent of `inner`.
        origin += inner->pos();
        shown &= inner->parentWidget()->rect().translated(-origin);
    }
    return shown;
}
