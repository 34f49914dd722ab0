#pragma once

#include <QPoint>

class QScrollBar;
class QStyleOptionSlider;

// Pops up a scroll bar's context menu at `global` for the point `at` in the bar, with Qt's own
// entries in the interface's language: to the point, to either end, a page and a line either
// way. "Scroll here" puts the middle of the thumb under the point, where the style draws it.
void PopUpScrollBarMenu(QScrollBar& bar, const QStyleOptionSlider& look, QPoint at, QPoint global);
