#pragma once

#include "graphic_control.h"
#include "graphics_objects.h"

// A figure filling the control: its outline in the pen's colour around its inside in the
// brush's, drawn through the canvas.
// FIXME: every shape is drawn as a rectangle over the whole bounds.
class TShape : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(Tk::TShapeType Shape READ Shape WRITE SetShape)
    Q_PROPERTY(TBrush* Brush READ Brush)
    Q_PROPERTY(TPen* Pen READ Pen)
public:
    Q_INVOKABLE explicit TShape(TComponent* owner);

    TShapeType Shape() const { return m_shape; }
    void SetShape(TShapeType value);
    TBrush* Brush() const { return m_brush; }
    TPen* Pen() const { return m_pen; }

protected:
    void Paint(const TRect& area) override;

private:
    TShapeType m_shape = stRectangle;
    TBrush* m_brush = nullptr;
    TPen* m_pen = nullptr;
};
