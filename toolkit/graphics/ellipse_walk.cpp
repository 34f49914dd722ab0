#include "ellipse_walk.h"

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
