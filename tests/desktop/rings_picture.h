#pragma once

#include <QImage>
#include <QRect>

#include <vector>

// A run of pixels along a row or a column, first and last included.
struct Span {
    int First = 0;
    int Last = 0;
};

// Whether a pixel is ink (an outline or a letter) rather than a background.
bool IsInk(QRgb pixel);

// The columns of the area that hold ink, in spans that go on over fewer than `gap` columns
// without ink: the words of a menu bar.
std::vector<Span> InkColumns(const QImage& image, const QRect& area, int gap);
// The same for rows: the lines of text of a menu.
std::vector<Span> InkRows(const QImage& image, const QRect& area, int gap);

// Compares the client area of a window's picture with the rings the viewer draws on a client
// area of that size: on the centre row, ink begins exactly at each ring's left edge and ends at
// its right edge, outermost first; the same down the centre column; the centre is white and
// what lies outside the outermost ring has the window's colour. Returns what differs, or an
// empty string.
QString RingsMismatch(const QImage& image, const QRect& client, int count);

// How many rings, from 1 to `most`, the client area of a picture shows, by RingsMismatch; 0 when
// it shows none of those.
int RingCountShown(const QImage& image, const QRect& client, int most);

// The squares at least `smallest` pixels wide outlined in colours clearly darker than the
// background, each row's commonest colour, left to right: the buttons of a title bar.
std::vector<QRect> OutlinedSquares(const QImage& image, int smallest);

// Where the ink lies down the centre column and along the centre row of a picture.
QString DescribeCentreLines(const QImage& image);

// The heights of a menu bar on top of a window's picture that leave, below it, a client area
// with the rings fitted to it. A picture of rings for another size fits no height.
std::vector<int> MenuHeightsFittingRings(const QImage& window, int count);
