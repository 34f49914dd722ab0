#pragma once

#include "colors.h"
#include "types.h"

class QPainter;

enum TPenStyle { psSolid, psClear };
enum TBrushStyle { bsSolid, bsClear };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = psSolid;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

// Draws on a control while it paints. Figures take a bounding rectangle whose right and bottom
// edges lie outside the figure: (X1, Y1, X2, Y2) covers columns X1 to X2-1 and rows Y1 to Y2-1.
class TCanvas {
public:
    TPen* const Pen = &m_pen;
    TBrush* const Brush = &m_brush;

    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    void FillRect(const TRect& rect);

    // The painter of the paint in progress; drawing outside one is a fault of the caller.
    void BeginPaint(QPainter& painter);
    void EndPaint();
    bool Painting() const { return m_painter != nullptr; }

private:
    QPainter& painter() const;

    TPen m_pen;
    TBrush m_brush;
    QPainter* m_painter = nullptr;
};
