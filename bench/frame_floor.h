#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>
#include <vector>

namespace benchmark {
class State;
}

// Frames of one size taken in turn from a set four times the largest cache, so that each is
// found in memory, as a window's first paint finds its backing store.
class ColdFrames {
public:
    explicit ColdFrames(QSize size);

    QImage& Next();
    qsizetype Bytes() const { return m_images.front().sizeInBytes(); }

private:
    std::vector<QImage> m_images;
    std::size_t m_next = 0;
};

// The least a repaint of a frame of the size can cost: every byte of it written once (a memset
// into cold frames) and, where it is shown, then copied once more into memory that no cache
// holds (a memcpy), as the X server takes a flushed window's pixels.
void MeasureFloor(benchmark::State& state, QSize size, bool shown);
