#include "raster.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

std::uint64_t Raster::SquareRoot(std::uint64_t n)
{
    if (n == 0)
        return 0;
    // NOTE: Newton's step from a guess at or above the root moves down to the floor of the root.
    const int bits = 64 - __builtin_clzll(n);
    std::uint64_t x = std::uint64_t(1) << ((bits + 1) / 2);
    for (;;) {
        const std::uint64_t next = (x + n / x) / 2;
        if (next >= x)
            return x;
        x = next;
    }
}

RowSpans RectangleRow(const TRect& bounds, int y)
{
    RowSpans row { bounds.Left, bounds.Right, bounds.Right, bounds.Right };
    if (y != bounds.Top && y != bounds.Bottom - 1 && std::int64_t(bounds.Right) - bounds.Left > 2) {
        row.InteriorLeft = bounds.Left + 1;
        row.InteriorRight = bounds.Right - 1;
    }
    return row;
}

void SpanWriter::Begin(QPainter& painter)
{
    m_painter = &painter;
    m_pixels = Pixels {};
    m_clip.clear();
    const QTransform transform = painter.deviceTransform();
    m_unscaled = transform.type() <= QTransform::TxTranslate
        && transform.dx() == qRound(transform.dx()) && transform.dy() == qRound(transform.dy());
    if (BeginDirect(painter))
        return;

    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device)
        return;
    QRect area(0, 0, device->width(), device->height());
    const QRegion systemClip = engine->systemClip();
    if (!systemClip.isEmpty())
        area &= systemClip.boundingRect();
    bool invertible = false;
    const QTransform toLogical = transform.inverted(&invertible);
    if (!invertible || area.isEmpty())
        return;
    // NOTE: one pixel to spare on every side, for the rounding of a transform that scales; the
    // painter clips the rest.
    QRect logical = toLogical.mapRect(area).adjusted(-1, -1, 1, 1);
    if (painter.hasClipping())
        logical &= painter.clipBoundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    if (!logical.isEmpty())
        m_clip.push_back(logical);
}

bool SpanWriter::BeginDirect(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !m_unscaled || painter.hasClipping()
        || painter.opacity() != 1.0)
        return false;
    // NOTE: the canvas's colours are opaque, so source-over writes them as they are.
    const QPainter::CompositionMode mode = painter.compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source)
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        break;
    default:
        return false;
    }
    // NOTE: the raster engine writes into the buffer it took when painting began; bits() would
    // detach an image that happens to be shared, and the spans would land in a copy.
    m_pixels.Bits = reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image->constBits()));
    m_pixels.Stride = image->bytesPerLine() / qsizetype(sizeof(std::uint32_t));
    m_pixels.Dx = int(painter.deviceTransform().dx());
    m_pixels.Dy = int(painter.deviceTransform().dy());

    const QRect imageRect = image->rect();
    const QRegion systemClip = engine->systemClip();
    if (systemClip.isEmpty()) {
        if (!imageRect.isEmpty())
            m_clip.push_back(imageRect.translated(-m_pixels.Dx, -m_pixels.Dy));
        return true;
    }
    for (const QRect& rect : systemClip) {
        const QRect visible = rect & imageRect;
        if (!visible.isEmpty())
            m_clip.push_back(visible.translated(-m_pixels.Dx, -m_pixels.Dy));
    }
    return true;
}

void SpanWriter::End()
{
    m_painter = nullptr;
    m_pixels = Pixels {};
    m_clip.clear();
}

void SpanWriter::FillRect(const TRect& rect, QRgb color)
{
    if (m_pixels.Bits) {
        for (int y = rect.Top; y < rect.Bottom; ++y)
            FillPixels(m_pixels.At(rect.Left, y), rect.Width(), color);
        return;
    }
    m_painter->fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), QColor(color));
}

// NOTE: aligned 16-byte stores, between an unaligned one at each end, which may overlap them,
// fill a run faster than the processor's string store did where measured (see bench/).
void SpanWriter::FillLong(std::uint32_t* pixels, int count, std::uint32_t color)
{
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(int(color));
    std::uint32_t* const end = pixels + count;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(end - 4), four);
    std::uint32_t* aligned = pixels + (4 - ((reinterpret_cast<std::uintptr_t>(pixels) >> 2) & 3));
    for (; end - aligned >= 16; aligned += 16) {
        _mm_store_si128(reinterpret_cast<__m128i*>(aligned), four);
        _mm_store_si128(reinterpret_cast<__m128i*>(aligned + 4), four);
        _mm_store_si128(reinterpret_cast<__m128i*>(aligned + 8), four);
        _mm_store_si128(reinterpret_cast<__m128i*>(aligned + 12), four);
    }
    for (; end - aligned >= 4; aligned += 4)
        _mm_store_si128(reinterpret_cast<__m128i*>(aligned), four);
