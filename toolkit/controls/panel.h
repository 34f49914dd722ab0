#pragma once

#include "colors.h"
#include "control.h"

// A plain container filled with its colour, with an optional bevel around its edge; its aligned
// children share what the bevels leave.
class TPanel : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(Graphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(Tk::TPanelBevel BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(Tk::TPanelBevel BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(TNotifyEvent OnResize MEMBER OnResize)
public:
    Q_INVOKABLE explicit TPanel(TComponent* owner);

    String Caption() const { return m_caption; }
    void SetCaption(const String& value);
    TColor Color() const { return m_color; }
    void SetColor(TColor value);
    TPanelBevel BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(TPanelBevel value);
    TPanelBevel BevelInner() const { return m_bevelInner; }
    void SetBevelInner(TPanelBevel value);
    int BevelWidth() const { return m_bevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int value);

    // How far the bevels and the border keep the children from each edge.
    int Inset() const;

protected:
    void PaintControl(QPainter& painter, const TRect& area) override;
    TRect AlignRect() const override;

private:
    void Changed();

    String m_caption;
    TColor m_color = clBtnFace;
    TPanelBevel m_bevelOuter = bvRaised;
    TPanelBevel m_bevelInner = bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
};
