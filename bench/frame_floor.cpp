/*
 * Times the bare writing of a frame's memory, with a ring of images large enough that a frame
 * leaves the cache before its turn returns. A shown frame is also copied into a second ring.
 */
#include "frame_floor.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <optional>

namespace {

std::size_t coldCount(qsizetype bytes)
{
    long long cache = 0;
    for (const auto& level : benchmark::CPUInfo::Get().caches)
        cache = std::max<long long>(cache, level.size);
    // A 32 MiB cache and a 1920x1080 frame of 8294400 bytes give 16 + 1 = 17 frames; with no cache
    // reported, the minimum of 2 holds.
    return std::size_t(std::max<long long>(2, 4 * cache / bytes + 1));
}

} // namespace

ColdFrames::ColdFrames(QSize size)
{
    const QImage first(size, QImage::Format_RGB32);
    m_images.assign(coldCount(first.sizeInBytes()), first);
    // NOTE: each frame gets pages of its own now, so that no paint pays for their first touch.
    for (QImage& image : m_images)
        image.fill(Qt::gray);
}

QImage& ColdFrames::Next()
{
    QImage& image = m_images[m_next];
    m_next = (m_next + 1) % m_images.size();
    return image;
}

void MeasureFloor(benchmark::State& state, QSize size, bool shown)
{
    ColdFrames frames(size);
    std::optional<ColdFrames> copies;
    if (shown)
        copies.emplace(size);
    const auto bytes = std::size_t(frames.Bytes());
    for (auto _ : state) {
        QImage& frame = frames.Next();
        std::memset(frame.bits(), 0xC0, bytes);
        if (copies)
            std::memcpy(copies->Next().bits(), frame.constBits(), bytes);
        benchmark::DoNotOptimize(frame.constBits());
        benchmark::ClobberMemory();
    }
    // Counts the frame once, even when it is also copied.
    state.SetBytesProcessed(state.iterations() * frames.Bytes());
}
