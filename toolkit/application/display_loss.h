#pragma once

// A lost display ends the program with exit code 1 and one line on stderr, whichever way Qt
// or Xlib comes to hear of it.
// Before Qt starts: a write to a display that has gone fails, rather than killing the program.
void SurviveBrokenPipes();
// Once Qt has started on X: Xlib's end of the program says one line of its own, or nothing
// when Qt already said why it ends the program.
void EndOnLostXDisplay();
