/*
 * Decides which button a key presses and which are drawn as default, from a snapshot of button
 * states, keeping nothing between calls. Results follow the order of the given vector, so the
 * caller's own button list must match it.
 */
#include "dialog_keys.h"

#include <algorithm>

namespace {

template <typename Pick> int firstEnabled(const std::vector<DialogButton>& buttons, Pick pick)
{
    const auto it = std::find_if(buttons.begin(), buttons.end(),
        [&](const DialogButton& button) { return button.Enabled && pick(button); });
    return it == buttons.end() ? -1 : int(it - buttons.begin());
}

} // namespace

DialogKeyAction ChooseDialogKey(
    int key, Qt::KeyboardModifiers modifiers, const std::vector<DialogButton>& buttons)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!enter && key != Qt::Key_Escape)
        return {};
    // The keypad modifier is not tested, so Enter on the keypad still presses a button.
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return { true, -1 };
    int pressed = -1;
    if (enter) {
        pressed = firstEnabled(buttons, [](const DialogButton& b) { return b.Focused; });
        // A focused button that is disabled was passed over above, so Enter falls through to the
        // Default one.
        if (pressed < 0)
            pressed = firstEnabled(buttons, [](const DialogButton& b) { return b.Default; });
    } else {
        pressed = firstEnabled(buttons, [](const DialogButton& b) { return b.Cancel; });
    }
    return pressed < 0 ? DialogKeyAction {} : DialogKeyAction { true, pressed };
}

std::vector<bool> ShownAsDefault(const std::vector<DialogButton>& buttons)
{
    const bool anyFocused = std::any_of(
        buttons.begin(), buttons.end(), [](const DialogButton& b) { return b.Focused; });
    std::vector<bool> shown;
    shown.reserve(buttons.size());
    // With the first button Default and the second focused, this gives false, true.
    for (const DialogButton& button : buttons)
        shown.push_back(anyFocused ? button.Focused : button.Default);
    return shown;
}
