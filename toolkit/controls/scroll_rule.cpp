/*
 * Works out bars, client size and positions of a scrolling area from plain numbers, keeping no
 * state. Extents and far edges are added and subtracted in 64 bits and clamped before they return
 * to int, so extreme values do not overflow.
 */
#include "scroll_rule.h"

#include <QStyle>
#include <algorithm>
#include <climits>

namespace {

int clampToInt(long long value)
{
    return int(std::clamp(value, 0LL, static_cast<long long>(INT_MAX)));
}

} // namespace

ScrollBarChoice ChooseScrollBars(
    QSize extent, QSize client, int verticalWidth, int horizontalHeight)
{
    // NOTE: widths are compared in 64 bits: a client less a bar may go below any int extent.
    const auto exceeds = [](int needed, int room, int bar) {
        return static_cast<long long>(needed) > static_cast<long long>(room) - bar;
    };
    if (exceeds(extent.height(), client.height(), 0))
        return { exceeds(extent.width(), client.width(), verticalWidth), true };
    // The height fits here, so a vertical bar is needed just when the horizontal one takes its
    // room: 300 by 90 in 200 by 100 with bars of 17 leaves a height of 83, so both show.
    if (exceeds(extent.width(), client.width(), 0))
        return { true, exceeds(extent.height(), client.height(), horizontalHeight) };
    return {};
}

int ScrollMaximum(int extent, int visible)
{
    return clampToInt(static_cast<long long>(extent) - visible);
}

int ClampScrollPosition(int position, int extent, int visible)
{
    // std::clamp needs an upper bound no lower than 0, which ScrollMaximum grants even when the
    // whole extent is visible.
    return std::clamp(position, 0, ScrollMaximum(extent, visible));
}

int ExtentAtOrigin(int farEdge, int position)
{
    return clampToInt(static_cast<long long>(farEdge) + position);
}

ScrollLayout LayOutScrollArea(
    QSize extent, QSize outer, int border, int verticalWidth, int horizontalHeight)
{
    const QSize inside(clampToInt(static_cast<long long>(outer.width()) - 2LL * border),
        clampToInt(static_cast<long long>(outer.height()) - 2LL * border));
    ScrollLayout layout;
    layout.Bars = ChooseScrollBars(extent, inside, verticalWidth, horizontalHeight);
    layout.Client = QSize(std::max(0, inside.width() - (layout.Bars.Vertical ? verticalWidth : 0)),
        std::max(0, inside.height() - (layout.Bars.Horizontal ? horizontalHeight : 0)));
    layout.HorizontalMaximum = ScrollMaximum(extent.width(), layout.Client.width());
    layout.VerticalMaximum = ScrollMaximum(extent.height(), layout.Client.height());
    return layout;
}

int PositionWithThumbAt(int pointer, const ThumbTrack& track, int minimum, int maximum)
{
    // A pointer at 116 over a groove from 16, 200 long, with a thumb of 40 gives 116 - 16 - 20 =
    // 80 in a span of 160, the middle of the range.
    const long long offset
        = static_cast<long long>(pointer) - track.GrooveStart - track.ThumbLength / 2;
    const long long span = static_cast<long long>(track.GrooveLength) - track.ThumbLength;
    // A thumb as long as its groove leaves a span of 0, for which Qt returns the minimum.
    return QStyle::sliderValueFromPosition(minimum, maximum,
        int(std::clamp(offset, 0LL, std::max(0LL, span))), int(std::max(0LL, span)));
}
