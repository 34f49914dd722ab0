/*
 * Walks four ellipse strokes in step, their sums laid side by side so that one kernel call
 * advances all of them. The constructor takes the walks over, StrokeTo runs them band by band, and
 * at distance 1 or 0 each stroke gets its walk back.
 */
#include "row_lanes.h"

bool RowLanes::MayJoin(const EllipseStroke& stroke, std::int64_t next)
{
    return stroke.WalksRows() && stroke.Next() == next && next >= 2;
}

RowLanes::RowLanes(const std::array<EllipseStroke*, Count>& strokes,
    const SpanWriter::Pixels& pixels, LaneKernel kernel)
    : m_kernel(kernel)
    , m_strokes(strokes)
    , m_v(strokes[0]->Next())
{
    auto& sums = m_lanes.Sums;
    for (std::size_t i = 0; i < Count; ++i) {
        const EllipseStroke::RowWalk walk = strokes[i]->HandOver(pixels);
        sums[LaneSums::Below][i] = walk.Sums.Below;
        sums[LaneSums::LimitStep][i] = walk.Sums.LimitStep;
        sums[LaneSums::ReachStep][i] = walk.Sums.ReachStep;
        sums[LaneSums::LimitDecrease][i] = walk.Sums.LimitDecrease;
        sums[LaneSums::ReachIncrease][i] = walk.Sums.ReachIncrease;
        sums[LaneSums::Left][i] = walk.LeftEnd - pixels.Bits;
        sums[LaneSums::Right][i] = sums[LaneSums::Left][i] + walk.U;
    }
}

void RowLanes::StrokeTo(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    if (m_v < last)
        return;
    // From distance 9 with `last` 0 this gives 4 pairs (9, 7, 5, 3) and leaves m_v at 1. It is 0
    // when an earlier band stopped just above the middle rows.
    const std::int64_t count = EllipseStroke::RowsDown(m_v, last);
    const qsizetype stride = pixels.Stride;
    // Mirror rows at distance v lie v rows apart, so the upper row's indices serve the lower one
    // from this second base.
    m_kernel(m_lanes, count, pixels.Bits, pixels.Bits + m_v * stride, stride, pen);
    m_v -= 2 * count;
    // NOTE: the middle rows may belong to the next band; till then the lanes keep the walks.
    if (m_v < 2 && m_v >= last)
        HandBackMiddleRows(last, pixels, pen);
}

void RowLanes::HandBackMiddleRows(
    std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    const auto& sums = m_lanes.Sums;
    for (std::size_t i = 0; i < Count; ++i) {
        EllipseStroke& stroke = *m_strokes[i];
        stroke.TakeBack(
            m_v, sums[LaneSums::Right][i] - sums[LaneSums::Left][i], sums[LaneSums::Below][i]);
        stroke.StrokeTo(last, pixels, pen);
    }
    m_v = -1;
}
