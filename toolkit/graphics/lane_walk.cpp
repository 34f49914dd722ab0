/*
 * Writes the outer rows of several ellipse outlines at once, each lane carrying one walk by rows
 * with the arithmetic of EllipseStroke::StrokeRows. ChosenLaneKernel picks between a kernel that
 * finishes one lane before the next and an AVX2 one that takes four lanes down together, row by
 * row. Both read their state from a LaneSums and store back what changed, so a later call can walk
 * on. The lanes share the pen, the stride, the row count and the two base pointers, so their walks
 * must stand at the same distance from their middle lines.
 */
#include "lane_walk.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

LaneKernel ChosenLaneKernel()
{
    return VectorLanes() ? WalkLanesVector : WalkLanesPlain;
}

// Neither kernel has a case for the middle rows, so count must stop above them, as RowsDown does.
// A count of 0 leaves the sums as they were.
void WalkLanesPlain(LaneSums& lanes, std::int64_t count, std::uint32_t* upperBits,
    std::uint32_t* lowerBits, qsizetype stride, std::uint32_t pen)
{
    auto& sums = lanes.Sums;
    for (int i = 0; i < LaneSums::Lanes; ++i) {
        std::int64_t below = sums[LaneSums::Below][i];
        std::int64_t limitStep = sums[LaneSums::LimitStep][i];
        std::int64_t reachStep = sums[LaneSums::ReachStep][i];
        const std::int64_t limitDecrease = sums[LaneSums::LimitDecrease][i];
        const std::int64_t reachIncrease = sums[LaneSums::ReachIncrease][i];
        qsizetype left = sums[LaneSums::Left][i];
        qsizetype right = sums[LaneSums::Right][i];
        std::uint32_t* lower = lowerBits;
        for (std::int64_t rows = count; rows > 0; --rows) {
            below -= limitStep;
            limitStep -= limitDecrease;
            do {
                // The mask is -1 while the run goes on and 0 otherwise, so the first pass also
                // writes a row that takes no step. With below 5, limitStep 20, reachStep 8 and
                // reachIncrease 2, below falls to -15, then rises to -7 and to 3: two columns
                // outwards, two pixels at each end.
                const std::int64_t step = below >> 63;
                below += reachStep & step;
                reachStep += reachIncrease & step;
                left += step;
                right -= step;
                upperBits[left] = pen;
                upperBits[right] = pen;
                lower[left] = pen;
                lower[right] = pen;
            } while (below < 0);
            left += stride;
            right += stride;
            // The columns have just grown by a stride for the upper row, so the lower base drops
            // by two to move one row up. With stride 100, column 5 becomes 105 and lower[105] lies
            // 95 pixels after lowerBits - 200, which is column 5 a row higher.
            lower -= 2 * stride;
        }
        sums[LaneSums::Below][i] = below;
        sums[LaneSums::LimitStep][i] = limitStep;
        sums[LaneSums::ReachStep][i] = reachStep;
        // The stored columns include count strides: walking on with the same upperBits needs a
        // lowerBits moved back by 2 * count * stride.
        sums[LaneSums::Left][i] = left;
        sums[LaneSums::Right][i] = right;
    }
}

#if defined(__x86_64__)

