#include "queued_raster.h"

#include "band_fetch.h"

#include <QPainter>
#include <array>
#include <limits>

namespace {

// Enough figures to be worth painting together, few enough that their walks stay in the cache.
constexpr std::size_t queueLimit = 4096;
// The pairs of mirror rows of one band: small enough that the band's rows, and the next band's
// asked for meanwhile, stay in the cache while every queued figure passes over them.
constexpr std::int64_t bandPairs = 8;
// The next rows of a stroke whose rows the lanes of an earlier walk write: below the last rows
// of any band, so that the pass over the walks never stops at it.
constexpr std::int64_t writtenByLanes = std::numeric_limits<std::int64_t>::min();

bool inside(const TRect& inner, const TRect& outer)
{
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right
        && inner.Bottom <= outer.Bottom;
}

// Whether every pixel of the ellipse in `inner` belongs to the one in `outer`: so it is when both
// have the same centre and the inner one is no wider and no higher, for then each row of the
// inner figure is no longer than the outer's same row.
bool ellipseInside(const TRect& inner, const TRect& outer)
{
    return std::int64_t(inner.Left) + inner.Right == std::int64_t(outer.Left) + outer.Right
        && std::int64_t(inner.Top) + inner.Bottom == std::int64_t(outer.Top) + outer.Bottom
        && inside(inner, outer);
}

TRect intersection(const TRect& a, const TRect& b)
{
    return TRect { std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
        std::min(a.Bottom, b.Bottom) };
}

// Fills a row of `around`, whose pixels start at `line`, on both sides of a figure's row.
void fillAround(std::uint32_t* line, const TRect& around, const RowSpans& row, QRgb color)
{
    const int leftEnd = std::min(row.Left, around.Right);
    if (around.Left < leftEnd)
        SpanWriter::FillPixels(line + around.Left, leftEnd - around.Left, color);
    const int rightStart = std::max(row.Right, around.Left);
    if (rightStart < around.Right)
        SpanWriter::FillPixels(line + rightStart, around.Right - rightStart, color);
}

// Writes a row of a queued figure that lies wholly inside the clip, and the held fill around it
// where its rows are those of `Around`.
struct RowPainter {
    QRgb Pen = 0;
    QRgb Brush = 0;
    bool Outline = false;
    bool Interior = false;
    TRect Around;
    QRgb Background = 0;

    void operator()(std::uint32_t* line, int y, const RowSpans& row) const
    {
        if (y >= Around.Top && y < Around.Bottom)
            fillAround(line, Around, row, Background);
        if (Outline && row.InteriorLeft < row.Right) {
            // Both outline runs of a row are as long.
            const int count = row.InteriorLeft - row.Left;
            for (int i = 0; i < count; ++i) {
                line[row.Left + i] = Pen;
                line[row.InteriorRight + i] = Pen;
            }
            if (Interior)
                SpanWriter::FillPixels(
                    line + row.InteriorLeft, row.InteriorRight - row.InteriorLeft, Brush);
            return;
        }
        SpanWriter::FillPixels(line + row.Left, row.Right - row.Left, Outline ? Pen : Brush);
    }
};

std::int64_t middleRowSum(const TRect& bounds)
{
    return std::int64_t(bounds.Top) + bounds.Bottom;
}

} // namespace

void QueuedRaster::BeginPaint(QPainter& painter)
{
    m_painter = &painter;
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_writer.Begin(painter);
    m_filled.Known = false;
    m_queue.clear();
    m_holding = false;
    m_around = TRect {};
}

void QueuedRaster::EndPaint()
{
    Flush();
    m_writer.End();
    m_painter = nullptr;
    m_filled.Known = false;
}

// NOTE: this is where painting costs less than filling every figure whole. A figure's interior
// is the pixels of the figure whose four side neighbours all belong to it. If the new figure's
// pixels all belong to the last filled one, so do their neighbours: the new interior lies within
// the old interior, which holds the brush colour already, and filling it would change no pixel.
// Without an outline of its own the new figure fills all its pixels, which must then lie within
// an old figure that had no outline either. Clipping changes nothing to this: pixels outside the
// clip are never written, by either figure.
bool QueuedRaster::FillChangesNothing(
    Shape kind, const TRect& bounds, bool outline, QRgb brush) const
{
    if (!m_filled.Known || m_filled.Color != brush || (m_filled.Outlined && !outline))
        return false;
    if (m_filled.Kind == Shape::Rectangle)
        return inside(bounds, m_filled.Bounds);
    return kind == Shape::Ellipse && ellipseInside(bounds, m_filled.Bounds);
}

