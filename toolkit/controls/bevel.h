/*
 * Declares a control whose look is two stored values, shape and style, which PaintControl reads at
 * each repaint; until they are set, it draws a lowered box.
 */
#pragma once

#include "control.h"
#include "enums.h"

// An etched line or frame that takes no input.
class TBevel : public TControl {
    Q_OBJECT
    Q_PROPERTY(Tk::TBevelShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(Tk::TBevelStyle Style READ Style WRITE SetStyle)
public:
    Q_INVOKABLE explicit TBevel(TComponent* owner);

    TBevelShape Shape() const { return m_shape; }
    void SetShape(TBevelShape value);
    TBevelStyle Style() const { return m_style; }
    void SetStyle(TBevelStyle value);

protected:
    void PaintControl(QPainter& painter, const TRect& area) override;

private:
    TBevelShape m_shape = bsBox;
    TBevelStyle m_style = bsLowered;
};
