#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

// A rectangle whose left and top edges belong to it and whose right and bottom edges do not.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // The extent saturates at the ends of int, for edges any rectangle may hold.
    int Width() const { return Extent(Left, Right); }
    int Height() const { return Extent(Top, Bottom); }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend bool operator==(const TRect&, const TRect&) = default;

private:
    static int Extent(int from, int to)
    {
        return int(std::clamp<std::int64_t>(std::int64_t(to) - from, INT_MIN, INT_MAX));
    }
};