void QueuedRaster::Draw(
    Shape kind, const TRect& bounds, bool outline, bool fill, QRgb pen, QRgb brush)
{
    Figure figure { kind, bounds, outline, false, pen, brush };
    figure.Interior = fill && !FillChangesNothing(kind, bounds, outline, brush);
    // NOTE: a record of pixels needs painter coordinates that are device pixels.
    m_filled = Filled { fill && m_writer.Unscaled(), kind, bounds, outline, figure.Brush };
    if (!figure.Outline && !figure.Interior)
        return;
    const bool queueable = kind == Shape::Ellipse && m_writer.Direct().Bits
        && FitsNarrowWalk(
            std::int64_t(bounds.Right) - bounds.Left, std::int64_t(bounds.Bottom) - bounds.Top);
    if (!queueable) {
        if (CoversHeld(figure))
            m_holding = false;
        Flush();
        if (kind == Shape::Rectangle && !figure.Outline) {
            m_holding = true;
            m_held = figure;
            return;
        }
        PaintNow(figure);
        return;
    }
    if (m_holding)
        PaintHeld(figure.Interior ? bounds : TRect {});
    if (!m_queue.empty()
        && (m_queue.size() == queueLimit
            || middleRowSum(m_queue.front().Bounds) != middleRowSum(bounds)))
        Flush();
    m_queue.push_back(figure);
}

// NOTE: a rectangle with its interior writes every pixel within its bounds, outlined or not, so
// the held fill's pixels there would be overwritten before anything else reached them. Without
// its interior (no brush, or a fill that changes nothing) it writes its outline alone.
bool QueuedRaster::CoversHeld(const Figure& figure) const
{
    return m_holding && figure.Kind == Shape::Rectangle && figure.Interior
        && inside(m_held.Bounds, figure.Bounds);
}

void QueuedRaster::WriteRow(const Figure& figure, int y, const RowSpans& row, int left, int right)
{
    const auto put = [&](int from, int to, QRgb color) {
        from = std::max(from, left);
        to = std::min(to, right);
        if (from < to)
            m_writer.Fill(y, from, to, color);
    };
    if (figure.Outline) {
        put(row.Left, row.InteriorLeft, figure.Pen);
        put(row.InteriorRight, row.Right, figure.Pen);
        if (figure.Interior)
            put(row.InteriorLeft, row.InteriorRight, figure.Brush);
    } else {
        put(row.Left, row.Right, figure.Brush);
    }
}

void QueuedRaster::PaintNow(const Figure& figure)
{
    const TRect& bounds = figure.Bounds;
    for (const QRect& clip : m_writer.Clip()) {
        const int left = std::max(bounds.Left, clip.left());
        const int right = std::min(bounds.Right, clip.right() + 1);
        const int top = std::max(bounds.Top, clip.top());
        const int bottom = std::min(bounds.Bottom, clip.bottom() + 1);
        if (left >= right || top >= bottom)
            continue;
        const auto visit
            = [&](int y, const RowSpans& row) { WriteRow(figure, y, row, left, right); };
        if (figure.Kind == Shape::Ellipse)
            ForEachEllipseRow(bounds, top, bottom, visit);
        else
            ForEachRectangleRow(bounds, top, bottom, visit);
    }
}

// NOTE: this is why painting the held fill around the next figure gives the plain picture. The
// held fill comes right after all that was painted before it, and the figure right after it. The
// figure, having its interior, writes every pixel of its rows from Left to Right, so the fill's
// pixels there would be overwritten before anything else reached them: leaving them out changes
// nothing. The rest of those rows is painted in the figure's own walk, row by row, before any
// later queued figure reaches the row. The fill's other rows are painted at once, before the
// queue.
void QueuedRaster::PaintHeld(const TRect& under)
{
    m_holding = false;
    const TRect& held = m_held.Bounds;
    const int top = std::clamp(under.Top, held.Top, held.Bottom);
    const int bottom = std::clamp(under.Bottom, top, held.Bottom);
    if (held.Top < top)
        PaintFill(TRect { held.Left, held.Top, held.Right, top });
    if (bottom < held.Bottom)
        PaintFill(TRect { held.Left, bottom, held.Right, held.Bottom });
    m_around = TRect { held.Left, top, held.Right, bottom };
    m_aroundColor = m_held.Brush;
}

