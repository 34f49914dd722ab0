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

QString Describe(const QRect& rect);
// "none" for an empty size.
QString Describe(const QSize& size);
// Leaves the picture in the working folder, named after the test, for a failure message.
QString SavePicture(const QImage& shot, const QString& what);

// One of the programs running on the desktop; it is killed when this goes. Its output goes to
// the log file when one is named.
class DesktopProgram {
public:
    DesktopProgram(XDesktop& desktop, const QString& path, const QStringList& arguments = {},
        const QString& logFile = {});

    // Waits for the window manager to take on the main window.
    QString WaitForWindow();
    // The program's window on the screen with the title, other than the main one; 0 when there
    // is none.
    XWindow Shown(const QString& title) const;

    XWindow Window() const { return m_window; }
    const ChildProcess& Process() const { return m_process; }

private:
    XDesktop& m_desktop;
    ChildProcess m_process;
    XWindow m_window = 0;
};

// One private desktop for all the cases of a test program, and the ways a person acts on it.
class DesktopTestCase : public QObject {
    Q_OBJECT

public:
    // The ways a person closes a program's main window.
    enum class Closing { MenuCommand, AltF4, CloseBox };
    Q_ENUM(Closing)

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
    QString WaitForOuter(const DesktopProgram& program, const QRect& expected);
    // Waits for the window manager to have activated the window and the window to hold the
    // focus: a key the manager binds, such as Alt+F4, goes to the active window.
    QString WaitForActive(XWindow window);
    // Closes the program's active main window with Alt+F4 and waits for the program to end.
    // NOTE: now and then, on a loaded machine, openbox takes no action on a key combination it
    // binds (about one press in ten on two cores, its own close box meanwhile never failing),
    // so a press the program has not ended after is made once more, and says so.
    QString CloseWithAltF4(const DesktopProgram& program);
    // The screen points of the words on the program's menu bar, the top rows of its main
    // window's client area, left to right.
    std::vector<QPoint> MenuWords(const DesktopProgram& program, int barHeight) const;

    // A column "how" with a row for each way of closing.
    static void AddClosingRows();
    // Closes the program's main window the way given and waits for the program to end with
    // exit code 0; menuItems gives the words of its menu bar, the second being its exit command.
    QString CloseAndExit(const DesktopProgram& program, Closing how,
        const std::function<QString(std::vector<QPoint>&)>& menuItems);
    // Waits for the program started with -iconic to be minimised, never shown before, without
    // the focus and with its title as its icon name; then restores it as a task bar does and
    // waits for it on the screen.
    QString IconicThenRestored(const DesktopProgram& program, const QString& iconName);

    std::unique_ptr<XDesktop> m_desktop;
};
