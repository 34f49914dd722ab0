#pragma once

#include "component.h"
#include "types.h"

class QWidget;
class TWinControl;

// A component that stands on the screen: a Qt widget with the stored bounds.
class TControl : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    int Left() const { return m_bounds.Left; }
    int Top() const { return m_bounds.Top; }
    int Width() const { return m_bounds.Width(); }
    int Height() const { return m_bounds.Height(); }
    TRect BoundsRect() const { return m_bounds; }
    void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
    void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
    void SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
    void SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool value);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);

    TWinControl* Parent() const { return m_parent; }
    void SetParent(TWinControl* parent);
    void SetParentComponent(TComponent* parent) override;

    // The widget that shows this control.
    QWidget* Widget() const { return m_widget; }

protected:
    // Called once by a subclass's constructor with the widget it shows itself in, which the
    // control owns from then on.
    void SetWidget(QWidget* widget);
    // Destroys the widget ahead of the control, for a subclass whose widget calls back into it.
    void DestroyWidget();
    // Puts the stored bounds on the widget.
    virtual void ApplyBounds();
    // Records bounds that the widget already has, as after a move by the user.
    void StoreBounds(const TRect& bounds) { m_bounds = bounds; }

private:
    QWidget* m_widget = nullptr;
    TWinControl* m_parent = nullptr;
    TRect m_bounds;
    bool m_visible = true;
    bool m_enabled = true;
};

// A control that can take the focus and hold other controls.
class TWinControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
public:
    using TControl::TControl;

    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int value) { m_tabOrder = value; }
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool value);

    // The widget that holds the children; the control's own widget unless a subclass differs.
    virtual QWidget* ClientWidget() const;

    bool Focused() const;
    // Moves the focus here, through the form that holds the control.
    virtual void SetFocus();
    // Chains the focus order of the children by TabOrder, and of theirs in turn.
    void UpdateTabOrder();

private:
    friend class TControl;
    std::vector<TControl*> m_controls;
    int m_tabOrder = -1;
    bool m_tabStop = true;
};
