#pragma once

#include <QtGlobal>
#include <cstdint>

// The walks by rows of four outlines that stand on the same rows, as sums in lanes: those of
// EllipseStroke's walk by rows, a stroke a lane, and where each lane's pixels lie in the upper
// row, as indices from the image's first pixel. A lane's pixels in the lower row lie as far
// beyond the lower row's pointer.
struct LaneSums {
    enum Sum { Below, LimitStep, ReachStep, LimitDecrease, ReachIncrease, Left, Right, Count };
    static constexpr int Lanes = 4;

    alignas(32) std::int64_t Sums[Count][Lanes] {};
};

using LaneKernel = void (*)(LaneSums& lanes, std::int64_t count, std::uint32_t* upperBits,
    std::uint32_t* lowerBits, qsizetype stride, std::uint32_t pen);

// A kernel writes `count` pairs of rows inwards, in the pen, from the rows at upperBits and
// lowerBits: each pair inwards, the upper row is one row further on and the lower one one row
// nearer. The two kernels give the same pixels: a lane after the other, and the lanes in one
// vector, to be called only where VectorLanes(). ChosenLaneKernel is the vector one there.
LaneKernel ChosenLaneKernel();
void WalkLanesPlain(LaneSums& lanes, std::int64_t count, std::uint32_t* upperBits,
    std::uint32_t* lowerBits, qsizetype stride, std::uint32_t pen);
bool VectorLanes();
void WalkLanesVector(LaneSums& lanes, std::int64_t count, std::uint32_t* upperBits,
    std::uint32_t* lowerBits, qsizetype stride, std::uint32_t pen);
