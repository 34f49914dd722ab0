/*
 * Decides which scroll bars a view needs and how far it can scroll, without keeping any state.
 */
#include "scroll_rule.h"

#include <algorithm>

ScrollBarChoice ChooseScrollBars(
    QSize extent, QSize client, int verticalWidth, int horizontalHeight)
{
    // NOTE: widths are compared in 64 bits: a client less a bar may go below any int extent.
    const auto exceeds = [](int needed, int room, int bar) {
        return static_cast<long long>(needed) > static_cast<long long>(room) - bar;
    };
    if (exceeds(extent.height(), client.height(), 0))
        return { exceeds(extent.width(), client.width(), verticalWidth), true };
    // The height fits here, so only the horizontal bar's own height can force a vertical one:
    // extent 95 in client 100 less a bar of 10 exceeds 90, giving both.
    if (exceeds(extent.width(), client.width(), 0))
        return { true, exceeds(extent.height(), client.height(), horizontalHeight) };
    return {};
}

int ScrollMaximum(int extent, int visible)
{
    const long long maximum = static_cast<long long>(extent) - visible;
    // Content smaller than the view gives 0, so ClampScrollPosition never gets an upper bound
    // below its lower one.
    return int(std::clamp(maximum, 0LL, 2147483647LL));
}

int ClampScrollPosition(int position, int extent, int visible)
{
    return std::clamp(position, 0, ScrollMaximum(extent, visible));
}
