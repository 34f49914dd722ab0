/*
 * Starts the viewer on an X desktop and checks, from outside the process, its frame, title, window
 * state, menus, exit and the rings it paints. Each test starts its own Viewer on the shared
 * m_desktop, waits for its window, and only then measures or drives it. Because the window manager
 * answers in its own time, states are polled with WaitFor instead of being read once. Helpers hand
 * back a problem text, empty on success, which VERIFY_NO_PROBLEM turns into a test failure.
 */
#include "rings_picture.h"
#include "viewer_test_case.h"

#include <QTest>

class TestDesktopViewer : public ViewerTestCase {
    Q_OBJECT

public:
    // Q_ENUM makes the type known to Qt's meta-object system, so it can travel through a test data
    // column and be fetched by name.
    enum class Resizing { WindowSize, CornerDrag };
    Q_ENUM(Resizing)

private slots:
    // Qt Test runs the slots in the order declared here; a slot ending in _data supplies the rows
    // for the slot of the same name without the suffix.
    void placement();
    void mappedBeforeFrameKnown();
    void ringsFitClient();
    void menuBar();
    void resize_data();
    void resize();
    void maximizeAndRestore();
    void exitCode_data();
    void exitCode();
    void iconicStart();
    void maximizedStart();
    void restoreAfterMaximizedStartIgnoresFrame();

private:
    // Returns an empty string once the window is maximised, otherwise a text with the state found.
    QString WaitForMaximized(const Viewer& viewer);
};

// A maximised window's outer frame covers the work area.
QString TestDesktopViewer::WaitForMaximized(const Viewer& viewer)
{
    // Both state atoms and the geometry must hold in the same look: the state alone may be set
    // before the frame has its new size, and one atom alone means maximised in one direction.
    const auto maximized = [&] {
        const QStringList state = m_desktop->NetWmState(viewer.Window());
        return state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
            && state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"))
            && m_desktop->OuterRect(viewer.Window()) == m_desktop->WorkArea();
    };
    if (m_desktop->WaitFor(maximized))
        return {};
    // The values are read afresh after the wait has run out, so they show where the window ended
    // up.
    return QStringLiteral("The window is not maximised: state [%1], outer frame %2, work area %3")
        .arg(m_desktop->NetWmState(viewer.Window()).join(QLatin1Char(' ')),
            Describe(m_desktop->OuterRect(viewer.Window())), Describe(m_desktop->WorkArea()));
}

void TestDesktopViewer::placement()
{
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    QCOMPARE(m_desktop->Title(viewer.Window()), QStringLiteral("Form1"));
    const QStringList windowClass = m_desktop->WindowClass(viewer.Window());
    QVERIFY2(windowClass.contains(QStringLiteral("ovaline")),
        qPrintable(QStringLiteral("WM_CLASS is [%1]").arg(windowClass.join(QLatin1Char(' ')))));

    const FrameExtents frame = *m_desktop->Frame(viewer.Window());
    qInfo("frame %d,%d,%d,%d (left, right, top, bottom); client area %s", frame.Left, frame.Right,
        frame.Top, frame.Bottom, qPrintable(Describe(m_desktop->ScreenRect(viewer.Window()))));
}

// The first form is mapped before the window manager's frame is known, with a client area as
// large as the outer size the form asks for; it shrinks to its size only after it is shown, so
// its first picture is painted at the wrong size.
void TestDesktopViewer::mappedBeforeFrameKnown()
{
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    // The size at first mapping is compared with the size after WaitForOuter, when the frame has
    // settled; without a recorded first size there is nothing to compare and the test is skipped.
    const std::optional<QSize> mapped = m_desktop->SizeWhenFirstMapped(viewer.Window());
    if (!mapped)
        QSKIP("The desktop saw the window only once it was mapped");
    QCOMPARE(Describe(*mapped), Describe(m_desktop->ScreenRect(viewer.Window()).size()));
}

void TestDesktopViewer::ringsFitClient()
{
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(viewer));
    qInfo("menu bar heights that fit the rings: %d to %d", m_menuHeights.front(),
        m_menuHeights.back());
}

// "Свойства" opens a drop-down whose one entry opens the count dialog; "Выход" is tried by
// exitCode.
void TestDesktopViewer::menuBar()
{
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    std::vector<QPoint> items;
    VERIFY_NO_PROBLEM(MenuItems(viewer, items));
    // The count is checked before items[0] is used below.
    QCOMPARE(items.size(), std::size_t(2));

    DropDown dropDown;
    VERIFY_NO_PROBLEM(OpenDropDown(viewer, items[0], dropDown));
    // With the item's point at 40,10, a drop-down whose top left is 2,20 passes: it starts lower
    // (20 > 10) and reaches further left (2 < 40).
    QVERIFY2(dropDown.Rect.top() > items[0].y() && dropDown.Rect.left() < items[0].x(),
        qPrintable(QStringLiteral("The drop-down at %1 is not below its item at %2,%3")
                       .arg(Describe(dropDown.Rect))
                       .arg(items[0].x())
                       .arg(items[0].y())));
    VERIFY_NO_PROBLEM(ChooseEntry(dropDown));

    XWindow dialog = 0;
    // The dialog is found as another viewable client window of the same process. Focus is part of
    // the condition because the Escape sent below goes to whichever window has it.
    const bool dialogShown = m_desktop->WaitFor([&] {
        for (const XWindow window : m_desktop->ClientWindows(viewer.Process().Pid())) {
            if (window != viewer.Window() && m_desktop->Viewable(window))
                dialog = window;
        }
        return dialog != 0 && m_desktop->HasFocus(dialog)
            && m_desktop->Popups(viewer.Process().Pid()).empty();
    });
    QVERIFY2(
        dialogShown, "The entry did not open a dialog with the focus, or its drop-down stayed");
    QCOMPARE(m_desktop->Title(dialog), QStringLiteral("Ввод количества фигур"));

    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));
    QVERIFY2(m_desktop->WaitFor([&] { return !m_desktop->Viewable(dialog); }),
        "Esc did not close the dialog");
    // Escape must leave the count as it was, so the rings are still those of a fresh start.
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
}

