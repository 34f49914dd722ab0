#pragma once

#include "types.h"

#include <cstdint>

namespace Raster {

__extension__ using Wide = unsigned __int128;

// The largest x with x * x <= n.
std::uint64_t SquareRoot(std::uint64_t n);

} // namespace Raster

// The columns [Left, Right) of one row that a figure covers; none when Left >= Right.
struct RowCover {
    std::int64_t Left = 0;
    std::int64_t Right = 0;

    bool IsEmpty() const { return Right <= Left; }
    friend bool operator==(const RowCover&, const RowCover&) = default;
};

// Row y of the ellipse inscribed in the bounds, none outside its rows: the pixels whose centres
// lie inside the ellipse; besides, every row keeps its middle pixel (or pair) and the middle row
// (or pair) spans X1 to X2-1, so that the figure touches all four edges however thin it is.
// Exact in integers for any int bounds.
RowCover EllipseRowCover(const TRect& bounds, std::int64_t y);

// Row y of the rectangle: all its columns within its rows, none outside them.
RowCover RectangleRowCover(const TRect& bounds, std::int64_t y);
