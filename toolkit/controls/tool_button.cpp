#include "tool_button.h"

#include "dispatch.h"
#include "toolbar.h"
#include "toolbar_group.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QWidget>

// The face of a tool button: it shows the button pushed in and down, and clicks it.
class ToolButtonWidget : public QWidget {
public:
    ToolButtonWidget()
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

    bool ShownDown() const { return m_shownDown; }
    // Whether the look changed.
    bool ShowDown(bool value)
    {
        if (value == m_shownDown)
            return false;
        m_shownDown = value;
        update();
        return true;
    }
    // NOTE: screen readers read the new state back from the button's Down flag when they hear
    // of the change, so they are told once the flag holds it.
    void TellChecked()
    {
        QAccessible::State changed;
        changed.checked = true;
        TellScreenReaders(changed);
    }
    bool Pushed() const { return m_pressed && m_over; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const TToolButton* button = ShownControl<TToolButton>(this);
        if (!button)
            return;
        QPainter painter(this);
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.state &= ~QStyle::State_MouseOver;
        if (button->Indeterminate())
            option.state &= ~QStyle::State_Enabled;
        const bool pushed = m_pressed && m_over;
        option.state |= pushed ? QStyle::State_Sunken : QStyle::State_Raised;
        if (m_shownDown)
            option.state |= QStyle::State_On;
        if (const auto* bar = qobject_cast<const TToolBar*>(button->Parent()); bar && bar->Flat()) {
            option.state |= QStyle::State_AutoRaise;
            if (underMouse())
                option.state |= QStyle::State_MouseOver;
        }
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &option, &painter, this);
        // NOTE: the frame shows once the keyboard has moved the focus, so that a window at rest,
        // or used by the mouse alone, looks as it did before the first button took the focus.
        if ((option.state & QStyle::State_HasFocus)
            && (option.state & QStyle::State_KeyboardFocusChange)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.rect = option.rect.adjusted(3, 3, -3, -3);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }
    // Space pushes the button in until it is let go, which clicks it; Enter clicks it at once.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && event->key() == Qt::Key_Space) {
            if (!event->isAutoRepeat() && !m_pressed) {
                m_pressed = true;
                m_over = true;
                m_byKey = true;
                PushedChanged();
            }
            return;
        }
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            if (!m_pressed)
                Click();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !m_byKey) {
            QWidget::keyReleaseEvent(event);
            return;
        }
        m_pressed = false;
        m_byKey = false;
        PushedChanged();
        Click();
    }
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override
    {
        if (m_byKey) {
            m_pressed = false;
            m_byKey = false;
            PushedChanged();
        }
        update();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || m_byKey)
            return;
        m_pressed = true;
        m_over = true;
        PushedChanged();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const bool over = rect().contains(event->position().toPoint());
        if (!m_pressed || m_byKey || over == m_over)
            return;
        m_over = over;
        PushedChanged();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !m_pressed || m_byKey)
            return;
        const bool over = rect().contains(event->position().toPoint());
        m_pressed = false;
        PushedChanged();
        if (over)
            Click();
    }
    void hideEvent(QHideEvent*) override
    {
        m_pressed = false;
        m_byKey = false;
    }

private:
    void Click()
    {
        if (auto* button = ShownControl<TToolButton>(this))
            button->Click();
    }
    void PushedChanged()
    {
        update();
        QAccessible::State changed;
        changed.pressed = true;
        TellScreenReaders(changed);
    }
    void TellScreenReaders(const QAccessible::State& changed)
    {
        if (!QAccessible::isActive())
            return;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }

    bool m_shownDown = false;
    bool m_pressed = false;
    bool m_over = false;
    // Whether the press is the Space key's, which the mouse leaves alone.
    bool m_byKey = false;
};

TToolButton::TToolButton(TComponent* owner)
    : TControl(owner)
    , m_face(new ToolButtonWidget)
{
    SetWidget(m_face);
    // NOTE: the toolbar sizes its buttons; this is what a button has before it is placed.
    SetBounds(0, 0, 23, 22);
}

void TToolButton::SetDown(bool value)
{
    if (value == m_down)
        return;
    m_down = value;
    m_indeterminate = false;
    ShowDown(value);
    if (m_face)
        m_face->TellChecked();
}

void TToolButton::SetIndeterminate(bool value)
{
    m_indeterminate = value;
    if (m_face)
        m_face->update();
}

void TToolButton::SetWrap(bool value)
{
    if (value == m_wrap)
        return;
    m_wrap = value;
    // The flag decides where the buttons after this one go, so the toolbar lays them out again.
    if (Parent())
        Parent()->Realign(this);
}

bool TToolButton::ShownDown() const
{
    return m_face && m_face->ShownDown();
}

bool TToolButton::ShowDown(bool value)
{
    return m_face && m_face->ShowDown(value);
}

bool TToolButton::Pushed() const
{
    return m_face && m_face->Pushed();
}

std::vector<TToolButton*> TToolButton::Palette()
{
    if (auto* bar = qobject_cast<TToolBar*>(Parent()))
        return bar->Buttons();
    return { this };
}

void TToolButton::Click()
{
    const std::vector<TToolButton*> palette = Palette();
    std::vector<GroupButton> group;
    group.reserve(palette.size());
    int clicked = 0;
    for (TToolButton* button : palette) {
        if (button == this)
            clicked = int(group.size());
        group.push_back({ button->m_style == tbsCheck, button->m_grouped, button->ShownDown() });
    }
    const std::vector<bool> down = DownAfterClick(group, clicked);
    std::vector<TToolButton*> changed;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (palette[i]->ShowDown(down[i]))
            changed.push_back(palette[i]);
    }
    // NOTE: the flags follow what the toolbar shows, as the native control is the one that acts.
    for (TToolButton* button : palette)
        button->m_down = button->ShownDown();
    for (TToolButton* button : changed)
        button->m_face->TellChecked();
    Dispatch(OnClick, this);
}
