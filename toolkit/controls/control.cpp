#include "control.h"

#include "align.h"
#include "bounds.h"
#include "control_host.h"
#include "dispatch.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

// The widget's own property that leads back to the control it shows: the link lives and goes
// with the widget, which its control owns.
constexpr char controlProperty[] = "_tk_control";

// Counts the first pass too: AlignControls runs at most four times for one request.
constexpr int maxLayoutPasses = 4;

// Makes the widget lead to no control: its teardown sends events that must reach none.
void unlink(QWidget& widget)
{
    widget.setProperty(controlProperty, QVariant());
}

} // namespace

TControl* FindControl(const QWidget* widget)
{
    return widget ? qobject_cast<TControl*>(widget->property(controlProperty).value<QObject*>())
                  : nullptr;
}

TControlHost* GetControlHost(const TControl* control)
{
    // Climbs to the root of the parent chain. The result is null when that root is no host, or
    // when the control itself is null.
    while (control && control->Parent())
        control = control->Parent();
    return dynamic_cast<TControlHost*>(const_cast<TControl*>(control));
}

TControl::TControl(TComponent* owner)
    : TComponent(owner)
{
}

TControl::~TControl()
{
    BeginDestroying();
    if (m_parent && m_parent->BeingDestroyed()) {
        LeaveParent();
        m_parent = nullptr;
        LeaveWidgetToParent();
    } else
        SetParent(nullptr);
}

void UnlinkAndFree::operator()(QWidget* widget) const
{
    unlink(*widget);
    std::default_delete<QWidget>()(widget);
}

// NOTE: a control that goes with its parent leaves its widget where it is, unlinked, to be
// freed with its parent's widgets: Qt frees a widget's children at once, where each child
// freed alone searches its parent's list of children, and taking it out of its window walks
// the window's whole focus chain.
void TControl::LeaveWidgetToParent()
{
    if (QWidget* widget = m_widget.Release())
        unlink(*widget);
}

QWidget* TControl::Widget() const
{
    return m_widget.Get();
}

void TControl::DestroyWidget()
{
    m_widget.Reset();
}

void TControl::SetWidget(QWidget* widget)
{
    m_widget.Reset(widget);
    widget->setProperty(controlProperty, QVariant::fromValue<QObject*>(this));
    ApplyBounds();
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    const TRect bounds = ClampBounds(left, top, width, height);
    if (bounds == m_bounds)
        return;
    const bool resized = bounds.Width() != m_bounds.Width() || bounds.Height() != m_bounds.Height();
    m_bounds = bounds;
    ApplyBounds();
    if (Loading())
        return;
    if (resized) {
        if (auto* container = qobject_cast<TWinControl*>(this))
            container->Realign();
        if (m_handleAllocated)
            RaiseResize();
    }
    if (m_parent && !m_parent->m_aligning)
        m_parent->ControlBoundsChanged(this);
}

void TControl::ApplyBounds()
{
    if (m_widget)
        m_widget->setGeometry(m_bounds.Left, m_bounds.Top, m_bounds.Width(), m_bounds.Height());
}

void TControl::Resize()
{
    Dispatch(OnResize, this);
}

void TControl::RaiseResize()
{
    m_resize.Run(this, [this] { Resize(); });
}

void TControl::PaintControl(QPainter&, const TRect&) { }

void TControl::CreateHandle()
{
    if (m_handleAllocated)
        return;
    m_handleAllocated = true;
    RaiseResize();
}

// NOTE: the widget stays where it is until the control goes: it may be inside its own event.
void TControl::Withdraw()
{
    TComponent::Withdraw();
    TWinControl* parent = m_parent;
    if (!parent)
        return;
    LeaveParent();
    m_parent = nullptr;
    if (m_align != alNone)
        parent->Realign();
}

void TControl::ChangeScale(int m, int d)
{
    // Position and size are rounded apart, so edges can drift by a pixel: at 4 / 3, Left 1 and
    // Width 1 stay 1 and 1, ending at 2, though the right edge scaled alone would be 3.
    SetBounds(
        MulDiv(Left(), m, d), MulDiv(Top(), m, d), MulDiv(Width(), m, d), MulDiv(Height(), m, d));
}

