#pragma once

// Shows the forms and controls to screen readers as what they are: a main form as a window (a
// frame), a dialog form as a dialog that says whether it is modal; toolbars, tool buttons (a
// toggle button for the check style, with its state and a click as its action), shapes with
// their colour, the scroll box and the paint box; a scroll bar only while it shows; a control
// its parents clip away as off the screen, and readers hear when it goes off or comes back. Call it
// once the application object exists, so that it comes before Qt's own widget descriptions.
void InstallAccessibility();
