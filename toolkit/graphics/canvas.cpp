#include "canvas.h"

#include "sysutils.h"

#if defined(TK_REFERENCE_RASTER)
#include "reference_raster.h"
#else
#include "queued_raster.h"
#endif

namespace {

// NOTE: a build with TK_REFERENCE_RASTER paints every canvas by the rule alone, so that a
// picture that comes out wrong in a program tells whether the rule or the fast path is at fault.
std::unique_ptr<CanvasRaster> makeRaster()
{
#if defined(TK_REFERENCE_RASTER)
    return std::make_unique<ReferenceRaster>();
#else
    return std::make_unique<QueuedRaster>();
#endif
}

} // namespace

TCanvas::TCanvas()
    : m_raster(makeRaster())
{
}

TCanvas::~TCanvas() = default;

void TCanvas::BeginPaint(QPainter& painter)
{
    m_raster->BeginPaint(painter);
}

void TCanvas::EndPaint()
{
    m_raster->EndPaint();
}

bool TCanvas::Painting() const
{
    return m_raster->Painting();
}

void TCanvas::RequirePainting() const
{
    if (!Painting())
        throw Exception(QStringLiteral("Canvas does not allow drawing"));
}

void TCanvas::FillRect(const TRect& rect)
{
    if (rect.IsEmpty() || m_brush.Style == bsClear)
        return;
    RequirePainting();
    m_raster->Draw(CanvasShape::Rectangle, rect, false, true, ColorToRGB(m_pen.Color),
        ColorToRGB(m_brush.Color));
}

void TCanvas::Erase(const TRect& rect, TColor color)
{
    if (rect.IsEmpty())
        return;
    RequirePainting();
    m_raster->Draw(
        CanvasShape::Rectangle, rect, false, true, ColorToRGB(m_pen.Color), ColorToRGB(color));
}

// NOTE: each property is set only when it differs, so that a paint that finds the font as it
// was does no work for it; the name is shared, not copied.
void TCanvas::TakeFont(const TFont& font)
{
    if (m_font.Name() != font.Name())
        m_font.SetName(font.Name());
    if (m_font.Height() != font.Height())
        m_font.SetHeight(font.Height());
    m_font.SetCharset(font.Charset());
    if (m_font.Color() != font.Color())
        m_font.SetColor(font.Color());
    if (m_font.Style() != font.Style())
        m_font.SetStyle(font.Style());
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    DrawFigure(CanvasShape::Rectangle, TRect { x1, y1, x2, y2 });
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    DrawFigure(CanvasShape::Ellipse, TRect { x1, y1, x2, y2 });
}

// A figure outlined with the pen and filled with the brush, as their styles say.
void TCanvas::DrawFigure(CanvasShape kind, const TRect& bounds)
{
    if (bounds.IsEmpty())
        return;
    RequirePainting();
    const bool outline = m_pen.Style == psSolid;
    const bool fill = m_brush.Style == bsSolid;
    if (outline || fill)
        m_raster->Draw(
            kind, bounds, outline, fill, ColorToRGB(m_pen.Color), ColorToRGB(m_brush.Color));
}
