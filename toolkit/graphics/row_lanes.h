#pragma once

#include "ellipse_stroke.h"
#include "lane_walk.h"

#include <array>

// Four strokes that walk their rows one column step or none each, written together in lanes,
// band by band down to their middle rows: their steps differ only in their numbers, and the rows
// they stand on are the same when they share their middle row.
//
// NOTE: strokes of one pen may be written in any order among themselves, for whichever writes
// a pixel last writes it in the same colour; the lanes keep their order with every other figure.
class RowLanes {
public:
    static constexpr std::size_t Count = LaneSums::Lanes;

    // Whether the stroke may go on in lanes with others whose next rows lie at `next`: it walks
    // rows, stands on those rows, and they are not yet the middle ones.
    static bool MayJoin(const EllipseStroke& stroke, std::int64_t next);

    // Takes over the walks of strokes that all MayJoin at the first one's next rows; the strokes
    // stand still until the lanes reach the middle rows and hand the walks back to finish there.
    // The kernel walks the lanes.
    RowLanes(const std::array<EllipseStroke*, Count>& strokes, const SpanWriter::Pixels& pixels,
        LaneKernel kernel = ChosenLaneKernel());

    // As EllipseStroke::Next, for all four.
    std::int64_t Next() const { return m_v; }
    // As EllipseStroke::StrokeTo, for all four, in the pen of all four.
    void StrokeTo(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen);

private:
    // Hands the walks back to their strokes, which write the middle rows themselves.
    void HandBackMiddleRows(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen);

    LaneSums m_lanes;
    LaneKernel m_kernel = nullptr;
    std::array<EllipseStroke*, Count> m_strokes {};
    std::int64_t m_v = -1;
};
