#pragma once

#include "colors.h"
#include "control.h"
#include "enums.h"
#include "scroll_bar.h"

#include <QSize>

class QFrame;

// A container that scrolls over its children by itself. The extent follows the children's far
// edges as they would lie at scroll position 0; the bars come from the scroll-bar rule, step by
// 8 pixels, and move the content only once a dragged thumb is released. The children lie in the
// client widget inside the edge and beside the bars, at minus the scroll positions.
class TScrollBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(Tk::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(Graphics::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TNotifyEvent OnResize MEMBER OnResize)
public:
    Q_INVOKABLE explicit TScrollBox(TComponent* owner);

    // bsSingle (a sunken edge 2 pixels wide) or bsNone; any other style raises Exception.
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle value);
    TColor Color() const { return m_color; }
    void SetColor(TColor value);

    ControlScrollBar* HorzScrollBar() const { return m_horzScrollBar; }
    ControlScrollBar* VertScrollBar() const { return m_vertScrollBar; }

    TRect ClientRect() const override;
    QWidget* ClientWidget() const override;

    // Decides the bars again for the children's extent and the box's size, bringing the
    // positions back into range.
    void UpdateScrollBars();

protected:
    void ApplyBounds() override;
    void ControlBoundsChanged(TControl* child) override;
    void Loaded() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSize ChildrenExtent() const;
    void PlaceParts(QSize client, int border);

    QFrame* m_frame;
    QWidget* m_client;
    ControlScrollBar* m_horzScrollBar;
    ControlScrollBar* m_vertScrollBar;
    QSize m_clientSize;
    TFormBorderStyle m_borderStyle = bsSingle;
    TColor m_color = clBtnFace;
};
