/*
 * Offers each listed side's outer line and then its inner one to add, which skips esNone and empty
 * rectangles, so Strips is filled without gaps and the four sides never need more than its eight
 * places.
 */
#include "toolbar_edges.h"

namespace {

// `leading`: a top or left side, where a lowered line is dark.
void add(EdgeStrips& out, const TRect& rect, TEdgeStyle style, bool leading)
{
    if (style == esNone || rect.IsEmpty())
        return;
    // Raised on a leading side and lowered on a trailing one both give true, light; the two mixed
    // cases give false, dark.
    out.Strips.at(std::size_t(out.Count++)) = EdgeStrip { rect, (style == esRaised) == leading };
}

} // namespace

EdgeStrips EdgeLines(int width, int height, TEdgeBorders edges, TEdgeStyle outer, TEdgeStyle inner)
{
    EdgeStrips out;
    if (edges.testFlag(ebTop)) {
        add(out, TRect { 0, 0, width, 1 }, outer, true);
        add(out, TRect { 0, 1, width, 2 }, inner, true);
    }
    if (edges.testFlag(ebBottom)) {
        add(out, TRect { 0, height - 1, width, height }, outer, false);
        add(out, TRect { 0, height - 2, width, height - 1 }, inner, false);
    }
    if (edges.testFlag(ebLeft)) {
        add(out, TRect { 0, 0, 1, height }, outer, true);
        add(out, TRect { 1, 0, 2, height }, inner, true);
    }
    if (edges.testFlag(ebRight)) {
        add(out, TRect { width - 1, 0, width, height }, outer, false);
        add(out, TRect { width - 2, 0, width - 1, height }, inner, false);
    }
    return out;
}