bool VectorLanes()
{
    // The processor is asked once, on the first call.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

namespace {

// Only these functions are built for AVX2, so the rest of the program runs on processors without
// it. A helper marked this way can be inlined only into a function with the same target.
#define TK_LANES __attribute__((target("avx2"), always_inline)) inline

// The lanes of a walk by rows: the sums of EllipseStroke::StrokeRows and where the pixels are.
struct Walk {
    __m256i Below;
    __m256i LimitStep;
    __m256i ReachStep;
    __m256i LimitDecrease;
    __m256i ReachIncrease;
    __m256i Left;
    __m256i Right;
};

// The aligned load and store need each row of four sums to start on a 32-byte boundary, and fault
// otherwise.
TK_LANES __m256i loadLane(const std::int64_t (&lane)[4])
{
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(lane));
}

TK_LANES void storeLane(std::int64_t (&lane)[4], __m256i value)
{
    _mm256_store_si256(reinterpret_cast<__m256i*>(lane), value);
}

// Moves the lanes of `step` (all ones or none) a column outwards.
TK_LANES void stepOut(Walk& walk, __m256i step)
{
    walk.Below = _mm256_add_epi64(walk.Below, _mm256_and_si256(walk.ReachStep, step));
    walk.ReachStep = _mm256_add_epi64(walk.ReachStep, _mm256_and_si256(walk.ReachIncrease, step));
    walk.Left = _mm256_add_epi64(walk.Left, step);
    walk.Right = _mm256_sub_epi64(walk.Right, step);
}

TK_LANES void writeLane(std::uint32_t* upperBits, std::uint32_t* lowerBits, std::int64_t left,
    std::int64_t right, std::uint32_t pen)
{
    upperBits[left] = pen;
    upperBits[right] = pen;
    lowerBits[left] = pen;
    lowerBits[right] = pen;
}

// NOTE: the columns come out of the vectors in registers. Storing a vector and reading it back a
// lane at a time was tried and dropped: each read waited for the whole vector's store.
TK_LANES void writeLanes(
    const Walk& walk, std::uint32_t* upperBits, std::uint32_t* lowerBits, std::uint32_t pen)
{
    const __m128i lefts0 = _mm256_castsi256_si128(walk.Left);
    const __m128i rights0 = _mm256_castsi256_si128(walk.Right);
    const __m128i lefts1 = _mm256_extracti128_si256(walk.Left, 1);
    const __m128i rights1 = _mm256_extracti128_si256(walk.Right, 1);
    writeLane(upperBits, lowerBits, _mm_cvtsi128_si64(lefts0), _mm_cvtsi128_si64(rights0), pen);
    writeLane(
        upperBits, lowerBits, _mm_extract_epi64(lefts0, 1), _mm_extract_epi64(rights0, 1), pen);
    writeLane(upperBits, lowerBits, _mm_cvtsi128_si64(lefts1), _mm_cvtsi128_si64(rights1), pen);
    writeLane(
        upperBits, lowerBits, _mm_extract_epi64(lefts1, 1), _mm_extract_epi64(rights1, 1), pen);
}

} // namespace

// NOTE: a lane whose row holds a longer run steps on alone while the others write their last
// pixels again, which changes nothing.
__attribute__((target("avx2"))) void WalkLanesVector(LaneSums& lanes, std::int64_t count,
    std::uint32_t* upperBits, std::uint32_t* lowerBits, qsizetype stride, std::uint32_t pen)
{
    // The rows of Sums are taken by number in the order of Walk's members, so the two orders must
    // change together, along with the stores below.
    Walk walk { loadLane(lanes.Sums[0]), loadLane(lanes.Sums[1]), loadLane(lanes.Sums[2]),
        loadLane(lanes.Sums[3]), loadLane(lanes.Sums[4]), loadLane(lanes.Sums[5]),
        loadLane(lanes.Sums[6]) };
    const __m256i zero = _mm256_setzero_si256();
    const __m256i rowStep = _mm256_set1_epi64x(stride);
    for (std::int64_t rows = count; rows > 0; --rows) {
        walk.Below = _mm256_sub_epi64(walk.Below, walk.LimitStep);
        walk.LimitStep = _mm256_sub_epi64(walk.LimitStep, walk.LimitDecrease);
        // AVX2 has no arithmetic right shift of 64-bit lanes, so comparing 0 > Below makes the
        // mask that the plain kernel gets from below >> 63.
        stepOut(walk, _mm256_cmpgt_epi64(zero, walk.Below));
        writeLanes(walk, upperBits, lowerBits, pen);
        // The mask collects the four sign bits, so the loop ends once no lane is below 0. Sums of
        // -3, 4, 0 and -10 give 9: lanes 0 and 3 step again.
        while (_mm256_movemask_pd(_mm256_castsi256_pd(walk.Below)) != 0) {
            stepOut(walk, _mm256_cmpgt_epi64(zero, walk.Below));
            writeLanes(walk, upperBits, lowerBits, pen);
        }
        walk.Left = _mm256_add_epi64(walk.Left, rowStep);
        walk.Right = _mm256_add_epi64(walk.Right, rowStep);
        lowerBits -= 2 * stride;
    }
    // LimitDecrease and ReachIncrease stay constant through the walk, so rows 3 and 4 are not
    // stored.
    storeLane(lanes.Sums[0], walk.Below);
    storeLane(lanes.Sums[1], walk.LimitStep);
    storeLane(lanes.Sums[2], walk.ReachStep);
    storeLane(lanes.Sums[5], walk.Left);
    storeLane(lanes.Sums[6], walk.Right);
}

#undef TK_LANES

#else

bool VectorLanes()
{
    return false;
}

// Keeps the name defined for ChosenLaneKernel on other processors, where VectorLanes never selects
// it.
void WalkLanesVector(LaneSums& lanes, std::int64_t count, std::uint32_t* upperBits,
    std::uint32_t* lowerBits, qsizetype stride, std::uint32_t pen)
{
    WalkLanesPlain(lanes, count, upperBits, lowerBits, stride, pen);
}

#endif
