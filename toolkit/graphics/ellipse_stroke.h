#pragma once

#include "span_writer.h"

#include <algorithm>
#include <cstdint>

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
public:
    EllipseStroke() = default;
    explicit EllipseStroke(const TRect& bounds);

    // Whether the walk suits the ellipse: its middle column's centre must lie inside on the top
    // row, which is not so for some very narrow ones (the middle column holds every row all the
    // same), and it must reach above the middle rows.
    static bool SuitsEllipse(const TRect& bounds);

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

    // The sums of the walk by rows where it stands: the gap less one, so that its sign says at
    // once whether the run goes on, and how the two products change.
    struct RowSums {
        std::int64_t Below = 0;
        std::int64_t LimitStep = 0;
        std::int64_t ReachStep = 0;
        std::int64_t LimitDecrease = 0;
        std::int64_t ReachIncrease = 0;
    };
    // A walk by rows as it stands: its next rows V, the left pixel of its upper row, the distance
    // U in pixels from there to the row's right pixel, and its sums.
    struct RowWalk {
        std::int64_t V = -1;
        std::uint32_t* LeftEnd = nullptr;
        std::int64_t U = 0;
        RowSums Sums;
    };
    // The walk by rows, for another to walk on (RowLanes); this one stands still till TakeBack.
    RowWalk HandOver(const SpanWriter::Pixels& pixels) const
    {
        return RowWalk { m_v, LeftEnd(pixels), m_u, SumsOfRows() };
    }
    // Goes on from where another walked the rows to: row v, its row's pixels u apart, with the
    // sum `below` of RowSums.
    void TakeBack(std::int64_t v, std::int64_t u, std::int64_t below) { StandOnRow(v, u, below); }
    // The pairs of rows a walk by rows at distance v writes down to `last`, the middle ones left.
    static std::int64_t RowsDown(std::int64_t v, std::int64_t last)
    {
        const std::int64_t stop = std::max<std::int64_t>(last, 2);
        return v >= stop ? (v - stop) / 2 + 1 : 0;
    }

private:
    void StrokeColumns(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen);
    void StartRows(std::int64_t v, std::int64_t u);
    void StrokeRows(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen);
    void FinishRows(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen);

    RowSums SumsOfRows() const;
    // The walk by rows stands on row v, its row's pixels u apart, with the sum `below`.
    void StandOnRow(std::int64_t v, std::int64_t u, std::int64_t below);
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
