#include "row_lanes.h"

#include <algorithm>

RowLanes::RowLanes(const std::array<EllipseStroke*, Count>& strokes,
    const SpanWriter::Pixels& pixels, LaneKernel kernel)
    : m_kernel(kernel)
    , m_strokes(strokes)
    , m_v(strokes[0]->m_v)
{
    auto& sums = m_lanes.Sums;
    for (std::size_t i = 0; i < Count; ++i) {
        const EllipseStroke& stroke = *strokes[i];
        const std::int64_t width2 = stroke.Width2();
        const std::int64_t height2 = stroke.Height2();
        sums[LaneSums::Below][i] = stroke.m_gap - 1;
        sums[LaneSums::LimitStep][i] = (4 * m_v + 4) * width2;
        sums[LaneSums::ReachStep][i] = (4 * std::int64_t(stroke.m_u) + 12) * height2;
        sums[LaneSums::LimitDecrease][i] = 8 * width2;
        sums[LaneSums::ReachIncrease][i] = 8 * height2;
        sums[LaneSums::Left][i] = stroke.LeftEnd(pixels) - pixels.Bits;
        sums[LaneSums::Right][i] = sums[LaneSums::Left][i] + stroke.m_u;
    }
}

void RowLanes::StrokeTo(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    if (m_v < last)
        return;
    const std::int64_t stop = std::max<std::int64_t>(last, 2);
    const std::int64_t count = m_v >= stop ? (m_v - stop) / 2 + 1 : 0;
    const qsizetype stride = pixels.Stride;
    m_kernel(m_lanes, count, pixels.Bits, pixels.Bits + m_v * stride, stride, pen);
    m_v -= 2 * count;
    // NOTE: the middle rows may belong to the next band; till then the lanes keep the walks.
    if (m_v < 2 && m_v >= last)
        HandBack(last, pixels, pen);
}

// The middle rows are the strokes' own.
void RowLanes::HandBack(std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    const auto& sums = m_lanes.Sums;
    for (std::size_t i = 0; i < Count; ++i) {
        EllipseStroke& stroke = *m_strokes[i];
        stroke.m_u = std::int32_t(sums[LaneSums::Right][i] - sums[LaneSums::Left][i]);
        stroke.m_v = std::int32_t(m_v);
        stroke.m_gap = sums[LaneSums::Below][i] + 1;
        stroke.StrokeTo(last, pixels, pen);
    }
    m_v = -1;
}
