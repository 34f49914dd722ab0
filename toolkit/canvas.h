#pragma once

#include "colors.h"
#include "font.h"
#include "graphics_objects.h"
#include "raster.h"
#include "types.h"

#include <variant>
#include <vector>

class QPainter;

// Draws on a control while it paints. Figures take a bounding rectangle whose right and bottom
// edges lie outside the figure: (X1, Y1, X2, Y2) covers columns X1 to X2-1 and rows Y1 to Y2-1,
// its outermost pixels on those lines; an empty rectangle draws nothing. A figure is its 1-pixel
// outline in the pen's colour around its interior in the brush's, each pixel written at most
// once: the picture is the one that filling each figure whole and then outlining it would give.
class TCanvas {
public:
    TPen* const Pen = &m_pen;
    TBrush* const Brush = &m_brush;
    // The canvas's own font, kept between paints; no figure draws text.
    TFont* const Font = &m_font;

    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Fills the rectangle with the brush; the pen plays no part.
    void FillRect(const TRect& rect);
    // Fills the rectangle in the colour, as FillRect with a solid brush of that colour would,
    // leaving the brush as it is: the background that a paint starts from.
    void Erase(const TRect& rect, TColor color);
    // Gives the canvas's font every property of the font.
    void TakeFont(const TFont& font);

    // The painter of the paint in progress; drawing outside one is a fault of the caller. Until
    // EndPaint nothing but the canvas draws with the painter.
    void BeginPaint(QPainter& painter);
    void EndPaint();
    bool Painting() const { return m_painter != nullptr; }

private:
    enum class Shape { Rectangle, Ellipse };

    // A figure as it is to be painted: what of it to write, in which colours.
    struct Figure {
        Shape Kind = Shape::Rectangle;
        TRect Bounds;
        bool Outline = false;
        bool Interior = false;
        QRgb Pen = 0;
        QRgb Brush = 0;
    };

    // The last figure filled. Its interior (the whole figure, when it had no outline) has held
    // Color since, for only the canvas draws during a paint and it forgets the figure as soon as
    // it draws anything else.
    struct Filled {
        bool Known = false;
        Shape Kind = Shape::Rectangle;
        TRect Bounds;
        bool Outlined = false;
        QRgb Color = 0;
    };

    // A queued ellipse on its way through one clipping rectangle: its outline alone when the
    // figure lies wholly inside and its interior is left out, else its rows.
    struct Walk {
        const Figure* Source = nullptr;
        bool Whole = false;
        // Whether it paints the held fill around itself, row by row.
        bool Around = false;
        std::variant<EllipseWalk<std::uint64_t>, EllipseStroke> Rows;

        std::int64_t Next() const
        {
            return std::visit([](const auto& rows) { return rows.Next(); }, Rows);
        }
    };

    void figure(Shape kind, const TRect& bounds);
    void draw(Shape kind, const TRect& bounds, bool outline, bool fill, QRgb brush);
    void paintHeld(const TRect& under);
    void paintFill(const TRect& part);
    bool fillChangesNothing(Shape kind, const TRect& bounds, bool outline, QRgb brush) const;
    bool coversHeld(const Figure& figure) const;
    void paintNow(const Figure& figure);
    void writeRow(const Figure& figure, int y, const RowSpans& row, int left, int right);
    void flush();
    void paintQueued(const QRect& clip);
    void requirePainting() const;

    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    QPainter* m_painter = nullptr;
    SpanWriter m_writer;
    Filled m_filled;
    // NOTE: ellipses that share their middle row wait here and are painted together, band of
    // rows by band of rows, so that the image's rows are fetched once rather than once a figure.
    // Each pixel still takes the figures in the order drawn. The vectors keep their capacity
    // from one paint to the next.
    std::vector<Figure> m_queue;
    std::vector<Walk> m_walks;
    // NOTE: a rectangle filled without an outline, such as the erase that starts a paint, waits
    // here until the next figure: when that one writes every pixel of its rows, the rectangle's
    // rows that it spans are painted around it, in its queued pass, rather than under it too;
    // when it is a filled rectangle that contains the held one, the held one is dropped.
    // The queue is empty while a fill is held.
    bool m_holding = false;
    Figure m_held;
    // The rows of the held fill that the first queued figure paints around itself, and their
    // colour.
    TRect m_around;
    QRgb m_aroundColor = 0;
};
