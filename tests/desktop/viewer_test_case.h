#pragma once

#include "desktop_test_case.h"

// The count the viewer starts with.
constexpr int FirstCount = 10;
// The main window's outer frame as its form describes it.
constexpr QRect DesignedOuter { 200, 108, 544, 375 };

// The viewer running on the desktop.
class Viewer : public DesktopProgram {
public:
    explicit Viewer(XDesktop& desktop, const QStringList& arguments = {});
};

// A drop-down menu on the screen with one entry.
struct DropDown {
    XWindow Window = 0;
    QRect Rect;
    // Its first painted picture, with no entry lit up.
    QImage Picture;
    // The screen point of its entry.
    QPoint Entry;
};

// The ways a person reads and drives the viewer.
class ViewerTestCase : public DesktopTestCase {
    Q_OBJECT

protected:
    // Waits for the main window in its place with its first rings.
    QString StartInPlace(Viewer& viewer);
    // Waits for the main window to show the rings for the count, fitted to its client area; on
    // failure the last picture is left in the working folder.
    QString WaitForRings(const Viewer& viewer, int count);
    // Waits for the first rings, and gives the screen points of the words on the menu bar, left
    // to right.
    QString MenuItems(const Viewer& viewer, std::vector<QPoint>& centres);
    // Clicks the menu bar's item and waits for its drop-down to paint one line of text.
    QString OpenDropDown(const Viewer& viewer, const QPoint& item, DropDown& dropDown);
    // Chooses the drop-down's entry as a person does.
    QString ChooseEntry(const DropDown& dropDown);

    // The heights of the menu bar that left the rings fitted below it so far; the bar stays one
    // line high on every window size the tests use.
    std::vector<int> m_menuHeights;
};
