#pragma once

#include "canvas.h"
#include "control.h"

class QPainter;

// A control that takes no focus and holds no children, and draws itself through its own canvas.
class TGraphicControl : public TControl {
    Q_OBJECT
public:
    explicit TGraphicControl(TComponent* owner);

    // Valid while the control paints.
    TCanvas* Canvas() { return &m_canvas; }

protected:
    // Paints the part of the control that needs it through the canvas.
    void PaintControl(QPainter& painter, const TRect& area) override;
    // Draws on the canvas; the painter clips it to the area that needs drawing.
    virtual void Paint(const TRect& area) = 0;

private:
    TCanvas m_canvas;
};
