#include "ellipse_stroke.h"

#include <algorithm>

namespace {

// The difference a - b of two unsigned products whose difference fits 63 bits.
std::int64_t gapOf(std::uint64_t a, std::uint64_t b)
{
    return std::int64_t(a - b);
}

// The four outline pixels of one step: both ends of a row and of its mirror row.
inline void writeEnds(
    std::uint32_t* upper, std::uint32_t* lower, qsizetype left, qsizetype right, std::uint32_t pen)
{
    upper[left] = pen;
    upper[right] = pen;
    lower[left] = pen;
    lower[right] = pen;
}

} // namespace

EllipseStroke::EllipseStroke(const TRect& bounds)
    : m_middleX(std::int64_t(bounds.Left) + bounds.Right - 1)
    , m_middleY(std::int64_t(bounds.Top) + bounds.Bottom - 1)
    , m_width(bounds.Right - bounds.Left)
    , m_height(bounds.Bottom - bounds.Top)
    , m_u((m_width - 1) & 1)
    , m_v(m_height - 1)
{
    const auto w2 = std::uint64_t(Width2());
    const auto h2 = std::uint64_t(Height2());
    const auto u = std::uint64_t(m_u);
    const auto v = std::uint64_t(m_v);
    m_gap = gapOf(v * v * w2, h2 * (w2 - u * u));
}

bool EllipseStroke::SuitsEllipse(const TRect& bounds)
{
    const std::uint64_t width = std::uint64_t(std::int64_t(bounds.Right) - bounds.Left);
    const std::int64_t top = std::int64_t(bounds.Bottom) - bounds.Top - 1;
    const std::uint64_t middle = (width - 1) & 1;
    const auto t = std::uint64_t(top);
    return top >= 2 && t * t * width * width <= (t + 1) * (t + 1) * (width * width - middle);
}

void EllipseStroke::StrokeColumns(
    std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    const std::int64_t v = m_v;
    if (v < last)
        return;
    // NOTE: the walk runs on copies, which stay in registers while it writes pixels. Both rows
    // are addressed from where the walk stands: `left` and `right` are the columns of the row's
    // two pixels relative to its left one there.
    const qsizetype stride = pixels.Stride;
    std::uint32_t* upper = LeftEnd(pixels);
    std::uint32_t* lower = upper + v * stride;
    const std::int64_t height2 = Height2();
    const std::int64_t width2 = Width2();
    const std::int64_t limitIncrease = 8 * height2;
    const std::int64_t reachDecrease = 8 * width2;
    // The gap negated, so that its sign says at once whether the next pixel lies a row further in.
    std::int64_t inward = -m_gap;
    std::int64_t limitStep = (4 * std::int64_t(m_u) + 4) * height2;
    std::int64_t reachStep = (4 * v - 4) * width2;
    qsizetype left = 0;
    qsizetype right = m_u;
    const qsizetype end = -qsizetype((m_width - 1 - m_u) >> 1);
    // The middle column of an odd width has one pixel a row, written twice.
    writeEnds(upper, lower, 0, right, pen);
    // NOTE: the loop counts the row steps left before the band's last row rather than follow v,
    // for it runs for every pixel of the flat parts.
    const std::int64_t rowsBefore = (v - std::max<std::int64_t>(last, 2)) >> 1;
    std::int64_t rows = rowsBefore;
    while (left != end) {
        inward -= limitStep;
        limitStep += limitIncrease;
        // All ones when the next pixel lies a row further in; the gap lies near 0, so negating
        // it does not overflow.
        const std::int64_t down = inward >> 63;
        inward += reachStep & down;
        reachStep -= reachDecrease & down;
        upper += stride & down;
        lower -= stride & down;
        --left;
        ++right;
        rows += down;
        if ((inward | rows) < 0) {
            const std::int64_t at = v - 2 * (rowsBefore - rows);
            // This column holds more than one outline pixel, or reaches the middle rows: the
            // rows below the last column's take over, their outer row ending there.
            if (inward < 0 || at < 2) {
                StartRows(at, right - left - 2);
                return;
            }
            m_u = std::int32_t(right - left);
            m_v = std::int32_t(at);
            m_gap = -inward;
            return;
        }
        writeEnds(upper, lower, left, right, pen);
    }
    StartRows(v - 2 * (rowsBefore - rows) - 2, right - left);
}