void TControl::SetVisible(bool value)
{
    if (value == m_visible)
        return;
    m_visible = value;
    // A Qt widget without a parent is a window of its own, and showing it would open one;
    // SetParent applies the flag once there is a parent.
    if (m_widget && m_parent)
        m_widget->setVisible(value);
    if (m_parent && m_align != alNone)
        m_parent->Realign(this);
}

void TControl::SetEnabled(bool value)
{
    m_enabled = value;
    if (m_widget)
        m_widget->setEnabled(value);
}

void TControl::SetAlign(TAlign value)
{
    if (value == m_align)
        return;
    m_align = value;
    if (m_parent)
        m_parent->Realign(this);
}

void TControl::SetHint(const String& value)
{
    m_hint = value;
    // Only the part before the bar is used: "Save|Saves the file" gives "Save". Without a bar
    // indexOf returns -1, for which left returns the whole text.
    if (m_widget)
        m_widget->setAccessibleDescription(value.left(value.indexOf(QLatin1Char('|'))));
}

void TControl::SetShowHint(bool value)
{
    m_showHint = value;
    m_parentShowHint = false;
}

void TControl::LeaveParent()
{
    // NOTE: searched from the end, where a teardown takes the children, last created first.
    auto& siblings = m_parent->m_controls;
    if (const auto found = std::find(siblings.rbegin(), siblings.rend(), this);
        found != siblings.rend())
        siblings.erase(std::next(found).base());
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == m_parent)
        return;
    if (m_parent) {
        LeaveParent();
        if (m_align != alNone)
            m_parent->Realign();
    }
    m_parent = parent;
    if (m_parent)
        m_parent->m_controls.push_back(this);
    if (!m_widget)
        return;
    if (m_parent) {
        m_widget->setParent(m_parent->ClientWidget());
        ApplyBounds();
        m_widget->setVisible(m_visible);
        if (m_align != alNone)
            m_parent->Realign(this);
    } else if (!m_widget->isWindow()) {
        m_widget->hide();
        m_widget->setParent(nullptr);
    }
}

void TControl::SetParentComponent(TComponent* parent)
{
    auto* container = qobject_cast<TWinControl*>(parent);
    if (!container) {
        throw EReadError(QStringLiteral("a control cannot be placed inside %1")
                             .arg(QString::fromLatin1(parent->metaObject()->className())));
    }
    SetParent(container);
}

// NOTE: children that outlive their container keep their widgets, which leave with them.
TWinControl::~TWinControl()
{
    // Makes Realign return at once, so detaching the children one by one does not lay out the rest
    // each time. Each SetParent shortens the list, which ends the loop.
    BeginDestroying();
    while (!m_controls.empty())
        m_controls.back()->SetParent(nullptr);
}

QWidget* TWinControl::ClientWidget() const
{
    return Widget();
}

