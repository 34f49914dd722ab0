#pragma once

#include <memory>

class QApplication;

// Starts Qt on the display and the platform the arguments and the environment choose, from
// arguments that keep only that choice. Throws, before Qt starts, when the program cannot show
// a window there: no display, an X display that does not answer, or a platform no plugin
// provides. With both X and Wayland named and no platform asked for, it settles on X. A platform
// that fails to start, or starts with no screen, ends the program with one line on stderr and
// exit code 1.
std::unique_ptr<QApplication> StartOnDisplay(int& argc, char** argv);
