#pragma once

class QMainWindow;

// The editor's window built of plain Qt widgets, the yardstick of its benchmarks: a menu bar,
// two toolbars on the left and two at the bottom, 40 buttons in all, two colour frames and a
// scroll area holding a black widget that is never smaller than the area and never shrinks.
QMainWindow* MakeQtPeer();
