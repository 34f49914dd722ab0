#pragma once

#include <QRgb>
#include <QWidget>

class QPainter;

// The viewer's picture painted as a plain Qt program paints it, the yardstick of its benchmarks:
// the background filled, then QPainter::drawEllipse of each ring of the same geometry, outermost
// first, in a 1-pixel black pen without antialiasing, the outermost alone filled white (it holds
// the others, so their fills would change no pixel). A count of -1 paints the background alone.
void PaintPeerRings(QPainter& painter, QSize size, int count, QRgb background);

// A window that paints the picture over all of itself.
class RingPeer : public QWidget {
public:
    explicit RingPeer(QRgb background);

    void SetCount(int count) { m_count = count; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb m_background;
    int m_count = -1;
};
