#pragma once

#include "enums.h"
#include "types.h"

#include <array>

// One pixel line of a toolbar's etched edge, in the light or the dark shade of the palette.
struct EdgeStrip {
    TRect Rect;
    bool Light = false;
};

// The lines a toolbar draws along its listed sides, in drawing order.
struct EdgeStrips {
    std::array<EdgeStrip, 8> Strips {};
    int Count = 0;
};

// The 2-px edge lines of a toolbar `width` x `height` along the sides in `edges`, inside its
// bounds: the outer pixel by `outer`, the inner one by `inner`. A lowered line is dark on the
// top and left sides and light on the bottom and right ones, a raised line the opposite, and
// esNone draws nothing; so the default (outer lowered, inner raised) is an etched groove. The
// lines along the top and bottom come first, the full width, then those along the sides.
EdgeStrips EdgeLines(int width, int height, TEdgeBorders edges, TEdgeStyle outer, TEdgeStyle inner);
