#pragma once

// Shows the forms to screen readers as what they are: a main form as a window (a frame), a
// dialog form as a dialog that says whether it is modal. Call it once the application object
// exists, so that it comes before Qt's own widget descriptions.
void InstallAccessibility();
