#pragma once

#include "types.h"

#include <QRect>
#include <QRgb>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

class QPainter;

// One row of a figure: its outline covers [Left, InteriorLeft) and [InteriorRight, Right), its
// interior [InteriorLeft, InteriorRight). A row that is all outline has InteriorLeft and
// InteriorRight both at Right.
struct RowSpans {
    int Left = 0;
    int InteriorLeft = 0;
    int InteriorRight = 0;
    int Right = 0;
};

// Row y of a non-empty rectangle: the top and bottom rows are outline, the others have one
// outline pixel at each end.
RowSpans RectangleRow(const TRect& bounds, int y);

// Calls visit(y, row) for the rows of a non-empty rectangle from top to bottom - 1, which lie
// within the rectangle's rows.
template <typename Visit>
void ForEachRectangleRow(const TRect& bounds, int top, int bottom, Visit&& visit)
{
    for (int y = top; y < bottom; ++y)
        visit(y, RectangleRow(bounds, y));
}

namespace Raster {

__extension__ using Wide = unsigned __int128;

std::uint64_t SquareRoot(std::uint64_t n);

} // namespace Raster

// The rows of the ellipse inscribed in a non-empty bounding rectangle, walked in pairs of mirror
// rows from the outer rows inwards.
//
// A pixel belongs to the figure when its centre lies inside the inscribed ellipse; besides, every
// row keeps its middle pixel (or pair) and the middle row (or pair) spans X1 to X2-1, so that
// the figure touches all four edges however thin it is. The outline is the figure's pixels that
// have a side neighbour outside it: 1 pixel wide and 8-connected. The figure is symmetric about
// both middle lines, and a W x H figure is the H x W one transposed. Integer arithmetic only, in
// 64 bits for sides that FitsNarrowWalk, in 128 bits for any int bounds.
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

// Where the canvas's spans land during one paint: straight into the 32-bit image behind a raster
// painter when the painter only translates and has no clipping of its own (then the paint
// engine's system clip, such as the region of a partial update, is applied here), otherwise
// through the painter's fillRect. Both give the same pixels.
class SpanWriter {
public:
    void Begin(QPainter& painter);
    void End();

    // The rectangles, in painter coordinates, where pixels may be written: disjoint, each
    // needing its own pass over a figure's rows. Outside them nothing would show.
    const std::vector<QRect>& Clip() const { return m_clip; }
    // Whether painter coordinates map one to one onto device pixels.
    bool Unscaled() const { return m_unscaled; }
    // The image's pixels in painter coordinates.
    struct Pixels {
        std::uint32_t* Bits = nullptr;
        qsizetype Stride = 0;
        int Dx = 0;
        int Dy = 0;

        // The index in Bits of pixel (0, y); (0, y) itself may lie outside the image.
        qsizetype Row(int y) const { return qsizetype(y + Dy) * Stride + Dx; }
        std::uint32_t* At(int x, int y) const { return Bits + (Row(y) + x); }
    };
    // Where spans go straight into the image; no Bits when they go through the painter.
    const Pixels& Direct() const { return m_pixels; }

    // Paints [left, right) of row y, within one of the clip rectangles.
    void Fill(int y, int left, int right, QRgb color)
    {
        if (m_pixels.Bits)
            FillPixels(m_pixels.At(left, y), right - left, color);
        else
            FillThroughPainter(y, left, right, color);
    }

    // Paints a rectangle within one of the clip rectangles: row by row straight into the image
    // when spans go there, else through the painter's own fill. When Unscaled, the pixels are
    // those of its rows' spans.
    void FillRect(const TRect& rect, QRgb color);

    static void FillPixels(std::uint32_t* pixels, int count, std::uint32_t color)
    {
        if (count >= 8) {
            FillLong(pixels, count, color);
            return;
        }
        for (int i = 0; i < count; ++i)
            pixels[i] = color;
    }

private:
    static void FillLong(std::uint32_t* pixels, int count, std::uint32_t color);
    void FillThroughPainter(int y, int left, int right, QRgb color);
    bool BeginDirect(QPainter& painter);

