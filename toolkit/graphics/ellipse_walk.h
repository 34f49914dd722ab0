#pragma once

#include "cover_rule.h"
#include "span_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

// The rows of the ellipse inscribed in a non-empty bounding rectangle, walked in pairs of mirror
// rows from the outer rows inwards.
//
// Its pixels are those of EllipseRowCover, found by additions rather than a square root a row
// (tst_canvas holds the two to the same pixels, through ReferenceRaster). The outline is the
// figure's pixels that have a side neighbour outside it: 1 pixel wide and 8-connected. The figure
// is symmetric about both middle lines, and a W x H figure is the H x W one transposed. Integer
// arithmetic only, in 64 bits for sides that FitsNarrowWalk, in 128 bits for any int bounds.
//
// NOTE: in half-pixel units from the centre, the centre of pixel (u, v) lies inside the ellipse
// when u^2 H^2 <= W^2 (H^2 - v^2). Going inwards from one row to the next, the largest such u
// follows from the last one by additions.
template <typename Int> class EllipseWalk {
public:
    // A walk that is over.
    EllipseWalk() = default;
    // Walks rows top to bottom - 1, which lie within the figure's rows.
    EllipseWalk(const TRect& bounds, int top, int bottom)
        : m_width(std::int64_t(bounds.Right) - bounds.Left)
        , m_height(std::int64_t(bounds.Bottom) - bounds.Top)
        , m_middleX(std::int64_t(bounds.Left) + bounds.Right - 1)
        , m_middleY(std::int64_t(bounds.Top) + bounds.Bottom - 1)
        , m_parity((m_width - 1) & 1)
        , m_width2(Int(m_width) * Int(m_width))
        , m_height2(Int(m_height) * Int(m_height))
    {
        const std::int64_t vTop = 2 * std::int64_t(top) - m_middleY;
        const std::int64_t vBottom = 2 * (std::int64_t(bottom) - 1) - m_middleY;
        m_v = std::max(std::abs(vTop), std::abs(vBottom));
        m_last = (vTop <= 0 && vBottom >= 0) ? ((m_height - 1) & 1)
                                             : std::min(std::abs(vTop), std::abs(vBottom));
        // The walk starts on the row outside the first one, if the figure has it.
        m_start = std::min(m_v + 2, m_height - 1);
        m_limit = m_width2 * (m_height2 - Int(m_start) * Int(m_start));
        m_u = Reach(m_limit);
        m_nextReach = Int(m_u + 2) * Int(m_u + 2) * m_height2;
        m_reachStep = Int(4 * m_u + 12) * m_height2;
        m_limitStep = Int(4 * m_v + 4) * m_width2;
        m_outer = m_start > m_v ? std::max(m_u, m_parity) : -2;
    }

    // The distance from the middle line, in half pixels, of the next pair of rows; -1 when the
    // walk is over. Rows at the same distance from the middle line of figures with the same
    // Y1 + Y2 are the same rows.
    std::int64_t Next() const { return m_v >= m_last ? m_v : -1; }

    // Calls visit(upper, lower, row) for each pair of mirror rows down to distance `last`;
    // upper is lower on the middle row of an odd height. Either may lie outside the rows asked
    // for when those are not symmetric about the middle line.
    template <typename Visit> void WalkTo(std::int64_t last, Visit&& visit)
    {
        // NOTE: the walk runs on copies, which stay in registers while the visitor writes pixels.
        const std::int64_t width = m_width;
        const std::int64_t middleX = m_middleX;
        const std::int64_t middleY = m_middleY;
        const std::int64_t parity = m_parity;
        const std::int64_t start = m_start;
        const Int limitDecrease = 8 * m_width2;
        const Int reachIncrease = 8 * m_height2;
        std::int64_t v = m_v;
        std::int64_t u = m_u;
        std::int64_t outer = m_outer;
        Int limit = m_limit;
        Int limitStep = m_limitStep;
        Int nextReach = m_nextReach;
        Int reachStep = m_reachStep;
        for (const std::int64_t stop = std::max(last, m_last); v >= stop; v -= 2) {
            if (v < start) {
                limit += limitStep;
                // NOTE: rows where the edge is steep move by one step or none, as a mask rather
                // than a branch that the processor would often guess wrong.
                const Int step = -Int(nextReach <= limit);
                u += std::int64_t(step & 2);
                nextReach += reachStep & step;
                reachStep += reachIncrease & step;
                // A flat part of a large figure may move far in one row: past a few steps the
                // square root finds the end sooner.
                for (int steps = 0; nextReach <= limit; ++steps) {
                    if (steps == 8) {
                        u = Reach(limit);
                        nextReach = Int(u + 2) * Int(u + 2) * m_height2;
                        reachStep = Int(4 * u + 12) * m_height2;
                        break;
                    }
                    u += 2;
                    nextReach += reachStep;
                    reachStep += reachIncrease;
                }
            }
            // Every row keeps its middle pixel or pair; the middle row or pair spans the width.
            const std::int64_t extent = v <= 1 ? width - 1 : std::max(u, parity);
            // A pixel is outline when it ends its row or lies beyond the outer row's end.
            const std::int64_t inner = std::min(outer, extent - 2);
            RowSpans row;
            row.Left = int((middleX - extent) >> 1);
            row.Right = int(((middleX + extent) >> 1) + 1);
            if (inner >= 0) {
                row.InteriorLeft = int((middleX - inner) >> 1);
                row.InteriorRight = int(((middleX + inner) >> 1) + 1);
            } else {
                row.InteriorLeft = row.Right;
                row.InteriorRight = row.Right;
            }
            visit(int((middleY - v) >> 1), int((middleY + v) >> 1), row);
            outer = extent;
            limitStep -= limitDecrease;
        }
        m_v = v;
        m_u = u;
        m_outer = outer;
        m_limit = limit;
        m_limitStep = limitStep;
        m_nextReach = nextReach;
        m_reachStep = reachStep;
    }

private:
    // The largest u of the right parity with u^2 H^2 <= limit.
    std::int64_t Reach(Int limit) const
    {
        // NOTE: u^2 H^2 <= L holds exactly when u^2 <= floor(L / H^2), which fits 64 bits.
        std::int64_t u = std::int64_t(Raster::SquareRoot(std::uint64_t(limit / m_height2)));
        if ((u - m_parity) & 1)
            --u;
        return u;
    }

    std::int64_t m_width = 0;
    std::int64_t m_height = 0;
    // Twice the middle lines' coordinates, as pixel centres: X1 + X2 - 1 and Y1 + Y2 - 1.
    std::int64_t m_middleX = 0;
    std::int64_t m_middleY = 0;
    // The smallest half-width a row can have: 0 for an odd width, 1 for an even one.
    std::int64_t m_parity = 0;
    Int m_width2 = 0;
    Int m_height2 = 0;
    std::int64_t m_v = -1;
    std::int64_t m_last = 0;
    std::int64_t m_start = 0;
    // The largest u inside on row m_v, and the half-width of the row outside it.
    std::int64_t m_u = 0;
    std::int64_t m_outer = 0;
    Int m_limit = 0; // W^2 (H^2 - v^2)
    // NOTE: unsigned, so that it may wrap below 0 once past the middle row, where it is not used.
    Int m_limitStep = 0; // W^2 ((v + 2)^2 - v^2) for v = m_v
    Int m_nextReach = 0; // (u + 2)^2 H^2
    Int m_reachStep = 0; // (u + 4)^2 H^2 - (u + 2)^2 H^2
};

// Whether 64 bits hold the walk of an ellipse of the width and height.
inline bool FitsNarrowWalk(std::int64_t width, std::int64_t height)
{
    return width < 65534 && height < 65534;
}

// Calls visit(y, row) once for each row y of the ellipse inscribed in a non-empty bounding
// rectangle, for the rows from top to bottom - 1, which lie within the rectangle's rows.
template <typename Visit>
void ForEachEllipseRow(const TRect& bounds, int top, int bottom, Visit&& visit)
{
    const auto visitPair = [&](int upper, int lower, const RowSpans& row) {
        if (upper >= top && upper < bottom)
            visit(upper, row);
        if (lower != upper && lower >= top && lower < bottom)
            visit(lower, row);
    };
    if (FitsNarrowWalk(
            std::int64_t(bounds.Right) - bounds.Left, std::int64_t(bounds.Bottom) - bounds.Top))
        EllipseWalk<std::uint64_t>(bounds, top, bottom).WalkTo(0, visitPair);
    else
        EllipseWalk<Raster::Wide>(bounds, top, bottom).WalkTo(0, visitPair);
}