#else
    std::fill(pixels, pixels + count, color);
#endif
}

void SpanWriter::FillThroughPainter(int y, int left, int right, QRgb color)
{
    m_painter->fillRect(QRect(left, y, right - left, 1), QColor(color));
}

namespace {

// The difference a - b of two unsigned products whose difference fits 63 bits.
std::int64_t gapOf(std::uint64_t a, std::uint64_t b)
{
    return std::int64_t(a - b);
}

// The four outline pixels of one step: both ends of a row and of its mirror row.
inline void writeEnds(
    std::uint32_t* upper, std::uint32_t* lower, qsizetype left, qsizetype right, std::uint32_t pen)
{
    upper[left] = pen;
    upper[right] = pen;
    lower[left] = pen;
    lower[right] = pen;
}

} // namespace

EllipseStroke::EllipseStroke(const TRect& bounds)
    : m_middleX(std::int64_t(bounds.Left) + bounds.Right - 1)
    , m_middleY(std::int64_t(bounds.Top) + bounds.Bottom - 1)
    , m_width(bounds.Right - bounds.Left)
    , m_height(bounds.Bottom - bounds.Top)
    , m_u((m_width - 1) & 1)
    , m_v(m_height - 1)
{
    const auto w2 = std::uint64_t(Width2());
    const auto h2 = std::uint64_t(Height2());
    const auto u = std::uint64_t(m_u);
    const auto v = std::uint64_t(m_v);
    m_gap = gapOf(v * v * w2, h2 * (w2 - u * u));
}

bool EllipseStroke::Suits(const TRect& bounds)
{
    const std::uint64_t width = std::uint64_t(std::int64_t(bounds.Right) - bounds.Left);
    const std::int64_t top = std::int64_t(bounds.Bottom) - bounds.Top - 1;
    const std::uint64_t middle = (width - 1) & 1;
    const auto t = std::uint64_t(top);
    return top >= 2 && t * t * width * width <= (t + 1) * (t + 1) * (width * width - middle);
}

void EllipseStroke::StrokeColumns(
    std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    const std::int64_t v = m_v;
    if (v < last)
        return;
    // NOTE: the walk runs on copies, which stay in registers while it writes pixels. Both rows
    // are addressed from where the walk stands: `left` and `right` are the columns of the row's
    // two pixels relative to its left one there.
    const qsizetype stride = pixels.Stride;
    std::uint32_t* upper = LeftEnd(pixels);
    std::uint32_t* lower = upper + v * stride;
    const std::int64_t height2 = Height2();
    const std::int64_t width2 = Width2();
    const std::int64_t limitIncrease = 8 * height2;
    const std::int64_t reachDecrease = 8 * width2;
    // The gap negated, so that its sign says at once whether the next pixel lies a row further in.
    std::int64_t inward = -m_gap;
    std::int64_t limitStep = (4 * std::int64_t(m_u) + 4) * height2;
    std::int64_t reachStep = (4 * v - 4) * width2;
    qsizetype left = 0;
    qsizetype right = m_u;
    const qsizetype end = -qsizetype((m_width - 1 - m_u) >> 1);
    // The middle column of an odd width has one pixel a row, written twice.
    writeEnds(upper, lower, 0, right, pen);
    // NOTE: the loop counts the row steps left before the band's last row rather than follow v,
    // for it runs for every pixel of the flat parts.
    const std::int64_t rowsBefore = (v - std::max<std::int64_t>(last, 2)) >> 1;
    std::int64_t rows = rowsBefore;
    while (left != end) {
        inward -= limitStep;
        limitStep += limitIncrease;
        // All ones when the next pixel lies a row further in; the gap lies near 0, so negating
        // it does not overflow.
        const std::int64_t down = inward >> 63;
        inward += reachStep & down;
        reachStep -= reachDecrease & down;
        upper += stride & down;
        lower -= stride & down;
        --left;
        ++right;
        rows += down;
        if ((inward | rows) < 0) {
            const std::int64_t at = v - 2 * (rowsBefore - rows);
            // This column holds more than one outline pixel, or reaches the middle rows: the
            // rows below the last column's take over, their outer row ending there.
            if (inward < 0 || at < 2) {
                StartRows(at, right - left - 2);
                return;
            }
            m_u = std::int32_t(right - left);
            m_v = std::int32_t(at);
            m_gap = -inward;
            return;
        }
        writeEnds(upper, lower, left, right, pen);
    }
    StartRows(v - 2 * (rowsBefore - rows) - 2, right - left);
}

