#pragma once

#include "types.h"

#include <span>

// A way an arrow key moves the focus among a toolbar's buttons.
enum class FocusStep { Left, Right, Up, Down };

// A toolbar button as the arrow keys see it: where it is, and whether the focus may go there.
struct KeyTarget {
    TRect Place;
    bool Reachable = false;
};

// The button the focus moves to from `from` by the step, or -1 where it stays. Left and Right
// go to the previous and the next button that can take it in list order; Up and Down to the
// nearest row above or below, to its button nearest under or over the one left. Nothing wraps
// round.
int NextFocus(std::span<const KeyTarget> buttons, int from, FocusStep step);
