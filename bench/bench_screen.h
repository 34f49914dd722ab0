#pragma once

class QWidget;

// Painting as a shown window gets it: through the window's backing store, flushed, and there on
// the display once the display has answered.

// Paints now what the window has marked for painting, as the window system's next update
// request would.
void PaintPending(QWidget* window);

// Paints the whole window afresh into its backing store and flushes it, every widget once, as
// when the window system has lost what it showed.
void RepaintAll(QWidget* window);

// Waits until the display has taken every request sent so far; nothing where there is no X
// connection.
void RoundTrip();

// Brings a shown window above the others and lets it paint what that uncovers, so that all of
// it reaches the display.
void Raise(QWidget* window);

// Resizes a shown window, lets it lay out and paint, and waits for the display: false when the
// window did not take the size.
bool ResizeShown(QWidget* window, int width, int height);

// Whether the shown window holds a window of the display's own: the server clips a flush to
// what such a child leaves uncovered, so a benchmark would measure less than a window's paint.
// False where there is no X connection.
bool HasNativeChild(QWidget* window);
