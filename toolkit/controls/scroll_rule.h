#pragma once

#include <QSize>

// Which scroll bars a scrolling area shows.
struct ScrollBarChoice {
    bool Horizontal = false;
    bool Vertical = false;
    friend bool operator==(const ScrollBarChoice&, const ScrollBarChoice&) = default;
};

// The bars that an area needs to show an extent in a client area of the given size (without
// bars), with bars of the given thickness. The vertical decision comes first: when the extent
// is higher than the client, the vertical bar shows, and the horizontal one when the extent is
// wider than what the vertical bar leaves; otherwise the other way round.
ScrollBarChoice ChooseScrollBars(
    QSize extent, QSize client, int verticalWidth, int horizontalHeight);

// The largest position of a bar over the extent with the visible part: never below 0.
int ScrollMaximum(int extent, int visible);

// The position brought into the range of a bar over the extent with the visible part.
int ClampScrollPosition(int position, int extent, int visible);

// How far a child reaches at scroll position 0: its far edge now plus the position, kept
// between 0 and the largest int.
int ExtentAtOrigin(int farEdge, int position);

// A scrolling area with an edge of `border` on each side, laid out over an extent.
struct ScrollLayout {
    ScrollBarChoice Bars;
    // The visible part: inside the edge, less the bars that show.
    QSize Client;
    int HorizontalMaximum = 0;
    int VerticalMaximum = 0;
    friend bool operator==(const ScrollLayout&, const ScrollLayout&) = default;
};

ScrollLayout LayOutScrollArea(
    QSize extent, QSize outer, int border, int verticalWidth, int horizontalHeight);

// Where a bar's thumb may run: its groove along the bar, and the thumb's length in it.
struct ThumbTrack {
    int GrooveStart = 0;
    int GrooveLength = 0;
    int ThumbLength = 0;
};

// The position of a bar from `minimum` to `maximum` whose thumb has its middle at the pointer,
// a point along the bar, as the desktop style turns a thumb's place into a position: the ends of
// the range where the thumb cannot go further.
int PositionWithThumbAt(int pointer, const ThumbTrack& track, int minimum, int maximum);
