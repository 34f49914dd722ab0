#pragma once

// Throws when the program cannot show a window where its arguments and environment point:
// no display, an X display that does not answer, or a platform no plugin provides. With both X
// and Wayland named and no platform asked for, it settles on X.
void CheckDisplay(int argc, char** argv);
