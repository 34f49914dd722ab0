/*
 * Places the buttons from left to right and row by row; the area's width limits a row, its height
 * does not.
 */
#include "toolbar_layout.h"

#include <algorithm>

namespace {

int edge(const ToolbarMetrics& metrics, Tk::TEdgeBorder side)
{
    return (metrics.Edges.testFlag(side) ? EdgeLineWidth : 0) + metrics.BorderWidth;
}

} // namespace

TRect ButtonArea(const ToolbarMetrics& metrics)
{
    const int left = edge(metrics, ebLeft);
    const int top = edge(metrics, ebTop);
    // A toolbar too small for its edges gives an empty area, not a negative one.
    const int right = std::max(left, metrics.Width - edge(metrics, ebRight));
    const int bottom = std::max(top, metrics.Height - edge(metrics, ebBottom));
    return TRect { left, top, right, bottom };
}

std::vector<TRect> LayOutButtons(const ToolbarMetrics& metrics, const std::vector<bool>& wrapAfter)
{
    constexpr int firstRowTop = 2;
    const int areaWidth = ButtonArea(metrics).Width();
    const int w = metrics.ButtonWidth;
    const int h = metrics.ButtonHeight;
    std::vector<TRect> placed;
    placed.reserve(wrapAfter.size());
    int x = metrics.Indent;
    int y = firstRowTop;
    for (const bool wrap : wrapAfter) {
        // With an area 50 wide, no indent and buttons of 23 x 22, the third would end at 69, so it
        // starts the next row at y 24.
        if (metrics.Wrapable && x > metrics.Indent && x + w > areaWidth) {
            x = metrics.Indent;
            y += h;
        }
        placed.push_back(TRect { x, y, x + w, y + h });
        x += w;
        if (wrap) {
            x = metrics.Indent;
            y += h;
        }
    }
    return placed;
}
