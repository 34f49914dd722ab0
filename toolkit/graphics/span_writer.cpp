#include "span_writer.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
