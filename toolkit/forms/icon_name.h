#pragma once

class QWidget;

// Puts a top-level widget's icon text on its X window as WM_ICON_NAME, which Qt leaves unset
// (it writes only _NET_WM_ICON_NAME): task bars and window lists that read the older property
// then label a minimised window as the others do. Does nothing without a native X window.
void WriteIconName(const QWidget& window);