// Paints part of the held fill as it is.
void QueuedRaster::PaintFill(const TRect& part)
{
    if (m_writer.Unscaled()) {
        for (const QRect& clip : m_writer.Clip()) {
            const TRect visible = intersection(
                part, TRect { clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1 });
            if (!visible.IsEmpty())
                m_writer.FillRect(visible, m_held.Brush);
        }
        return;
    }
    Figure figure = m_held;
    figure.Bounds = part;
    PaintNow(figure);
}

void QueuedRaster::Flush()
{
    if (m_holding)
        PaintHeld(TRect {});
    if (m_queue.empty())
        return;
    for (const QRect& clip : m_writer.Clip())
        PaintQueued(clip);
    m_queue.clear();
    m_around = TRect {};
}

void QueuedRaster::PaintQueued(const QRect& clip)
{
    const TRect clipRect { clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1 };
    // NOTE: the held fill's part around the first figure lies within that figure's rows, so
    // the figure's walk reaches all of it; it is walked even where none of its own pixels show.
    const TRect around = intersection(m_around, clipRect);
    const std::int64_t first = StartWalks(clipRect, around);
    if (first < 0)
        return;
    BandFetch fetch(m_writer.Direct(), middleRowSum(m_queue.front().Bounds) - 1, clipRect.Top,
        clipRect.Bottom, FetchColumns(clipRect, around));
    // NOTE: the queued figures share their middle row, so a distance from it names the same
    // pair of rows in all of them, and each band of distances is a band of rows.
    std::size_t strokes = 0;
    for (std::int64_t band = first; band >= 0; band -= 2 * bandPairs) {
        const std::int64_t last = band - 2 * (bandPairs - 1);
        fetch.Start(band - 2 * bandPairs, bandPairs, strokes);
        strokes = 0;
        for (std::size_t i = 0; i < m_walks.size(); ++i) {
            if (m_due[i] < last)
                continue;
            const Walk& walk = m_walks[i];
            if (!walk.Stroke) {
                WalkRows(walk, last, clipRect, around);
                m_due[i] = m_rows[walk.Index].Next();
                continue;
            }
            fetch.RequestShare();
            ++strokes;
            EllipseStroke& stroke = m_strokes[walk.Index];
            if (walk.Lanes == 0 && (!stroke.WalksRows() || !StartLanes(i))) {
                stroke.StrokeTo(last, m_writer.Direct(), walk.Source->Pen);
                m_due[i] = stroke.Next();
                continue;
            }
            RowLanes& lanes = m_lanes[walk.Lanes - 1];
            lanes.StrokeTo(last, m_writer.Direct(), walk.Source->Pen);
            m_due[i] = lanes.Next();
        }
    }
}

// Hands the strokes of this walk and the next ones to lanes when they may go on together: in one
// pen, none in lanes yet, all walking rows and standing on the same ones, which are not yet the
// middle ones.
bool QueuedRaster::StartLanes(std::size_t first)
{
    if (first + RowLanes::Count > m_walks.size())
        return false;
    const Walk& head = m_walks[first];
    const std::int64_t next = m_strokes[head.Index].Next();
    std::array<EllipseStroke*, RowLanes::Count> strokes {};
    for (std::size_t i = 0; i < RowLanes::Count; ++i) {
        const Walk& walk = m_walks[first + i];
        if (!walk.Stroke || m_due[first + i] == writtenByLanes || walk.Lanes != 0
            || walk.Source->Pen != head.Source->Pen
            || !RowLanes::MayJoin(m_strokes[walk.Index], next))
            return false;
        strokes[i] = &m_strokes[walk.Index];
    }
    m_lanes.emplace_back(strokes, m_writer.Direct());
    m_walks[first].Lanes = std::uint32_t(m_lanes.size());
    for (std::size_t i = 1; i < RowLanes::Count; ++i)
        m_due[first + i] = writtenByLanes;
    return true;
}

