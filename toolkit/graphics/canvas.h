#pragma once

#include "colors.h"
#include "font.h"
#include "graphics_objects.h"
#include "types.h"

#include <memory>

class CanvasRaster;
class QPainter;

enum class CanvasShape { Rectangle, Ellipse };

// Draws on a control while it paints. Figures take a bounding rectangle whose right and bottom
// edges lie outside the figure: (X1, Y1, X2, Y2) covers columns X1 to X2-1 and rows Y1 to Y2-1,
// its outermost pixels on those lines; an empty rectangle draws nothing. A figure is its 1-pixel
// outline in the pen's colour around its interior in the brush's, each pixel written at most
// once: the picture is the one that filling each figure whole and then outlining it would give.
class TCanvas {
public:
    TPen* const Pen = &m_pen;
    TBrush* const Brush = &m_brush;
    // The canvas's own font, kept between paints; no figure draws text.
    TFont* const Font = &m_font;

    TCanvas();
    ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Fills the rectangle with the brush; the pen plays no part.
    void FillRect(const TRect& rect);
    // Fills the rectangle in the colour, as FillRect with a solid brush of that colour would,
    // leaving the brush as it is: the background that a paint starts from.
    void Erase(const TRect& rect, TColor color);
    // Gives the canvas's font every property of the font.
    void TakeFont(const TFont& font);

    // The painter of the paint in progress; drawing outside one is a fault of the caller. Until
    // EndPaint nothing but the canvas draws with the painter.
    void BeginPaint(QPainter& painter);
    void EndPaint();
    bool Painting() const;

private:
    void DrawFigure(CanvasShape kind, const TRect& bounds);
    // Throws unless a paint is in progress.
    void RequirePainting() const;

    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    // NOTE: the rasterizer's state stays out of this header, which every painting unit reads.
    std::unique_ptr<CanvasRaster> m_raster;
};
