#pragma once

#include "desktop_test_case.h"

// The editor's outer frame as its form describes it.
constexpr QRect EditorOuter { 208, 118, 446, 391 };
// The bottom strip's height and the left column's width.
constexpr int StripHeight = 60;
constexpr int ColumnWidth = 66;

// The editor running on the desktop.
class Editor : public DesktopProgram {
public:
    explicit Editor(XDesktop& desktop, const QStringList& arguments = {});
};

// The ways a person reads and drives the editor.
class EditorTestCase : public DesktopTestCase {
    Q_OBJECT

protected:
    // Waits for the main window in its place with its black canvas shown.
    QString StartInPlace(Editor& editor);
    // The black part of the window, which is the canvas seen through its scroll box, in the
    // window's client coordinates; null when there is none.
    static QRect BlackArea(const QImage& shot);
    // Waits for the black part to be the scroll box's inside for a client area of the size
    // below a menu bar of the height, with bars up to 30 pixels thick.
    QString WaitForCanvasArea(const Editor& editor, int menuHeight);
    // The menu bar's height: the canvas's scroll box starts right below it, inside its edge.
    QString MenuHeight(const Editor& editor, int& height);
    // The screen points of the words on the menu bar, left to right.
    QString MenuItems(const Editor& editor, std::vector<QPoint>& centres);
};
