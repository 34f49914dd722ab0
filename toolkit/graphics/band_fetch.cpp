/*
 * Walks the rows of a coming band from its outermost mirror pair inwards and issues write
 * prefetches for them, cache line by cache line. Start sets the range and the share of each call;
 * Request resumes at m_line and moves on through Advance and StartRow. A null m_line means that
 * nothing is left to ask for.
 */
#include "band_fetch.h"

#include <algorithm>

namespace {

constexpr std::ptrdiff_t lineBytes = 64;

} // namespace

BandFetch::BandFetch(const SpanWriter::Pixels& pixels, std::int64_t middleY, int top, int bottom,
    std::pair<int, int> columns)
    : m_pixels(pixels)
    , m_middleY(middleY)
    , m_top(top)
    , m_bottom(bottom)
    , m_left(columns.first)
    , m_right(columns.second)
{
}

void BandFetch::Start(std::int64_t band, std::int64_t pairs, std::size_t strokes)
{
    // Drops what the previous band left unasked, so an early return leaves Some idle.
    m_line = nullptr;
    if (band < 0 || m_left >= m_right || strokes == 0)
        return;
    m_distance = band;
    m_last = std::max<std::int64_t>(band - 2 * (pairs - 1), 0);
    m_lower = false;
    // The 2 covers the division's remainder and an unaligned start: 100 pixels, 400 bytes, touch
    // at most 6 + 2 lines.
    const std::size_t lines
        = std::size_t(m_right - m_left) * sizeof(std::uint32_t) / std::size_t(lineBytes) + 2;
    // Rounded up, so that `strokes` calls suffice: 128 lines over 50 strokes give 3 each.
    m_share = (std::size_t(2 * pairs) * lines + strokes - 1) / strokes;
    StartRow();
}

// From the row of m_distance and m_lower on, finds the first that lies within the rows.
void BandFetch::StartRow()
{
    for (; m_distance >= m_last; Advance()) {
        // With m_middleY 9, distance 9 gives rows 0 and 9, distance 1 rows 4 and 5.
        const std::int64_t y = (m_lower ? m_middleY + m_distance : m_middleY - m_distance) >> 1;
        // The middle row of an odd height is its own mirror.
        if (y < m_top || y >= m_bottom || (m_lower && m_distance == 0))
            continue;
        const auto begin = reinterpret_cast<std::uintptr_t>(m_pixels.At(m_left, int(y)));
        m_line = reinterpret_cast<const char*>(begin & ~std::uintptr_t(lineBytes - 1));
        m_rowEnd = reinterpret_cast<const char*>(m_pixels.At(m_right, int(y)));
        return;
    }
    m_line = nullptr;
}

void BandFetch::Advance()
{
    m_lower = !m_lower;
    if (!m_lower)
        m_distance -= 2;
}

void BandFetch::Request(std::size_t count)
{
    while (count > 0 && m_line) {
        const auto inRow = std::size_t((m_rowEnd - m_line + lineBytes - 1) / lineBytes);
        const std::size_t here = std::min(count, inRow);
        const char* line = m_line;
        for (std::size_t i = 0; i < here; ++i, line += lineBytes)
            __builtin_prefetch(line, 1, 3);
        count -= here;
        m_line = line;
        // A row cut short by `count` is resumed at m_line by the next call.
        if (here == inRow) {
            Advance();
            StartRow();
        }
    }
}