    QPainter* m_painter = nullptr;
    Pixels m_pixels;
    std::vector<QRect> m_clip;
    bool m_unscaled = false;
};

// Writes the outline of an ellipse that lies wholly within the image and FitsNarrowWalk: the
// same pixels as the outline runs of its rows, walked in the same order of distance from the
// middle line.
//
// NOTE: near the top and bottom, where the edge is flat, every column holds one outline pixel,
// for the outline is the same when rows and columns swap roles. There the walk goes column by
// column, one row step or none each time; from the first column that holds more than one outline
// pixel it goes row by row, one column step or none each time, mostly. Each step writes the four
// mirror pixels, with a mask rather than a branch where the step is taken or not, since the
// processor would often guess such a branch wrong.
class EllipseStroke {
    friend class RowLanes;

public:
    EllipseStroke() = default;
    explicit EllipseStroke(const TRect& bounds);

    // Whether the walk suits the ellipse: its middle column's centre must lie inside on the top
    // row, which is not so for some very narrow ones (the middle column holds every row all the
    // same), and it must reach above the middle rows.
    static bool Suits(const TRect& bounds);

    // The distance from the middle line of the next rows to write; -1 when all are written.
    std::int64_t Next() const { return m_v; }
    // Whether the walk has gone on to rows, one column step or none each.
    bool WalksRows() const { return !m_byColumns; }

    // Writes the rows down to distance `last` from the middle line.
    void StrokeTo(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
    {
        if (m_byColumns)
            StrokeColumns(last, pixels, pen);
        if (!m_byColumns)
            StrokeRows(last, pixels, pen);
    }

private:
    void StrokeColumns(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen);
    void StartRows(std::int64_t v, std::int64_t u);
    void StrokeRows(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen);
    void FinishRows(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen);

    // The sums of the walk by rows where it stands: the gap less one, so that its sign says at
    // once whether the run goes on, and how the two products change.
    struct RowSums {
        std::int64_t Below = 0;
        std::int64_t LimitStep = 0;
        std::int64_t ReachStep = 0;
        std::int64_t LimitDecrease = 0;
        std::int64_t ReachIncrease = 0;
    };
    RowSums SumsOfRows() const;
    // The walk by rows stands on row v, its row's pixels u apart, with the sum `below`.
    void StandOnRow(std::int64_t v, std::int64_t u, std::int64_t below);
    // The pairs of rows a walk by rows at distance v writes down to `last`, the middle ones left.
    static std::int64_t RowsDown(std::int64_t v, std::int64_t last)
    {
        const std::int64_t stop = std::max<std::int64_t>(last, 2);
        return v >= stop ? (v - stop) / 2 + 1 : 0;
    }
    void StrokeMiddle(const SpanWriter::Pixels& pixels, std::uint32_t pen);
    // The left pixel of the upper row the walk stands on.
    std::uint32_t* LeftEnd(const SpanWriter::Pixels& pixels) const
    {
        return pixels.At(int((m_middleX - m_u) >> 1), int((m_middleY - m_v) >> 1));
    }

    std::int64_t Width2() const { return std::int64_t(m_width) * m_width; }
    std::int64_t Height2() const { return std::int64_t(m_height) * m_height; }

    // NOTE: the state is kept small, for a paint walks a thousand strokes band by band and
    // their states share the cache with the band's rows; the steps of the products follow from
    // u and v (see the walks).
    std::int64_t m_middleX = 0;
    std::int64_t m_middleY = 0;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    // In half pixels from the centre: by columns, the next outline pixel (u, v); by rows, the
    // next row v and where its outer row ends, u. Either way u is also the distance in pixels
    // between the left and the right pixel of a row.
    std::int32_t m_u = 0;
    std::int32_t m_v = -1;
    // NOTE: the walk follows the difference of two products that may need all 64 bits unsigned,
    // but which lie within a step or two of each other: by columns v^2 W^2 - H^2 (W^2 - u^2), the
    // next pixel being outside when it is above 0; by rows (u + 2)^2 H^2 - W^2 (H^2 - v^2) for
    // the row before v, the run going on while it is 0 or below once the row is v.
    std::int64_t m_gap = 0;
    bool m_byColumns = true;
};
