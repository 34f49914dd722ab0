#pragma once

#include "enums.h"
#include "types.h"

#include <vector>

// What a toolbar's button layout depends on besides its buttons.
struct ToolbarMetrics {
    int Width = 0;
    int Height = 0;
    TEdgeBorders Edges {};
    int BorderWidth = 0;
    int Indent = 0;
    int ButtonWidth = 0;
    int ButtonHeight = 0;
    bool Wrapable = true;
};

// The width of an etched edge line.
constexpr int EdgeLineWidth = 2;

// The button area in the toolbar's coordinates: its bounds less an edge line on each listed side
// and the border all round.
TRect ButtonArea(const ToolbarMetrics& metrics);

// Each button's rectangle in the button area's coordinates, in list order; `wrapAfter` holds one
// flag per button, set where a row ends after that button. Rows start `Indent` from the area's
// left side, the first 2 px below its top, with no gaps; a button that would pass the area's
// right side starts the next row, unless it is a row's first or the toolbar does not wrap.
std::vector<TRect> LayOutButtons(const ToolbarMetrics& metrics, const std::vector<bool>& wrapAfter);