void TWinControl::SetTabStop(bool value)
{
    m_tabStop = value;
    if (Widget())
        Widget()->setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

bool TWinControl::Focused() const
{
    return Widget() && Widget()->hasFocus();
}

void TWinControl::SetFocus()
{
    if (TControlHost* host = GetControlHost(this))
        host->FocusControl(this);
}

void TWinControl::UpdateTabOrder()
{
    std::vector<TWinControl*> order;
    for (TControl* control : m_controls) {
        if (auto* child = qobject_cast<TWinControl*>(control)) {
            // A child that is no tab stop is left out of the chain, yet its own children are still
            // put in order.
            child->UpdateTabOrder();
            if (child->TabStop())
                order.push_back(child);
        }
    }
    // Stable, so children with equal TabOrder keep their order in the list.
    std::stable_sort(order.begin(), order.end(),
        [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
}

void TWinControl::Realign(TControl* cause)
{
    if (Loading() || BeingDestroyed())
        return;
    // NOTE: the children placed here ask for no layout of their own; one asked meanwhile comes
    // from a handler that freed or added children, so the layout runs again for what is left,
    // a few times at most, for a handler may change them on every pass. A handler may free
    // this control too.
    if (m_aligning) {
        m_realignAsked = true;
        return;
    }
    const QPointer<TWinControl> self(this);
    m_aligning = true;
    int pass = 0;
    do {
        m_realignAsked = false;
        AlignControls(pass == 0 ? cause : nullptr);
    } while (self && m_realignAsked && ++pass < maxLayoutPasses);
    if (!self)
        return;
    m_aligning = false;
    // NOTE: handlers that go on changing the children each pass lay them out again on the
    // next turn of the event loop, which stays responsive meanwhile.
    if (m_realignAsked && !m_realignOwed) {
        m_realignOwed = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_realignOwed = false;
                Realign();
            },
            Qt::QueuedConnection);
    }
}

void TWinControl::AlignControls(TControl* cause)
{
    std::vector<AlignItem> items;
    items.reserve(m_controls.size());
    int causeIndex = -1;
    for (TControl* control : m_controls) {
        if (control == cause)
            causeIndex = int(items.size());
        items.push_back({ control->Align(), control->BoundsRect(), control->Visible() });
    }
    // All places are worked out before any child moves. Index i means the same child in both
    // lists, as no handler runs until the loop below, which skips children that have since gone.
    const std::vector<TRect> placed = AlignBounds(AlignRect(), items, causeIndex);
    const std::vector<QPointer<TControl>> controls = GuardedControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (IsChild(controls[i]))
            controls[i]->SetBoundsRect(placed[i]);
    }
}

std::vector<QPointer<TControl>> TWinControl::GuardedControls() const
{
    return std::vector<QPointer<TControl>>(m_controls.begin(), m_controls.end());
}

bool TWinControl::IsChild(const QPointer<TControl>& control) const
{
    return control && control->m_parent == this && !control->BeingDestroyed();
}

void TWinControl::ControlBoundsChanged(TControl* child)
{
    if (child->Align() != alNone)
        Realign(child);
}

void TWinControl::ScrollControls(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (TControl* control : m_controls) {
        const TRect b = control->m_bounds;
        // Written directly, not through SetBounds, so scrolling starts no layout and raises no
        // event. The sums are 64-bit so that they cannot overflow before they are clamped.
        control->m_bounds = ClampBounds(
            std::int64_t(b.Left) + dx, std::int64_t(b.Top) + dy, b.Width(), b.Height());
    }
    // NOTE: QWidget::scroll moves the child widgets too, so their geometry stays the bounds.
    if (QWidget* client = ClientWidget())
        client->scroll(dx, dy);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    Realign();
}

void TWinControl::CreateHandle()
{
    if (HandleAllocated())
        return;
    TControl::CreateHandle();
    for (const QPointer<TControl>& control : GuardedControls()) {
        if (IsChild(control))
            control->CreateHandle();
    }
}

void TWinControl::ChangeScale(int m, int d)
{
    // The container goes first. An aligned child may then scale a width the layout has already
    // stretched, but its change lays the container out again: at 3 / 2 a container 200 wide
    // becomes 300, its top-aligned child goes to 300, then 450, and back to 300.
    TControl::ChangeScale(m, d);
    for (const QPointer<TControl>& control : GuardedControls()) {
        if (IsChild(control))
            control->ChangeScale(m, d);
    }
}

TControl* TWinControl::ControlAtGlobal(const QPoint& global)
{
    QWidget* client = ClientWidget();
    if (!client)
        return nullptr;
    const QPoint local = client->mapFromGlobal(global);
    if (!client->rect().contains(local))
        return nullptr;
    // NOTE: later children lie above earlier ones.
    for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
        TControl* child = *it;
        const TRect b = child->BoundsRect();
        // Right and bottom edges are outside: Left 10 with Width 20 covers 10 to 29, so touching
        // siblings never share a point.
        if (!child->Visible() || local.x() < b.Left || local.x() >= b.Right || local.y() < b.Top
            || local.y() >= b.Bottom)
            continue;
        // NOTE: a child's edge or scroll bars, outside its client area, still belong to it.
        if (auto* container = qobject_cast<TWinControl*>(child)) {
            TControl* inner = container->ControlAtGlobal(global);
            return inner ? inner : container;
        }
        return child;
    }
    return this;
}
