/*
 * Draws figures with the painter lent between BeginPaint and EndPaint, turning rectangles with
 * exclusive right and bottom edges into Qt's terms.
 */
#include "canvas.h"

#include "sysutils.h"

#include <QPainter>

void TCanvas::BeginPaint(QPainter& painter)
{
    m_painter = &painter;
    m_painter->setRenderHint(QPainter::Antialiasing, false);
}

void TCanvas::EndPaint()
{
    m_painter = nullptr;
}

QPainter& TCanvas::painter() const
{
    if (!m_painter)
        throw Exception(QStringLiteral("Canvas does not allow drawing"));
    return *m_painter;
}

void TCanvas::FillRect(const TRect& rect)
{
    // Returns before asking for the painter, so an empty rectangle or a clear brush raises nothing
    // even outside a paint.
    if (rect.IsEmpty() || m_brush.Style == bsClear)
        return;
    painter().fillRect(rect.Left, rect.Top, rect.Width(), rect.Height(),
        QColor(ColorToRGB(m_brush.Color)));
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    const TRect r { x1, y1, x2, y2 };
    if (r.IsEmpty())
        return;
    QPainter& p = painter();
    FillRect(r);
    if (m_pen.Style == psSolid) {
        p.setPen(QPen(QColor(ColorToRGB(m_pen.Color)), 0));
        p.setBrush(Qt::NoBrush);
        // Qt's outline reaches one pixel past the size given: for x1 = 0 and x2 = 10 the width
        // passed is 9, which covers columns 0 to 9.
        p.drawRect(x1, y1, r.Width() - 1, r.Height() - 1);
    }
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    const TRect r { x1, y1, x2, y2 };
    if (r.IsEmpty())
        return;
    QPainter& p = painter();
    p.setPen(m_pen.Style == psSolid ? QPen(QColor(ColorToRGB(m_pen.Color)), 0) : QPen(Qt::NoPen));
    p.setBrush(m_brush.Style == bsSolid ? QBrush(QColor(ColorToRGB(m_brush.Color))) : QBrush());
    p.drawEllipse(x1, y1, r.Width() - 1, r.Height() - 1);
}
