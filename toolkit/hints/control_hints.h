#pragma once

#include "hint_filter.h"

class TControl;

// The hint a control gives: its owner and text by the hint rules, from the control up through
// its parents. None for a null control.
HintTarget ControlHint(const TControl* innermost);

// The hint the program's controls give at a screen point: the owner by the control tree's own
// hit test and the hint rules, or none off the client areas (menu bars, frames, scroll bars).
HintTarget ControlHintAt(const QPoint& global);
