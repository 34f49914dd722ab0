#pragma once

#include "types.h"

#include <QPoint>
#include <QSize>
#include <cstdint>

// The farthest a control's position and the largest its size go, a widget's own limit
// (QWIDGETSIZE_MAX): edges within it never overflow an int.
constexpr int BoundsLimit = (1 << 24) - 1;

// A size clamped to between 0 and the limit.
int ClampSize(std::int64_t size);

// The bounds a control keeps for the ones asked: the position clamped to the limit either way,
// the size to between 0 and the limit. Wide arguments let a caller pass a sum as it is.
TRect ClampBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);

// Where a window of the outer size stands centred on a screen of that size, in the same pixels
// either way: never left of or above the screen's corner.
QPoint CentredOnScreen(const QSize& screen, const QSize& outer);
