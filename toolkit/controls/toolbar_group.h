#pragma once

#include <span>
#include <vector>

// A toolbar button as the click rule sees it.
struct GroupButton {
    bool Check = false;
    bool Grouped = false;
    bool Down = false;
};

// Which buttons are down after a click on `clicked`. A grouped check button that is up goes down
// and every other grouped check button of the toolbar goes up; one that is down stays down, with
// the rest unchanged. A check button outside the group toggles; a push button changes nothing.
std::vector<bool> DownAfterClick(std::span<const GroupButton> buttons, int clicked);
