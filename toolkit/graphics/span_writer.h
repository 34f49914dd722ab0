#pragma once

#include "types.h"

#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

class QPainter;

// One row of a figure: its outline covers [Left, InteriorLeft) and [InteriorRight, Right), its
// interior [InteriorLeft, InteriorRight). A row that is all outline has InteriorLeft and
// InteriorRight both at Right.
struct RowSpans {
    int Left = 0;
    int InteriorLeft = 0;
    int InteriorRight = 0;
    int Right = 0;
};

// Row y of a non-empty rectangle: the top and bottom rows are outline, the others have one
// outline pixel at each end.
RowSpans RectangleRow(const TRect& bounds, int y);

// Calls visit(y, row) for the rows of a non-empty rectangle from top to bottom - 1, which lie
// within the rectangle's rows.
template <typename Visit>
void ForEachRectangleRow(const TRect& bounds, int top, int bottom, Visit&& visit)
{
    for (int y = top; y < bottom; ++y)
        visit(y, RectangleRow(bounds, y));
}

// Where the canvas's spans land during one paint: straight into the 32-bit image behind a raster
// painter when the painter only translates and has no clipping of its own (then the paint
// engine's system clip, such as the region of a partial update, is applied here), otherwise
// through the painter's fillRect. Both give the same pixels.
class SpanWriter {
public:
    void Begin(QPainter& painter);
    void End();

    // The rectangles, in painter coordinates, where pixels may be written: disjoint, each
    // needing its own pass over a figure's rows. Outside them nothing would show.
    const std::vector<QRect>& Clip() const { return m_clip; }
    // Whether painter coordinates map one to one onto device pixels.
    bool Unscaled() const { return m_unscaled; }
    // The image's pixels in painter coordinates.
    struct Pixels {
        std::uint32_t* Bits = nullptr;
        qsizetype Stride = 0;
        int Dx = 0;
        int Dy = 0;

        // The index in Bits of pixel (0, y); (0, y) itself may lie outside the image.
        qsizetype Row(int y) const { return qsizetype(y + Dy) * Stride + Dx; }
        std::uint32_t* At(int x, int y) const { return Bits + (Row(y) + x); }
    };
    // Where spans go straight into the image; no Bits when they go through the painter.
    const Pixels& Direct() const { return m_pixels; }

    // Paints [left, right) of row y, within one of the clip rectangles.
    void Fill(int y, int left, int right, QRgb color)
    {
        if (m_pixels.Bits)
            FillPixels(m_pixels.At(left, y), right - left, color);
        else
            FillThroughPainter(y, left, right, color);
    }

    // Paints a rectangle within one of the clip rectangles: row by row straight into the image
    // when spans go there, else through the painter's own fill. When Unscaled, the pixels are
    // those of its rows' spans.
    void FillRect(const TRect& rect, QRgb color);

    static void FillPixels(std::uint32_t* pixels, int count, std::uint32_t color)
    {
        if (count >= 8) {
            FillLong(pixels, count, color);
            return;
        }
        for (int i = 0; i < count; ++i)
            pixels[i] = color;
    }

private:
    static void FillLong(std::uint32_t* pixels, int count, std::uint32_t color);
    void FillThroughPainter(int y, int left, int right, QRgb color);
    bool BeginDirect(QPainter& painter);

    QPainter* m_painter = nullptr;
    Pixels m_pixels;
    std::vector<QRect> m_clip;
    bool m_unscaled = false;
};
