#pragma once

#include "canvas_raster.h"
#include "ellipse_stroke.h"
#include "ellipse_walk.h"
#include "row_lanes.h"
#include "span_writer.h"

#include <utility>
#include <vector>

// The canvas's fast painting: the figures it is given, queued and held as the paint goes, and
// painted band of rows by band of rows, with the picture that writing each figure whole in turn
// would give.
class QueuedRaster final : public CanvasRaster {
public:
    void BeginPaint(QPainter& painter) override;
    void EndPaint() override;
    bool Painting() const override { return m_painter != nullptr; }
    void Draw(CanvasShape kind, const TRect& bounds, bool outline, bool fill, QRgb pen,
        QRgb brush) override;

private:
    using Shape = CanvasShape;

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
    // figure lies wholly inside and its interior is left out (a stroke), else its rows.
    struct Walk {
        const Figure* Source = nullptr;
        bool Whole = false;
        // Whether it paints the held fill around itself, row by row.
        bool Around = false;
        bool Stroke = false;
        // Where its state is: in m_strokes for a stroke, else in m_rows.
        std::uint32_t Index = 0;
        // For the first stroke of lanes, 1 + their index in m_lanes.
        std::uint32_t Lanes = 0;
    };

    void PaintHeld(const TRect& under);
    void PaintFill(const TRect& part);
    bool FillChangesNothing(Shape kind, const TRect& bounds, bool outline, QRgb brush) const;
    bool CoversHeld(const Figure& figure) const;
    void PaintNow(const Figure& figure);
    void WriteRow(const Figure& figure, int y, const RowSpans& row, int left, int right);
    void Flush();
    void PaintQueued(const QRect& clip);
    std::int64_t StartWalks(const TRect& clip, const TRect& around);
    std::pair<int, int> FetchColumns(const TRect& clip, const TRect& around) const;
    void WalkRows(const Walk& walk, std::int64_t last, const TRect& clip, const TRect& around);
    bool StartLanes(std::size_t first);

    QPainter* m_painter = nullptr;
    SpanWriter m_writer;
    Filled m_filled;
    // NOTE: ellipses that share their middle row wait here and are painted together, band of
    // rows by band of rows, so that the image's rows are fetched once rather than once a figure.
    // Each pixel still takes the figures in the order drawn. The vectors keep their capacity
    // from one paint to the next.
    std::vector<Figure> m_queue;
    std::vector<Walk> m_walks;
    // The distance of each walk's next rows, kept apart from the walks: in most bands most walks
    // wait, and passing over them should touch only this. Lanes' followers never come due
    // (writtenByLanes): the first stroke of their lanes walks them.
    std::vector<std::int64_t> m_due;
    std::vector<EllipseStroke> m_strokes;
    std::vector<EllipseWalk<std::uint64_t>> m_rows;
    std::vector<RowLanes> m_lanes;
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