// Sets out the walks of the queued figures that reach the clip; gives the distance of the
// first rows to paint, -1 when there are none.
std::int64_t QueuedRaster::StartWalks(const TRect& clip, const TRect& around)
{
    m_walks.clear();
    m_due.clear();
    m_strokes.clear();
    m_rows.clear();
    m_lanes.clear();
    std::int64_t first = -1;
    for (const Figure& figure : m_queue) {
        const TRect& bounds = figure.Bounds;
        const bool paintsAround = &figure == m_queue.data() && !around.IsEmpty();
        const int top = std::max(bounds.Top, clip.Top);
        const int bottom = std::min(bounds.Bottom, clip.Bottom);
        if (top >= bottom
            || (!paintsAround
                && std::max(bounds.Left, clip.Left) >= std::min(bounds.Right, clip.Right)))
            continue;
        Walk& walk = m_walks.emplace_back();
        walk.Source = &figure;
        walk.Around = paintsAround;
        walk.Whole = inside(bounds, clip);
        walk.Stroke = walk.Whole && figure.Outline && !figure.Interior
            && EllipseStroke::SuitsEllipse(bounds);
        if (walk.Stroke) {
            walk.Index = std::uint32_t(m_strokes.size());
            m_due.push_back(m_strokes.emplace_back(bounds).Next());
        } else {
            walk.Index = std::uint32_t(m_rows.size());
            m_due.push_back(m_rows.emplace_back(bounds, top, bottom).Next());
        }
        first = std::max(first, m_due.back());
    }
    return first;
}

// The columns that the walks may write: those of the figures and of the fill around the first.
std::pair<int, int> QueuedRaster::FetchColumns(const TRect& clip, const TRect& around) const
{
    int left = around.IsEmpty() ? clip.Right : around.Left;
    int right = around.IsEmpty() ? clip.Left : around.Right;
    for (const Walk& walk : m_walks) {
        left = std::min(left, std::max(walk.Source->Bounds.Left, clip.Left));
        right = std::max(right, std::min(walk.Source->Bounds.Right, clip.Right));
    }
    return { left, right };
}

// Paints the rows of a figure that is walked row by row, down to distance `last`.
void QueuedRaster::WalkRows(
    const Walk& walk, std::int64_t last, const TRect& clip, const TRect& around)
{
    auto& rows = m_rows[walk.Index];
    if (rows.Next() < last)
        return;
    const Figure& figure = *walk.Source;
    const SpanWriter::Pixels pixels = m_writer.Direct();
    if (!walk.Whole) {
        const auto write = [&](int y, const RowSpans& row) {
            if (y < clip.Top || y >= clip.Bottom)
                return;
            if (walk.Around && y >= around.Top && y < around.Bottom)
                fillAround(pixels.At(0, y), around, row, m_aroundColor);
            WriteRow(figure, y, row, clip.Left, clip.Right);
        };
        rows.WalkTo(last, [&](int upper, int lower, const RowSpans& row) {
            write(upper, row);
            if (lower != upper)
                write(lower, row);
        });
        return;
    }
    const RowPainter paint { figure.Pen, figure.Brush, figure.Outline, figure.Interior,
        walk.Around ? around : TRect {}, m_aroundColor };
    // NOTE: the band's lower rows are written after its upper ones and in the same direction,
    // down the image, for memory takes a run of rows in the order of their addresses faster
    // than rows from both ends in turn.
    std::array<std::pair<int, RowSpans>, std::size_t(bandPairs)> lowerRows;
    std::size_t deferred = 0;
    const auto writeLower = [&] {
        while (deferred > 0) {
            const auto& [y, row] = lowerRows[--deferred];
            paint(pixels.At(0, y), y, row);
        }
    };
    rows.WalkTo(last, [&](int upper, int lower, const RowSpans& row) {
        paint(pixels.At(0, upper), upper, row);
        if (lower == upper)
            return;
        if (deferred == lowerRows.size())
            writeLower();
        lowerRows[deferred++] = { lower, row };
    });
    writeLower();
}
