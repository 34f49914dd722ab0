#pragma once

#include "hint_filter.h"

// The hint the program's controls give at a screen point: the owner by the control tree's own
// hit test and the hint rules, or none off the client areas (menu bars, frames, scroll bars).
HintTarget ControlHintAt(const QPoint& global);
