/*
 * Works on a copy of the down states; `clicked` must be a valid index, so the list cannot be
 * empty.
 */
#include "toolbar_group.h"

std::vector<bool> DownAfterClick(std::span<const GroupButton> buttons, int clicked)
{
    std::vector<bool> down;
    down.reserve(buttons.size());
    for (const GroupButton& button : buttons)
        down.push_back(button.Down);
    const GroupButton& target = buttons[std::size_t(clicked)];
    if (!target.Check)
        return down;
    if (!target.Grouped) {
        down[std::size_t(clicked)] = !target.Down;
        return down;
    }
    if (target.Down)
        return down;
    // The whole group is cleared and the clicked button set afterwards: down, up, up with the
    // third clicked becomes up, up, down.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i].Check && buttons[i].Grouped)
            down[i] = false;
    }
    down[std::size_t(clicked)] = true;
    return down;
}
