#include "accessibility.h"

#include "clipping_watch.h"
#include "color_names.h"
#include "control_hints.h"
#include "edit.h"
#include "edit_accessible.h"
#include "form_window.h"
#include "paint_box.h"
#include "scroll_box.h"
#include "shape.h"
#include "shown_part.h"
#include "tool_button.h"
#include "toolbar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>

namespace {

// Whether the widget only holds the children of a toolbar or a scroll box: a screen reader
// meets those children as the container's own.
bool passesThrough(const QWidget* widget)
{
    const QWidget* holder = widget->parentWidget();
    const TControl* control = holder ? FindControl(holder) : nullptr;
    if (!qobject_cast<const TToolBar*>(control) && !qobject_cast<const TScrollBox*>(control))
        return false;
    return static_cast<const TWinControl*>(control)->ClientWidget() == widget;
}

// The widgets a screen reader sees inside `widget`: a scroll bar only while it is shown.
QWidgetList shownChildren(const QWidget* widget)
{
    QWidgetList shown;
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || qobject_cast<QMenu*>(child))
            continue;
        if (passesThrough(child))
            shown.append(shownChildren(child));
        else if (!(qobject_cast<QScrollBar*>(child) && child->isHidden()))
            shown.append(child);
    }
    return shown;
}

// A widget of the toolkit with the role of what it shows, and the children a person sees.
class ControlAccessible : public QAccessibleWidget {
public:
    ControlAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QAccessibleInterface* parent() const override
    {
        QWidget* holder = widget()->parentWidget();
        if (holder && passesThrough(holder))
            holder = holder->parentWidget();
        return holder ? QAccessible::queryAccessibleInterface(holder) : QAccessibleWidget::parent();
    }
    // NOTE: a control its parents clip away is not on the screen, as a hidden one is not; one
    // clipped in part takes up only what shows of it. What its own children cover is still its
    // own: a window holds all that a screen reader finds inside it.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (!state.invisible && ShownPart(*widget()).isEmpty())
            state.offscreen = true;
        return state;
    }
    QRect rect() const override
    {
        const QRect shown = ShownPart(*widget());
        if (shown.isEmpty())
            return QAccessibleWidget::rect();
        return QRect(widget()->mapToGlobal(shown.topLeft()), shown.size());
    }
    int childCount() const override { return int(shownChildren(widget()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = shownChildren(widget());
        return index >= 0 && index < children.size()
            ? QAccessible::queryAccessibleInterface(children.at(index))
            : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(shownChildren(widget()).indexOf(static_cast<QWidget*>(child->object())));
    }
};

// A form's window: otherwise a plain widget, which a screen reader takes for a filler.
class FormAccessible : public ControlAccessible {
public:
    explicit FormAccessible(QWidget* window)
        : ControlAccessible(window, QAccessible::Window)
    {
    }

    // NOTE: the border style sets the window's type after the window is made, so the role is
    // read when asked.
    QAccessible::Role role() const override
    {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = ControlAccessible::state();
        state.modal = widget()->isModal();
        return state;
    }

    // NOTE: a window is the application's child whatever widget it is made over, as Qt's own
    // windows are: the application is what lists it.
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(qApp);
    }
};

// A tool button: named by its caption, as an icon-only button is named by its text, described
// by the hint it shows; its one action is a click.
class ToolButtonAccessible : public ControlAccessible {
public:
    explicit ToolButtonAccessible(QWidget* widget)
        : ControlAccessible(widget, QAccessible::PushButton)
    {
    }

    // NOTE: the style is read from the description after the button is made. A button that
    // stays down is a check box, as Qt shows a checkable tool button: AT-SPI's toggle button is
    // no role Qt gives.
    QAccessible::Role role() const override
    {
        const TToolButton* button = ShownControl<TToolButton>(widget());
        return button && button->Style() == tbsCheck ? QAccessible::CheckBox
                                                     : QAccessible::PushButton;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = ControlAccessible::state();
        const TToolButton* button = ShownControl<TToolButton>(widget());
        if (!button)
            return state;
        state.pressed = button->Pushed();
        // The arrow keys bring the focus to any button of a toolbar, not only to its Tab stop.
        state.focusable = qobject_cast<const TToolBar*>(button->Parent()) != nullptr;
        if (button->Style() == tbsCheck) {
            state.checkable = true;
            state.checked = button->Down();
        }
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        const TToolButton* button = ShownControl<TToolButton>(widget());
        if (button && kind == QAccessible::Name)
            return button->Caption();
        if (button && kind == QAccessible::Description)
            return ControlHint(button).Text;
        return ControlAccessible::text(kind);
    }

    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString& name) override
    {
        TToolButton* button = ShownControl<TToolButton>(widget());
        if (button && name == pressAction() && button->Enabled())
            button->Click();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A shape: what it shows is its colour, said beside its hint.
class ShapeAccessible : public ControlAccessible {
public:
    explicit ShapeAccessible(QWidget* widget)
        : ControlAccessible(widget, QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        const TShape* shape = ShownControl<TShape>(widget());
        if (!shape || kind != QAccessible::Description)
            return ControlAccessible::text(kind);
        const QString color = ColorName(shape->Brush()->Color);
        const QString hint = ControlHint(shape).Text;
        return hint.isEmpty() ? color : QStringLiteral("%1 (%2)").arg(hint, color);
    }
};

QAccessibleInterface* controlAccessible(QWidget* widget, TControl* control)
{
    if (qobject_cast<TToolButton*>(control))
        return new ToolButtonAccessible(widget);
    if (qobject_cast<TShape*>(control))
        return new ShapeAccessible(widget);
    if (qobject_cast<TToolBar*>(control))
        return new ControlAccessible(widget, QAccessible::ToolBar);
    // FIXME: AT-SPI has a scroll pane, but Qt maps none of its roles to it; a pane is nearest.
    if (qobject_cast<TScrollBox*>(control))
        return new ControlAccessible(widget, QAccessible::Pane);
    if (qobject_cast<TPaintBox*>(control))
        return new ControlAccessible(widget, QAccessible::Canvas);
    if (qobject_cast<TEdit*>(control))
        return NewEditAccessible(static_cast<QLineEdit*>(widget));
    return nullptr;
}

QAccessibleInterface* toolkitFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* window = dynamic_cast<FormWindow*>(widget))
        return new FormAccessible(window);
    TControl* control = FindControl(widget);
    return control && control->Widget() == widget ? controlAccessible(widget, control) : nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(toolkitFactory);
    if (!qApp->findChild<ClippingWatch*>(QString(), Qt::FindDirectChildrenOnly))
        new ClippingWatch(qApp);
}
