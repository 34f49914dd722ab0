/*
 * Draws a rectangle over the control's whole bounds: a change of the shape, the pen or the brush
 * only schedules a repaint, and Paint copies both objects' settings to the canvas before it draws.
 */
#include "shape.h"

#include <QWidget>

TShape::TShape(TComponent* owner)
    : TGraphicControl(owner)
    , m_brush(new TBrush(this))
    , m_pen(new TPen(this))
{
    SetBounds(0, 0, 65, 65);
    connect(m_brush, &TBrush::Changed, Widget(), qOverload<>(&QWidget::update));
    connect(m_pen, &TPen::Changed, Widget(), qOverload<>(&QWidget::update));
}

void TShape::SetShape(TShapeType value)
{
    m_shape = value;
    Widget()->update();
}

void TShape::Paint(const TRect&)
{
    TCanvas* canvas = Canvas();
    canvas->Pen->Color = m_pen->Color;
    canvas->Pen->Width = m_pen->Width;
    canvas->Pen->Style = m_pen->Style;
    canvas->Brush->Color = m_brush->Color;
    canvas->Brush->Style = m_brush->Style;
    canvas->Rectangle(0, 0, Width(), Height());
}
