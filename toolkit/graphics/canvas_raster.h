#pragma once

#include "canvas.h"

#include <QRgb>

// What writes the canvas's figures during a paint. Only the canvas uses it; the build picks the
// one it holds (see canvas.cpp): the queued fast path, or the reference that states the rule.
class CanvasRaster {
public:
    virtual ~CanvasRaster() = default;

    // The painter of the paint in progress; nothing else draws with it until EndPaint.
    virtual void BeginPaint(QPainter& painter) = 0;
    // Writes every figure drawn since BeginPaint that is not yet written.
    virtual void EndPaint() = 0;
    virtual bool Painting() const = 0;
    // Paints the figure: its 1-pixel outline in the pen's colour when `outline`, its interior
    // in the brush's when `fill`.
    virtual void Draw(
        CanvasShape kind, const TRect& bounds, bool outline, bool fill, QRgb pen, QRgb brush)
        = 0;
};
