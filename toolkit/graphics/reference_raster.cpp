#include "reference_raster.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

RowCover rowCover(CanvasShape kind, const TRect& bounds, std::int64_t y)
{
    return kind == CanvasShape::Ellipse ? EllipseRowCover(bounds, y) : RectangleRowCover(bounds, y);
}

RowCover intersection(const RowCover& a, const RowCover& b)
{
    return RowCover { std::max(a.Left, b.Left), std::min(a.Right, b.Right) };
}

// The device's pixels in painter coordinates, less what the system clip (such as the region of a
// partial update) and the painter's clip leave out, with a pixel to spare on every side for the
// rounding of a transform that scales: the painter clips the rest.
TRect visibleArea(const QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device)
        return {};
    QRect area(0, 0, device->width(), device->height());
    const QRegion systemClip = engine->systemClip();
    if (!systemClip.isEmpty())
        area &= systemClip.boundingRect();
    bool invertible = false;
    const QTransform toLogical = painter.deviceTransform().inverted(&invertible);
    if (!invertible || area.isEmpty())
        return {};
    QRect logical = toLogical.mapRect(area).adjusted(-1, -1, 1, 1);
    if (painter.hasClipping())
        logical &= painter.clipBoundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    if (logical.isEmpty())
        return {};
    return TRect { logical.left(), logical.top(), logical.right() + 1, logical.bottom() + 1 };
}

} // namespace

ReferenceRow ReferenceRowOf(CanvasShape kind, const TRect& bounds, std::int64_t y)
{
    const RowCover figure = rowCover(kind, bounds, y);
    RowCover interior = intersection(figure, RowCover { figure.Left + 1, figure.Right - 1 });
    interior = intersection(interior, rowCover(kind, bounds, y - 1));
    interior = intersection(interior, rowCover(kind, bounds, y + 1));
    if (interior.IsEmpty())
        interior = RowCover { figure.Right, figure.Right };
    return ReferenceRow { figure, interior };
}

void ReferenceRaster::BeginPaint(QPainter& painter)
{
    m_painter = &painter;
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_visible = visibleArea(painter);
}

void ReferenceRaster::EndPaint()
{
    m_painter = nullptr;
}

void ReferenceRaster::Draw(
    CanvasShape kind, const TRect& bounds, bool outline, bool fill, QRgb pen, QRgb brush)
{
    PaintReferenceFigure(kind, bounds, outline, fill, pen, brush, m_visible,
        [this](int y, int left, int right, QRgb color) {
            m_painter->fillRect(QRect(left, y, right - left, 1), QColor(color));
        });
}
