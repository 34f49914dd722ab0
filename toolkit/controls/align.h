#pragma once

#include "enums.h"
#include "types.h"

#include <span>
#include <vector>

// A child of a container as the alignment rule sees it.
struct AlignItem {
    TAlign Align = alNone;
    TRect Bounds;
    bool Visible = true;
};

// Places the aligned children inside the rectangle: top-aligned first, then bottom, left,
// right and client. Within a pass the children go by their current position (top edge
// ascending, bottom edge descending, left edge ascending, right edge descending); ties keep the
// given order, except that the child at `cause` (or -1) comes first among its equals. Each takes
// the full width or height of what remains and its own other extent, which the rectangle then
// loses; where the remaining width or height has become negative a child keeps its own. A
// client-aligned child takes what remains unless that is empty. Returns the new bounds of every
// item; hidden and unaligned ones keep theirs.
std::vector<TRect> AlignBounds(const TRect& area, std::span<const AlignItem> items, int cause = -1);
