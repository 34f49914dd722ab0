#pragma once

#include <QMargins>
#include <Qt>
#include <optional>

// The frame that the window manager will draw around a window of this kind, asked of it before
// any such window is shown; nothing where the desktop cannot tell.
std::optional<QMargins> AskFrameExtents(Qt::WindowFlags flags, bool resizable);
