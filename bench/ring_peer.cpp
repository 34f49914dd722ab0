#include "ring_peer.h"

#include "Rings.h"

#include <QPainter>

void PaintPeerRings(QPainter& painter, QSize size, int count, QRgb background)
{
    painter.fillRect(QRect(QPoint(), size), QColor(background));
    const RingLayout rings = LayOutRings(TRect { 0, 0, size.width(), size.height() }, count);
    if (!rings.DrawsAnything())
        return;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    for (int i = rings.Count; i >= 1; --i) {
        const TRect r = rings.Ring(i);
        // NOTE: a 1-pixel pen covers the rectangle's right and bottom edges as well.
        painter.drawEllipse(QRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1));
        painter.setBrush(Qt::NoBrush);
    }
}

RingPeer::RingPeer(QRgb background)
    : m_background(background)
{
    setWindowTitle(QStringLiteral("Ring peer"));
    // It paints every pixel itself, as the viewer does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RingPeer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPeerRings(painter, size(), m_count, m_background);
}
