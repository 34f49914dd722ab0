#include "cover_rule.h"

#include <algorithm>
#include <cstdlib>

std::uint64_t Raster::SquareRoot(std::uint64_t n)
{
    if (n == 0)
        return 0;
    // NOTE: Newton's step from a guess at or above the root moves down to the floor of the root.
    const int bits = 64 - __builtin_clzll(n);
    std::uint64_t x = std::uint64_t(1) << ((bits + 1) / 2);
    for (;;) {
        const std::uint64_t next = (x + n / x) / 2;
        if (next >= x)
            return x;
        x = next;
    }
}

// NOTE: in half-pixel units from the centre, a W x H ellipse has semi-axes W and H, and the
// centre of pixel (u, v) lies inside it when u^2 H^2 <= W^2 (H^2 - v^2); u has the parity of
// W - 1 and v that of H - 1. Both products fit 128 bits for sides up to 2^32.
RowCover EllipseRowCover(const TRect& bounds, std::int64_t y)
{
    if (bounds.IsEmpty() || y < bounds.Top || y >= bounds.Bottom)
        return {};
    const std::int64_t width = std::int64_t(bounds.Right) - bounds.Left;
    const std::int64_t height = std::int64_t(bounds.Bottom) - bounds.Top;
    const std::int64_t middleX = std::int64_t(bounds.Left) + bounds.Right - 1;
    const std::int64_t v = std::abs(2 * y - (std::int64_t(bounds.Top) + bounds.Bottom - 1));
    // The half-pixel distance from the middle to the centres of the row's end pixels.
    std::int64_t extent = width - 1;
    if (v > 1) {
        const Raster::Wide height2 = Raster::Wide(height) * Raster::Wide(height);
        const Raster::Wide limit = Raster::Wide(width) * Raster::Wide(width)
            * (height2 - Raster::Wide(v) * Raster::Wide(v));
        // u^2 H^2 <= L holds exactly when u^2 <= floor(L / H^2).
        auto u = std::int64_t(Raster::SquareRoot(std::uint64_t(limit / height2)));
        const std::int64_t parity = (width - 1) & 1;
        if ((u - parity) & 1)
            --u;
        extent = std::max(u, parity);
    }
    return RowCover { (middleX - extent) >> 1, ((middleX + extent) >> 1) + 1 };
}

RowCover RectangleRowCover(const TRect& bounds, std::int64_t y)
{
    if (bounds.IsEmpty() || y < bounds.Top || y >= bounds.Bottom)
        return {};
    return RowCover { bounds.Left, bounds.Right };
}
