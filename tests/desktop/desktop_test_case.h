#pragma once

#include "x_desktop.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// Fails the test with the problem a check reports, if it reports one.
#define VERIFY_NO_PROBLEM(check)                                                                   \
    do {                                                                                           \
        const QString reported = (check);                                                          \
        QVERIFY2(reported.isEmpty(), qPrintable(reported));                                        \
    } while (false)

// The count the viewer starts with.
constexpr int FirstCount = 10;
// The main window's outer frame as its form describes it.
constexpr QRect DesignedOuter { 200, 108, 544, 375 };

QString Describe(const QRect& rect);
// "none" for an empty size.
QString Describe(const QSize& size);
// Leaves the picture in the working folder, named after the test, for a failure message.
QString SavePicture(const QImage& shot, const QString& what);

// The viewer program running on the desktop; it is killed when this goes.
class Viewer {
public:
    explicit Viewer(XDesktop& desktop, const QStringList& arguments = {});

    // Waits for the window manager to take on the main window.
    QString WaitForWindow();
    // The viewer's window on the screen with the title, other than the main one; 0 when there
    // is none.
    XWindow Shown(const QString& title) const;

    XWindow Window() const { return m_window; }
    const ChildProcess& Process() const { return m_process; }

private:
    XDesktop& m_desktop;
    ChildProcess m_process;
    XWindow m_window = 0;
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

// One private desktop for all the cases of a test program, and the ways a person acts on it.
class DesktopTestCase : public QObject {
    Q_OBJECT

private slots:
    // NOTE: Qt Test finds these by name in the derived test, and runs them around its cases.
    void initTestCase();
    void cleanupTestCase();
    void init();

protected:
    // Runs the tool on the desktop; returns its failure, or an empty string.
    QString Drive(const QString& tool, const QStringList& arguments);
    QString Keys(const QStringList& keys);
    QString Click(const QPoint& point);
    QString MovePointer(const QPoint& point);
    // With the button down at the grip, moves the pointer about until the window has moved;
    // dragging tells whether it did.
    QString StartDrag(const QPoint& grip, const std::function<bool()>& moved, bool& dragging);
    // Asks for a new size of the window's client area.
    QString Resize(XWindow window, const QSize& client);
    QString SetMaximized(XWindow window, bool maximized);
    QString WaitForOuter(const Viewer& viewer, const QRect& expected);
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

    std::unique_ptr<XDesktop> m_desktop;
    // The heights of the menu bar that left the rings fitted below it so far; the bar stays one
    // line high on every window size the tests use.
    std::vector<int> m_menuHeights;
};
