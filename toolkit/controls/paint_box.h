#pragma once

#include "colors.h"
#include "graphic_control.h"

class TFont;

// A control with no native window that draws only through OnPaint, on its own canvas, which
// keeps its pen, brush and font from one paint to the next. Before OnPaint the part to draw
// shows the parent's background, the canvas's font takes Font and the brush takes Color.
class TPaintBox : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(Graphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE SetParentColor)
    Q_PROPERTY(TNotifyEvent OnPaint MEMBER OnPaint)
public:
    Q_INVOKABLE explicit TPaintBox(TComponent* owner);

    // Its own colour, or its parent's while ParentColor holds.
    TColor Color() const;
    // Sets its own colour and clears ParentColor.
    void SetColor(TColor value);
    bool ParentColor() const { return m_parentColor; }
    void SetParentColor(bool value);
    // The font of the form that holds it, or null outside a form.
    TFont* Font() const;

    TNotifyEvent OnPaint;

protected:
    void Paint(const TRect& area) override;

private:
    TColor ParentBackground() const;

    TColor m_color = clBtnFace;
    bool m_parentColor = true;
};
