#include "raster.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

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
    if (beginDirect(painter))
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

bool SpanWriter::beginDirect(QPainter& painter)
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

// NOTE: the string store of long rows writes memory without reading it first, which the
// painter's fill does; an image that a paint has just begun is seldom in the cache.
void SpanWriter::FillRect(const TRect& rect, QRgb color)
{
    if (m_pixels.Bits) {
        for (int y = rect.Top; y < rect.Bottom; ++y)
            FillPixels(m_pixels.At(rect.Left, y), rect.Width(), color);
        return;
    }
    m_painter->fillRect(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), QColor(color));
}

void SpanWriter::fillThroughPainter(int y, int left, int right, QRgb color)
{
    m_painter->fillRect(QRect(left, y, right - left, 1), QColor(color));
}