void TestDesktopViewer::resize_data()
{
    QTest::addColumn<Resizing>("how");
    QTest::addColumn<QSize>("client");

    QTest::newRow("smaller, by xdotool windowsize") << Resizing::WindowSize << QSize(300, 200);
    QTest::newRow("larger, by dragging the frame's corner")
        << Resizing::CornerDrag << QSize(842, 600);
}

void TestDesktopViewer::resize()
{
    QFETCH(Resizing, how);
    QFETCH(QSize, client);

    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(viewer));
    // Used twice in a corner drag: while the button is held, and again after its release.
    const auto resized = [&] { return m_desktop->ScreenRect(viewer.Window()).size() == client; };
    if (how == Resizing::WindowSize) {
        VERIFY_NO_PROBLEM(Resize(viewer.Window(), client));
    } else {
        // openbox's grip in the bottom-right corner of the frame resizes by as much as it moves.
        const QPoint grip = m_desktop->OuterRect(viewer.Window()).bottomRight() - QPoint(2, 2);
        // Taken before the button goes down, as both the growth and the test for a started drag
        // are measured from it.
        const QSize start = m_desktop->ScreenRect(viewer.Window()).size();
        const QSize growth = client - start;
        // From a client area of 600x400, reaching 842x600 takes a growth of 242x200, so the
        // pointer ends 242 right of and 200 below the grip.
        const QPoint target = grip + QPoint(growth.width(), growth.height());
        // The button stays down after this call, and the small move gives the window manager a
        // motion to begin resizing with.
        VERIFY_NO_PROBLEM(Drive(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(grip.x()), QString::number(grip.y()),
                QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                QString::number(grip.x() + 5), QString::number(grip.y() + 5) }));
        bool dragging = false;
        VERIFY_NO_PROBLEM(StartDrag(
            grip, [&] { return m_desktop->ScreenRect(viewer.Window()).size() != start; },
            dragging));
        QVERIFY2(dragging, "The window did not follow the drag of its corner");
        VERIFY_NO_PROBLEM(MovePointer(target));
        // The result is kept and checked only after the mouseup, since a failing QVERIFY2 returns
        // at once and would leave the button pressed.
        const bool followed = m_desktop->WaitFor(resized);
        VERIFY_NO_PROBLEM(
            Drive(QStringLiteral("xdotool"), { QStringLiteral("mouseup"), QStringLiteral("1") }));
        QVERIFY2(followed,
            qPrintable(QStringLiteral("The drag made the client area %1")
                           .arg(Describe(m_desktop->ScreenRect(viewer.Window()).size()))));
    }
    QVERIFY2(m_desktop->WaitFor(resized),
        qPrintable(QStringLiteral("The client area is %1")
                       .arg(Describe(m_desktop->ScreenRect(viewer.Window())))));
    // Both ways of resizing move only the right and bottom edges, so the frame's top left stays
    // put.
    QCOMPARE(m_desktop->OuterRect(viewer.Window()).topLeft(), DesignedOuter.topLeft());
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
}

void TestDesktopViewer::maximizeAndRestore()
{
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(viewer));

    VERIFY_NO_PROBLEM(SetMaximized(viewer.Window(), true));
    VERIFY_NO_PROBLEM(WaitForMaximized(viewer));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));

    VERIFY_NO_PROBLEM(SetMaximized(viewer.Window(), false));
    // Restoring must bring back the place as well as the size held before maximising.
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
}

void TestDesktopViewer::exitCode_data()
{
    AddClosingRows();
}

void TestDesktopViewer::exitCode()
{
    // Fetches the column named "how", which the rows added by AddClosingRows have to provide.
    QFETCH(Closing, how);
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    // The menu lookup is passed as a function, leaving it to CloseAndExit whether and when to
    // search for the items.
    VERIFY_NO_PROBLEM(CloseAndExit(
        viewer, how, [&](std::vector<QPoint>& items) { return MenuItems(viewer, items); }));
}

void TestDesktopViewer::iconicStart()
{
    Viewer viewer(*m_desktop, { QStringLiteral("-iconic") });
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    // The frame, title and rings are checked only after this step, once the window has been
    // brought back from its iconic state.
    VERIFY_NO_PROBLEM(IconicThenRestored(viewer, QStringLiteral("ovaline")));
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    QCOMPARE(m_desktop->Title(viewer.Window()), QStringLiteral("Form1"));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
}

void TestDesktopViewer::maximizedStart()
{
    Viewer viewer(*m_desktop, { QStringLiteral("-maximized") });
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    // No SetMaximized comes before this wait: the option alone has to produce the state.
    VERIFY_NO_PROBLEM(WaitForMaximized(viewer));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
}

// A form shown maximised first is never placed at its own size: restored, it gets a client area
// as large as the outer size it asks for, frame and menu bar left out.
void TestDesktopViewer::restoreAfterMaximizedStartIgnoresFrame()
{
    Viewer viewer(*m_desktop, { QStringLiteral("-maximized") });
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForMaximized(viewer));
    VERIFY_NO_PROBLEM(SetMaximized(viewer.Window(), false));
    // The frame expected here is the same DesignedOuter as after a plain start, although the
    // window was first shown maximised.
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
}

// The guiless main creates a QCoreApplication, so the test process itself needs no display
// connection. The .moc include below is needed because the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(TestDesktopViewer)
#include "tst_desktop_viewer.moc"
