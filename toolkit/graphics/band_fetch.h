#pragma once

#include "span_writer.h"

#include <cstddef>
#include <cstdint>
#include <utility>

// Asks memory for the rows of the next band of a queued paint while the strokes of this band
// run, a few lines at each stroke, so that the figure that fills the next band's rows whole
// finds them in the cache rather than waiting for each.
//
// NOTE: the strokes of a band write few pixels for their time, while a fill's speed is that of
// memory; spread over the strokes, the requests cost a few instructions each and let both go
// on at once.
class BandFetch {
public:
    // The rows to come lie at distances (in half pixels) from the middle line middleY / 2, as
    // those of the queued figures do; only their part within rows [top, bottom) and the columns
    // [first, second) is asked for.
    BandFetch(const SpanWriter::Pixels& pixels, std::int64_t middleY, int top, int bottom,
        std::pair<int, int> columns);

    // Starts on the band of `pairs` pairs of rows from distance `band` inwards, its requests
    // shared among `strokes` calls of RequestShare.
    void Start(std::int64_t band, std::int64_t pairs, std::size_t strokes);
    // Asks memory for the next share of the band's lines: one stroke's share.
    void RequestShare()
    {
        if (m_line)
            Request(m_share);
    }

private:
    void Request(std::size_t count);
    void StartRow();
    void Advance();

    SpanWriter::Pixels m_pixels;
    std::int64_t m_middleY = 0;
    int m_top = 0;
    int m_bottom = 0;
    int m_left = 0;
    int m_right = 0;
    // The distance of the row pair being asked for, the last one of the band, and which of the
    // pair.
    std::int64_t m_distance = -1;
    std::int64_t m_last = 0;
    bool m_lower = false;
    const char* m_line = nullptr;
    const char* m_rowEnd = nullptr;
    std::size_t m_share = 0;
};