// Row v comes next; its outer row ends at u, which is also where row v's own centre
// inside reaches.
void EllipseStroke::StartRows(std::int64_t v, std::int64_t u)
{
    m_byColumns = false;
    m_v = std::int32_t(v);
    m_u = std::int32_t(u);
    const auto outer = std::uint64_t(v + 2);
    const auto reach = std::uint64_t(u + 2);
    const auto h2 = std::uint64_t(Height2());
    m_gap = gapOf(reach * reach * h2, std::uint64_t(Width2()) * (h2 - outer * outer));
}

void EllipseStroke::StrokeRows(
    std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    const std::int64_t v = m_v;
    if (v < last)
        return;
    const qsizetype stride = pixels.Stride;
    std::uint32_t* upper = LeftEnd(pixels);
    std::uint32_t* lower = upper + v * stride;
    const RowSums sums = SumsOfRows();
    const std::int64_t limitDecrease = sums.LimitDecrease;
    const std::int64_t reachIncrease = sums.ReachIncrease;
    std::int64_t below = sums.Below;
    std::int64_t limitStep = sums.LimitStep;
    std::int64_t reachStep = sums.ReachStep;
    qsizetype left = 0;
    qsizetype right = m_u;
    const std::int64_t count = RowsDown(v, last);
    for (std::int64_t rows = count; rows > 0; --rows) {
        below -= limitStep;
        limitStep -= limitDecrease;
        const std::int64_t step = below >> 63;
        below += reachStep & step;
        reachStep += reachIncrease & step;
        left += step;
        right -= step;
        writeEnds(upper, lower, left, right, pen);
        // A row of a flatter part of the edge holds a longer run, outwards.
        while (below < 0) {
            below += reachStep;
            reachStep += reachIncrease;
            --left;
            ++right;
            writeEnds(upper, lower, left, right, pen);
        }
        upper += stride;
        lower -= stride;
    }
    StandOnRow(v - 2 * count, right - left, below);
    FinishRows(last, pixels, pen);
}

EllipseStroke::RowSums EllipseStroke::SumsOfRows() const
{
    const std::int64_t width2 = Width2();
    const std::int64_t height2 = Height2();
    return RowSums { m_gap - 1, (4 * std::int64_t(m_v) + 4) * width2,
        (4 * std::int64_t(m_u) + 12) * height2, 8 * width2, 8 * height2 };
}

void EllipseStroke::StandOnRow(std::int64_t v, std::int64_t u, std::int64_t below)
{
    m_u = std::int32_t(u);
    m_v = std::int32_t(v);
    m_gap = below + 1;
}

// Once the rows above them are written, writes the middle rows if `last` reaches them.
void EllipseStroke::FinishRows(
    std::int64_t last, const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    if (m_v < 2 && m_v >= last)
        StrokeMiddle(pixels, pen);
}

// The middle row or pair spans the width: its runs reach from the outer row's end to the sides.
void EllipseStroke::StrokeMiddle(const SpanWriter::Pixels& pixels, std::uint32_t pen)
{
    const int count = (m_width - 1 - std::min(m_u + 2, m_width - 1)) / 2 + 1;
    const int left = int((m_middleX - (m_width - 1)) >> 1);
    const int right = int((m_middleX + (m_width - 1)) >> 1) + 1 - count;
    const int upper = int((m_middleY - m_v) >> 1);
    SpanWriter::FillPixels(pixels.At(left, upper), count, pen);
    SpanWriter::FillPixels(pixels.At(right, upper), count, pen);
    if (m_v == 1) {
        const int lower = upper + 1;
        SpanWriter::FillPixels(pixels.At(left, lower), count, pen);
        SpanWriter::FillPixels(pixels.At(right, lower), count, pen);
    }
    m_v = -1;
}
