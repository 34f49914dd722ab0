/*
 * Works out where aligned children go without touching a control: AlignBounds copies the current
 * bounds, then walks five passes, one for each alignment that takes part. In each pass orderKey
 * sorts the children and place cuts their room from one shared remaining rectangle, so an earlier
 * child leaves less for the later ones.
 */
#include "align.h"

#include <algorithm>

namespace {

// The edge a pass orders its children by, smaller first.
int orderKey(TAlign align, const TRect& bounds)
{
    switch (align) {
    case alTop:
        return bounds.Top;
    case alBottom:
        // Negated so that the lowest child sorts first: bottoms 100 and 80 give -100 and -80, and
        // the one at 100 gets the outermost strip.
        return -bounds.Bottom;
    case alLeft:
        return bounds.Left;
    case alRight:
        return -bounds.Right;
    default:
        return 0;
    }
}

// Puts one child into the remaining rectangle and takes its room away.
TRect place(TAlign align, const TRect& own, TRect& rest)
{
    const int width = rest.Width() >= 0 ? rest.Width() : own.Width();
    const int height = rest.Height() >= 0 ? rest.Height() : own.Height();
    switch (align) {
    case alTop:
        // In a remainder of (0, 0, 200, 100), a child 30 high gets (0, 0, 200, 30) and leaves (0,
        // 30, 200, 100).
        rest.Top += own.Height();
        return { rest.Left, rest.Top - own.Height(), rest.Left + width, rest.Top };
    case alBottom:
        rest.Bottom -= own.Height();
        return { rest.Left, rest.Bottom, rest.Left + width, rest.Bottom + own.Height() };
    case alLeft:
        rest.Left += own.Width();
        return { rest.Left - own.Width(), rest.Top, rest.Left, rest.Top + height };
    case alRight:
        rest.Right -= own.Width();
        return { rest.Right, rest.Top, rest.Right + own.Width(), rest.Top + height };
    case alClient:
        return rest.IsEmpty() ? own : rest;
    case alNone:
        break;
    }
    return own;
}

} // namespace

std::vector<TRect> AlignBounds(const TRect& area, std::span<const AlignItem> items, int cause)
{
    std::vector<TRect> bounds(items.size());
    std::transform(items.begin(), items.end(), bounds.begin(),
        [](const AlignItem& item) { return item.Bounds; });
    std::vector<int> order(items.size());
    TRect rest = area;
    for (const TAlign pass : { alTop, alBottom, alLeft, alRight, alClient }) {
        order.clear();
        for (int i = 0; i < int(items.size()); ++i) {
            if (items[std::size_t(i)].Visible && items[std::size_t(i)].Align == pass)
                order.push_back(i);
        }
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int keyA = orderKey(pass, items[std::size_t(a)].Bounds);
            const int keyB = orderKey(pass, items[std::size_t(b)].Bounds);
            if (keyA != keyB)
                return keyA < keyB;
            // No index equals -1, so without a cause equal keys keep the given order.
            return a == cause && b != cause;
        });
        for (const int i : order)
            bounds[std::size_t(i)] = place(pass, items[std::size_t(i)].Bounds, rest);
    }
    return bounds;
}
