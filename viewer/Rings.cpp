#include "Rings.h"

RingLayout LayOutRings(const TRect& client, int count)
{
    RingLayout rings;
    rings.Count = count;
    rings.HalfWidth = (client.Right - client.Left) / 2;
    rings.HalfHeight = (client.Bottom - client.Top) / 2;
    // NOTE: a count of 0 would divide by zero; such a count draws nothing anyway.
    if (count != 0) {
        rings.StepX = rings.HalfWidth / count;
        rings.StepY = rings.HalfHeight / count;
    }
    rings.CenterX = rings.HalfWidth + client.Left;
    rings.CenterY = rings.HalfHeight + client.Top;
    return rings;
}
