/*
 * Finds the hint for a control or a screen point by turning the chain of parents into plain nodes
 * for the hint rules.
 */
#include "control_hints.h"

#include "control.h"
#include "hint_rules.h"

#include <QApplication>
#include <QWidget>
#include <vector>

HintTarget ControlHint(const TControl* innermost)
{
    std::vector<const TControl*> controls;
    std::vector<HintNode> chain;
    for (const TControl* control = innermost; control; control = control->Parent()) {
        controls.push_back(control);
        chain.push_back({ control->ShowHint(), control->ParentShowHint(), control->Hint() });
    }
    const int owner = HintOwner(chain);
    if (owner < 0)
        return {};
    // Both vectors are filled in step, so the node's index also picks its control.
    return { controls[std::size_t(owner)], HintText(chain, owner) };
}

HintTarget ControlHintAt(const QPoint& global)
{
    QWidget* widget = QApplication::widgetAt(global);
    auto* window = widget ? qobject_cast<TWinControl*>(FindControl(widget->window())) : nullptr;
    // A null control gives an empty chain, which has no owner and so yields an empty target.
    return ControlHint(window ? window->ControlAtGlobal(global) : nullptr);
}
