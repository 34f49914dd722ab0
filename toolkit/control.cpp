/*
 * Keeps a control's bounds, visibility and enabled state in its own fields and copies them to the
 * Qt widget when there is one. The parent link, apart from ownership, decides which widget holds
 * the control's own and which list the tab order is built from.
 */
#include "control.h"

#include "form.h"

#include <QWidget>
#include <algorithm>

TControl::TControl(TComponent* owner)
    : TComponent(owner)
{
}

TControl::~TControl()
{
    // Leaves the parent's list first, so that it keeps no pointer to a dead control.
    SetParent(nullptr);
    delete m_widget;
}

void TControl::SetWidget(QWidget* widget)
{
    m_widget = widget;
    ApplyBounds();
}

void TControl::DestroyWidget()
{
    delete m_widget;
    // Cleared so that the destructor's delete does nothing and later setters skip the widget.
    m_widget = nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // A negative size counts as zero: left 10 with width -5 stores a right edge of 10.
    m_bounds = TRect { left, top, left + std::max(width, 0), top + std::max(height, 0) };
    ApplyBounds();
}

void TControl::ApplyBounds()
{
    if (m_widget)
        m_widget->setGeometry(m_bounds.Left, m_bounds.Top, m_bounds.Width(), m_bounds.Height());
}

void TControl::SetVisible(bool value)
{
    m_visible = value;
    // A widget shown without a parent would open as a window of its own, so the value waits for
    // SetParent.
    if (m_widget && m_parent)
        m_widget->setVisible(value);
}

void TControl::SetEnabled(bool value)
{
    m_enabled = value;
    if (m_widget)
        m_widget->setEnabled(value);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == m_parent)
        return;
    if (m_parent)
        std::erase(m_parent->m_controls, this);
    m_parent = parent;
    if (!m_widget)
        return;
    if (m_parent) {
        m_parent->m_controls.push_back(this);
        m_widget->setParent(m_parent->ClientWidget());
        // Qt's setParent moves the widget to the origin and hides it, so position and visibility
        // are put back afterwards.
        ApplyBounds();
        m_widget->setVisible(m_visible);
    } else if (!m_widget->isWindow()) {
        // Hidden first, because a widget without a parent becomes a top-level window.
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
    if (TForm* form = GetParentForm(this))
        form->FocusControl(this);
}

void TWinControl::UpdateTabOrder()
{
    std::vector<TWinControl*> order;
    for (TControl* control : m_controls) {
        if (auto* child = qobject_cast<TWinControl*>(control)) {
            // Runs before the TabStop test, so children of a control that is no stop itself are
            // still chained.
            child->UpdateTabOrder();
            if (child->TabStop())
                order.push_back(child);
        }
    }
    // Equal orders keep their place in m_controls: 2, -1, 2, 0 becomes -1, 0, 2, 2, with unset
    // ones (-1) in front.
    std::stable_sort(order.begin(), order.end(),
        [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1]->Widget(), order[i]->Widget());
}
