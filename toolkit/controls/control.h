#pragma once

#include "coalesced_call.h"
#include "component.h"
#include "enums.h"
#include "owned.h"
#include "types.h"

#include <QPoint>
#include <QPointer>
#include <vector>

class QPainter;
class QWidget;
class TWinControl;

// Frees a control's widget once it no longer leads back to its control: the widget's teardown
// sends events (a hide, a focus out) that must reach no control.
struct UnlinkAndFree {
    void operator()(QWidget* widget) const;
};

// A component that stands on the screen. Its bounds, its parent and its place among its
// siblings are the toolkit's own; the Qt widget that shows it only follows them.
class TControl : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(Tk::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(bool ParentShowHint READ ParentShowHint WRITE SetParentShowHint)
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
    void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
    // The area inside the control that its children and its drawing use, from (0, 0).
    virtual TRect ClientRect() const { return TRect { 0, 0, Width(), Height() }; }

    bool Visible() const { return m_visible; }
    virtual void SetVisible(bool value);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    TAlign Align() const { return m_align; }
    void SetAlign(TAlign value);

    String Hint() const { return m_hint; }
    void SetHint(const String& value);
    bool ShowHint() const { return m_showHint; }
    void SetShowHint(bool value);
    bool ParentShowHint() const { return m_parentShowHint; }
    void SetParentShowHint(bool value) { m_parentShowHint = value; }

    TWinControl* Parent() const { return m_parent; }
    void SetParent(TWinControl* parent);
    void SetParentComponent(TComponent* parent) override;

    // Whether the window system shows the control yet: set for a form's whole tree when the
    // form's native window is created. Resize events come only from then on.
    bool HandleAllocated() const { return m_handleAllocated; }

    // The widget that shows this control.
    QWidget* Widget() const;

    // Multiplies the stored positions and sizes by m / d, rounding to the nearest pixel.
    virtual void ChangeScale(int m, int d);

    TNotifyEvent OnResize;

protected:
    // Called once by a subclass's constructor with the widget it shows itself in, which the
    // control owns from then on; the widget leads back to the control (FindControl).
    void SetWidget(QWidget* widget);
    // Destroys the widget ahead of the control, for a subclass whose widget calls into it
    // other than through the link (a form's window).
    void DestroyWidget();
    // Puts the stored bounds on the widget.
    virtual void ApplyBounds();
    // Records bounds that the widget already has, as after a move by the user.
    void StoreBounds(const TRect& bounds) { m_bounds = bounds; }
    // Runs when the size changed once the control is shown by the window system.
    virtual void Resize();
    // Calls Resize, never nested (CoalescedCall).
    void RaiseResize();
    // Marks the control as shown by the window system and raises its first resize event.
    virtual void CreateHandle();
    // Draws the control on a ControlWidget; the area, in the control's own coordinates, is the
    // part that needs it. A control whose widget draws itself has nothing to do here.
    virtual void PaintControl(QPainter& painter, const TRect& area);
    void Withdraw() override;

private:
    friend class TWinControl;
    friend class ControlWidget;

    // Takes the control out of its parent's list of children.
    void LeaveParent();
    // Lets go of the widget, which no longer leads back to the control, for its parent's
    // widget to free.
    void LeaveWidgetToParent();

    // NOTE: guarded, for the widget of a control freed in a handler goes with its old parent's
    // widgets when those go before the control does.
    Owned<QWidget, UnlinkAndFree> m_widget;
    TWinControl* m_parent = nullptr;
    TRect m_bounds;
    String m_hint;
    TAlign m_align = alNone;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_showHint = false;
    bool m_parentShowHint = true;
    bool m_handleAllocated = false;
    CoalescedCall m_resize;
};

// A control that can take the focus and hold other controls, which it lays out by their
// alignment whenever its client area or one of them changes.
class TWinControl : public TControl {
    Q_OBJECT
    Q_PROPERTY(int TabOrder READ TabOrder WRITE SetTabOrder)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
public:
    using TControl::TControl;
    ~TWinControl() override;

    int TabOrder() const { return m_tabOrder; }
    void SetTabOrder(int value) { m_tabOrder = value; }
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool value);

    int ControlCount() const { return int(m_controls.size()); }
    TControl* Controls(int index) const { return m_controls.at(std::size_t(index)); }

    // The widget that holds the children; the control's own widget unless a subclass differs.
    virtual QWidget* ClientWidget() const;

    bool Focused() const;
    // Moves the focus here, through the form that holds the control.
    virtual void SetFocus();
    // Chains the focus order of the children by TabOrder, and of theirs in turn.
    void UpdateTabOrder();

    // Lays the children out again; `cause` is the child whose own change asked for it.
    void Realign(TControl* cause = nullptr);
    // The innermost visible control at the screen point, this one when no child is there, or
    // null when the point is outside this control's client area.
    TControl* ControlAtGlobal(const QPoint& global);

    void ChangeScale(int m, int d) override;

protected:
    // The rectangle the aligned children share.
    virtual TRect AlignRect() const { return ClientRect(); }
    // Places the children; a container with its own rule (a toolbar) replaces it.
    virtual void AlignControls(TControl* cause);
    // Runs after a child's bounds changed, other than by this container's own layout.
    virtual void ControlBoundsChanged(TControl* child);
    // Moves every child by (dx, dy), shifting the pixels already shown with them; only the
    // strip uncovered is painted afresh.
    void ScrollControls(int dx, int dy);
    // The children as they are now, for a walk that runs handlers: a handler may free or add
    // children, so each is checked with IsChild before it is used.
    std::vector<QPointer<TControl>> GuardedControls() const;
    // Whether the control is still alive and still a child of this one.
    bool IsChild(const QPointer<TControl>& control) const;
    void Loaded() override;
    void CreateHandle() override;

private:
    friend class TControl;
    std::vector<TControl*> m_controls;
    int m_tabOrder = -1;
    bool m_tabStop = true;
    bool m_aligning = false;
    // Whether the children changed while they were laid out, so that the layout is owed again.
    bool m_realignAsked = false;
    // Whether a layout still asked after the last pass waits for the next turn of the loop.
    bool m_realignOwed = false;
};

// The control the widget shows, or null.
TControl* FindControl(const QWidget* widget);

// The control of the kind T that the widget shows, for a widget that calls back into it. Null
// once the control has let go of the widget, and while the control's own part of T is already
// destroyed: its widget goes after the control's subclasses have.
template <typename T> T* ShownControl(const QWidget* widget)
{
    return qobject_cast<T*>(FindControl(widget));
}

// The sender as the kind of control a handler needs; EInvalidCast when it is another kind.
template <typename T> T* SenderAs(TObject* sender)
{
    if (auto* wanted = qobject_cast<T*>(sender))
        return wanted;
    throw EInvalidCast(QStringLiteral("Invalid type cast"));
}