// Row v comes next; its outer row ends at u, which is also where row v's own centre
// inside reaches.
void EllipseStroke::StartRows(std::int64_t v, std::int64_t u)
{
    m_byColumns = false;
    m_v = std::int32_t(v);
    m_u = std::int32_t(u);
    const auto outer = std::uint64_t(v + 2);
    const auto reach = std::uint64_t(u + 2);
    const auto h2 = std::uint64_t(Height2());
    m_gap = gapOf(reach * reach * h2, std::uint64_t(Width2()) * (h2 - outer * outer));
}

void EllipseStroke::StrokeRows(
    std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    const std::int64_t v = m_v;
    if (v < last)
        return;
    const qsizetype stride = pixels.Stride;
    std::uint32_t* upper = LeftEnd(pixels);
    std::uint32_t* lower = upper + v * stride;
    const RowSums sums = SumsOfRows();
    const std::int64_t limitDecrease = sums.LimitDecrease;
    const std::int64_t reachIncrease = sums.ReachIncrease;
    std::int64_t below = sums.Below;
    std::int64_t limitStep = sums.LimitStep;
    std::int64_t reachStep = sums.ReachStep;
    qsizetype left = 0;
    qsizetype right = m_u;
    const std::int64_t count = RowsDown(v, last);
    for (std::int64_t rows = count; rows > 0; --rows) {
        below -= limitStep;
        limitStep -= limitDecrease;
        const std::int64_t step = below >> 63;
        below += reachStep & step;
        reachStep += reachIncrease & step;
        left += step;
        right -= step;
        writeEnds(upper, lower, left, right, pen);
        // A row of a flatter part of the edge holds a longer run, outwards.
        while (below < 0) {
            below += reachStep;
            reachStep += reachIncrease;
            --left;
            ++right;
            writeEnds(upper, lower, left, right, pen);
        }
        upper += stride;
        lower -= stride;
    }
    StandOnRow(v - 2 * count, right - left, below);
    FinishRows(last, pixels, pen);
}

EllipseStroke::RowSums EllipseStroke::SumsOfRows() const
{
    const std::int64_t width2 = Width2();
    const std::int64_t height2 = Height2();
    return RowSums { m_gap - 1, (4 * std::int64_t(m_v) + 4) * width2,
        (4 * std::int64_t(m_u) + 12) * height2, 8 * width2, 8 * height2 };
}

void EllipseStroke::StandOnRow(std::int64_t v, std::int64_t u, std::int64_t below)
{
    m_u = std::int32_t(u);
    m_v = std::int32_t(v);
    m_gap = below + 1;
}

// Once the rows above them are written, writes the middle rows if `last` reaches them.
void EllipseStroke::FinishRows(
    std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    if (m_v < 2 && m_v >= last)
        StrokeMiddle(pixels, pen);
}

// The middle row or pair spans the width: its runs reach from the outer row's end to the sides.
void EllipseStroke::StrokeMiddle(const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    const int count = (m_width - 1 - std::min(m_u + 2, m_width - 1)) / 2 + 1;
    const int left = int((m_middleX - (m_width - 1)) >> 1);
    const int right = int((m_middleX + (m_width - 1)) >> 1) + 1 - count;
    const int upper = int((m_middleY - m_v) >> 1);
    SpanWriter::FillPixels(pixels.At(left, upper), count, pen);
    SpanWriter::FillPixels(pixels.At(right, upper), count, pen);
    if (m_v == 1) {
        const int lower = upper + 1;
        SpanWriter::FillPixels(pixels.At(left, lower), count, pen);
        SpanWriter::FillPixels(pixels.At(right, lower), count, pen);
    }
    m_v = -1;
}
