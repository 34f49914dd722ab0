#pragma once

#include "types.h"

// The geometry of the concentric rings for one client area and count, in signed 32-bit
// integers with division truncated toward zero.
struct RingLayout {
    int HalfWidth = 0;
    int HalfHeight = 0;
    int StepX = 0;
    int StepY = 0;
    int CenterX = 0;
    int CenterY = 0;
    int Count = 0;

    // Whether any ring covers a pixel: no ring for a count below 1, and every ring is empty
    // when either step is 0.
    bool DrawsAnything() const { return Count >= 1 && StepX > 0 && StepY > 0; }
    // The bounding rectangle of ring i, 1 being the innermost.
    TRect Ring(int i) const
    {
        return TRect { CenterX - StepX * i, CenterY - StepY * i, CenterX + StepX * i,
            CenterY + StepY * i };
    }
};

RingLayout LayOutRings(const TRect& client, int count);
