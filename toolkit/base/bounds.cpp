/*
 * Clamps in 64 bits before narrowing to int, so oversized sums stay in range.
 */
#include "bounds.h"

#include <algorithm>

namespace {

int clampPosition(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, -BoundsLimit, BoundsLimit));
}

} // namespace

int ClampSize(std::int64_t size)
{
    return int(std::clamp<std::int64_t>(size, 0, BoundsLimit));
}

TRect ClampBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height)
{
    const int l = clampPosition(left);
    const int t = clampPosition(top);
    // The largest right edge is 16777215 + 16777215 = 33554430, well within an int.
    return TRect { l, t, l + ClampSize(width), t + ClampSize(height) };
}

QPoint CentredOnScreen(const QSize& screen, const QSize& outer)
{
    // An outer width of 1200 on 1000 gives -100, raised to 0.
    return QPoint(std::max(0, (screen.width() - outer.width()) / 2),
        std::max(0, (screen.height() - outer.height()) / 2));
}
