#pragma once

#include "canvas_raster.h"
#include "cover_rule.h"

#include <algorithm>

// One row of a figure by the rule alone: the columns it covers, and of them its interior, those
// whose four side neighbours it covers too; the rest of the row is its outline. An interior
// that is empty lies at the row's right end.
struct ReferenceRow {
    RowCover Figure;
    RowCover Interior;
};

ReferenceRow ReferenceRowOf(CanvasShape kind, const TRect& bounds, std::int64_t y);

// Paints a figure as the rule states it, within the painter coordinates `visible`: row by row,
// each row of the figure filled whole in the brush when `fill`, then its outline written in the
// pen when `outline`. write(y, left, right, colour) writes the pixels [left, right) of row y.
template <typename Write>
void PaintReferenceFigure(CanvasShape kind, const TRect& bounds, bool outline, bool fill, QRgb pen,
    QRgb brush, const TRect& visible, Write&& write)
{
    const auto put = [&](int y, const RowCover& run, QRgb color) {
        const std::int64_t left = std::max<std::int64_t>(run.Left, visible.Left);
        const std::int64_t right = std::min<std::int64_t>(run.Right, visible.Right);
        if (left < right)
            write(y, int(left), int(right), color);
    };
    const int top = std::max(bounds.Top, visible.Top);
    const int bottom = std::min(bounds.Bottom, visible.Bottom);
    for (int y = top; y < bottom; ++y) {
        const ReferenceRow row = ReferenceRowOf(kind, bounds, y);
        if (fill)
            put(y, row.Figure, brush);
        if (outline) {
            put(y, RowCover { row.Figure.Left, row.Interior.Left }, pen);
            put(y, RowCover { row.Interior.Right, row.Figure.Right }, pen);
        }
    }
}

// The canvas's painting by the rule alone, each figure painted whole as it is drawn, through the
// painter's own fill: what the fast path must match, pixel for pixel. A build with
// TK_REFERENCE_RASTER paints on it.
class ReferenceRaster final : public CanvasRaster {
public:
    void BeginPaint(QPainter& painter) override;
    void EndPaint() override;
    bool Painting() const override { return m_painter != nullptr; }
    void Draw(CanvasShape kind, const TRect& bounds, bool outline, bool fill, QRgb pen,
        QRgb brush) override;

private:
    QPainter* m_painter = nullptr;
    // The painter coordinates that may show.
    TRect m_visible;
};
