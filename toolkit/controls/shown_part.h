#pragma once

#include <QRect>

class QWidget;

// The part of the widget that its parents, up to its window, leave on the screen, in its own
// coordinates: empty when they clip it away wholly. Unlike Qt's visible region, the widget's own
// children take nothing away, for what they cover is still the widget's.
QRect ShownPart(const QWidget& widget);
