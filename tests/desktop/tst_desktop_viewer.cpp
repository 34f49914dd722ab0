#include "rings_picture.h"
#include "x_desktop.h"

#include <QTest>

#include <algorithm>

namespace {

constexpr int RingCount = 10;
// The main window's outer frame as its form describes it.
constexpr QRect DesignedOuter { 200, 108, 544, 375 };
// A loaded machine may take a while to start a program.
constexpr std::chrono::seconds StartTimeout { 20 };
// Words of a menu bar lie further apart than the letters in them.
constexpr int WordGap = 8;

QString describe(const QRect& rect)
{
    return QStringLiteral("%1x%2+%3+%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

QString describe(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

// Fails the test with the problem a check reports, if it reports one.
#define VERIFY_NO_PROBLEM(check)                                                                   \
    do {                                                                                           \
        const QString reported = (check);                                                          \
        QVERIFY2(reported.isEmpty(), qPrintable(reported));                                        \
    } while (false)

// The viewer program running on the desktop; it is killed when this goes.
class Viewer {
public:
    Viewer(XDesktop& desktop, const QStringList& arguments = {})
        : m_desktop(desktop)
        , m_process(QStringLiteral(VIEWER_PATH), arguments, desktop.Environment())
    {
    }

    // Waits for the window manager to take on the main window.
    QString WaitForWindow()
    {
        m_desktop.WaitFor(
            [this] {
                const std::vector<XWindow> windows = m_desktop.ClientWindows(m_process.Pid());
                if (!windows.empty())
                    m_window = windows.front();
                return m_window != 0 || m_process.Ended();
            },
            StartTimeout);
        if (m_window)
            return {};
        if (m_process.Ended())
            return QStringLiteral("The viewer ended (%1) without a window")
                .arg(m_process.ExitStatus());
        QStringList unframed;
        for (const XWindow window : m_desktop.TopLevels(m_process.Pid())) {
            unframed.append(
                QStringLiteral("%1 \"%2\" %3%4")
                    .arg(window)
                    .arg(m_desktop.Title(window), describe(m_desktop.ScreenRect(window)),
                        m_desktop.Viewable(window) ? QStringLiteral(" on the screen") : QString()));
        }
        return QStringLiteral(
            "The viewer showed no window in time; the window manager is %1; unframed windows of "
            "the viewer: [%2]")
            .arg(m_desktop.WindowManagerRunning() ? QStringLiteral("running")
                                                  : QStringLiteral("gone"),
                unframed.join(QStringLiteral(", ")));
    }

    XWindow Window() const { return m_window; }
    const ChildProcess& Process() const { return m_process; }

private:
    XDesktop& m_desktop;
    ChildProcess m_process;
    XWindow m_window = 0;
};

class TestDesktopViewer : public QObject {
    Q_OBJECT

public:
    enum class Resizing { WindowSize, CornerDrag };
    enum class Closing { MenuCommand, AltF4, CloseBox };
    Q_ENUM(Resizing)
    Q_ENUM(Closing)

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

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
    QString Drive(const QString& tool, const QStringList& arguments);
    QString Click(const QPoint& point);
    QString MovePointer(const QPoint& point);
    QString WaitForOuter(const Viewer& viewer, const QRect& expected);
    QString WaitForMaximized(const Viewer& viewer);
    QString WaitForRings(const Viewer& viewer);
    QString MenuItems(const Viewer& viewer, std::vector<QPoint>& centres);

    std::unique_ptr<XDesktop> m_desktop;
    // The heights of the menu bar that left the rings fitted below it so far; the bar stays one
    // line high on every window size the tests use.
    std::vector<int> m_menuHeights;
};

void TestDesktopViewer::initTestCase()
{
    try {
        m_desktop = std::make_unique<XDesktop>();
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
}

void TestDesktopViewer::cleanupTestCase()
{
    m_desktop.reset();
}

void TestDesktopViewer::init()
{
    // A pointer left over a menu bar would light up an item of the next window.
    VERIFY_NO_PROBLEM(
        MovePointer(QPoint(XDesktop::ScreenSize.width() - 1, XDesktop::ScreenSize.height() - 1)));
}

QString TestDesktopViewer::Drive(const QString& tool, const QStringList& arguments)
{
    try {
        m_desktop->Run(tool, arguments);
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return {};
}

QString TestDesktopViewer::Click(const QPoint& point)
{
    return Drive(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
            QStringLiteral("click"), QStringLiteral("1") });
}

QString TestDesktopViewer::MovePointer(const QPoint& point)
{
    return Drive(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()) });
}

QString TestDesktopViewer::WaitForOuter(const Viewer& viewer, const QRect& expected)
{
    if (m_desktop->WaitFor([&] { return m_desktop->OuterRect(viewer.Window()) == expected; }))
        return {};
    const std::optional<FrameExtents> frame = m_desktop->Frame(viewer.Window());
    return QStringLiteral("The outer frame is %1 (client area %2, frame %3,%4,%5,%6), not %7")
        .arg(describe(m_desktop->OuterRect(viewer.Window())),
            describe(m_desktop->ScreenRect(viewer.Window())))
        .arg(frame ? frame->Left : -1)
        .arg(frame ? frame->Right : -1)
        .arg(frame ? frame->Top : -1)
        .arg(frame ? frame->Bottom : -1)
        .arg(describe(expected));
}

// A maximised window's outer frame covers the work area.
QString TestDesktopViewer::WaitForMaximized(const Viewer& viewer)
{
    const auto maximized = [&] {
        const QStringList state = m_desktop->NetWmState(viewer.Window());
        return state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
            && state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"))
            && m_desktop->OuterRect(viewer.Window()) == m_desktop->WorkArea();
    };
    if (m_desktop->WaitFor(maximized))
        return {};
    return QStringLiteral("The window is not maximised: state [%1], outer frame %2, work area %3")
        .arg(m_desktop->NetWmState(viewer.Window()).join(QLatin1Char(' ')),
            describe(m_desktop->OuterRect(viewer.Window())), describe(m_desktop->WorkArea()));
}

// Waits for the window's picture to show the rings fitted to its client area; on failure the
// last picture is left in the working folder.
QString TestDesktopViewer::WaitForRings(const Viewer& viewer)
{
    QImage shot;
    std::vector<int> heights;
    const bool fitted = m_desktop->WaitFor([&] {
        shot = m_desktop->Grab(viewer.Window());
        if (shot.isNull())
            return false;
        heights = MenuHeightsFittingRings(shot, RingCount);
        if (!m_menuHeights.empty()) {
            std::vector<int> known;
            std::set_intersection(heights.begin(), heights.end(), m_menuHeights.begin(),
                m_menuHeights.end(), std::back_inserter(known));
            heights = known;
        }
        return !heights.empty();
    });
    if (fitted) {
        m_menuHeights = heights;
        return {};
    }
    if (shot.isNull())
        return QStringLiteral("The window is not on the screen");
    QString file = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        file += QLatin1Char('-')
            + QString::fromUtf8(QTest::currentDataTag())
                  .replace(QLatin1Char(' '), QLatin1Char('_'));
    file += QStringLiteral(".png");
    shot.save(file);
    if (m_menuHeights.empty()) {
        return QStringLiteral(
            "No menu bar height leaves the rings fitted below it in the %1 window (%2); see %3")
            .arg(describe(shot.size()), DescribeCentreLines(shot), file);
    }
    const int menuHeight = m_menuHeights.front();
    const QRect client(0, menuHeight, shot.width(), shot.height() - menuHeight);
    return QStringLiteral("%1 (client area %2 below a menu bar %3 pixels high); see %4")
        .arg(RingsMismatch(shot, client, RingCount), describe(client.size()))
        .arg(menuHeight)
        .arg(file);
}

// The screen points of the words on the menu bar, left to right.
QString TestDesktopViewer::MenuItems(const Viewer& viewer, std::vector<QPoint>& centres)
{
    const QString problem = WaitForRings(viewer);
    if (!problem.isEmpty())
        return problem;
    const QImage shot = m_desktop->Grab(viewer.Window());
    const QPoint origin = m_desktop->ScreenRect(viewer.Window()).topLeft();
    const int barHeight = m_menuHeights.front();
    centres.clear();
    for (const Span& word : InkColumns(shot, QRect(0, 0, shot.width(), barHeight), WordGap)) {
        const std::vector<Span> lines
            = InkRows(shot, QRect(word.First, 0, word.Last - word.First + 1, barHeight), barHeight);
        centres.push_back(origin
            + QPoint((word.First + word.Last) / 2, (lines.front().First + lines.front().Last) / 2));
    }
    return {};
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
        frame.Top, frame.Bottom, qPrintable(describe(m_desktop->ScreenRect(viewer.Window()))));
}

// The first form is mapped before the window manager's frame is known, with a client area as
// large as the outer size the form asks for; it shrinks to its size only after it is shown, so
// its first picture is painted at the wrong size.
void TestDesktopViewer::mappedBeforeFrameKnown()
{
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    const std::optional<QSize> mapped = m_desktop->SizeWhenFirstMapped(viewer.Window());
    if (!mapped)
        QSKIP("The desktop saw the window only once it was mapped");
    QCOMPARE(describe(*mapped), describe(m_desktop->ScreenRect(viewer.Window()).size()));
}

void TestDesktopViewer::ringsFitClient()
{
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    VERIFY_NO_PROBLEM(WaitForRings(viewer));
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
    QCOMPARE(items.size(), std::size_t(2));

    const QImage before = m_desktop->GrabScreen(QRect(QPoint(0, 0), XDesktop::ScreenSize));
    VERIFY_NO_PROBLEM(Click(items[0]));
    // NOTE: until the pop-up paints itself, it shows what was on the screen before.
    XWindow popup = 0;
    QImage opened;
    std::vector<Span> lines;
    const bool shown = m_desktop->WaitFor([&] {
        const std::vector<XWindow> popups = m_desktop->Popups(viewer.Process().Pid());
        popup = popups.size() == 1 ? popups.front() : 0;
        opened = popup ? m_desktop->Grab(popup) : QImage();
        if (opened.isNull() || opened == before.copy(m_desktop->ScreenRect(popup)))
            return false;
        lines = InkRows(opened, opened.rect(), 4);
        return lines.size() == 1;
    });
    QVERIFY2(shown,
        qPrintable(
            QStringLiteral("No drop-down with one line of text appeared (%1 pop-ups, %2 lines)")
                .arg(m_desktop->Popups(viewer.Process().Pid()).size())
                .arg(lines.size())));
    const QRect popupRect = m_desktop->ScreenRect(popup);
    QVERIFY2(popupRect.top() > items[0].y() && popupRect.left() < items[0].x(),
        qPrintable(QStringLiteral("The drop-down at %1 is not below its item at %2,%3")
                       .arg(describe(popupRect))
                       .arg(items[0].x())
                       .arg(items[0].y())));

    // NOTE: a menu takes a click only on the entry the pointer has lit up.
    const QPoint entry
        = popupRect.topLeft() + QPoint(popupRect.width() / 2, (lines[0].First + lines[0].Last) / 2);
    VERIFY_NO_PROBLEM(MovePointer(entry));
    QVERIFY2(m_desktop->WaitFor([&] { return m_desktop->Grab(popup) != opened; }),
        "The entry did not light up under the pointer");
    VERIFY_NO_PROBLEM(Click(entry));

    XWindow dialog = 0;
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

    VERIFY_NO_PROBLEM(
        Drive(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") }));
    QVERIFY2(m_desktop->WaitFor([&] { return !m_desktop->Viewable(dialog); }),
        "Esc did not close the dialog");
    VERIFY_NO_PROBLEM(WaitForRings(viewer));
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
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    VERIFY_NO_PROBLEM(WaitForRings(viewer));
    const auto resized = [&] { return m_desktop->ScreenRect(viewer.Window()).size() == client; };
    if (how == Resizing::WindowSize) {
        VERIFY_NO_PROBLEM(Drive(QStringLiteral("xdotool"),
            { QStringLiteral("windowsize"), QString::number(viewer.Window()),
                QString::number(client.width()), QString::number(client.height()) }));
    } else {
        // openbox's grip in the bottom-right corner of the frame resizes by as much as it moves.
        const QPoint grip = m_desktop->OuterRect(viewer.Window()).bottomRight() - QPoint(2, 2);
        const QSize start = m_desktop->ScreenRect(viewer.Window()).size();
        const QSize growth = client - start;
        const QPoint target = grip + QPoint(growth.width(), growth.height());
        VERIFY_NO_PROBLEM(Drive(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(grip.x()), QString::number(grip.y()),
                QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                QString::number(grip.x() + 5), QString::number(grip.y() + 5) }));
        // NOTE: the move that starts openbox's drag does not resize, nor do moves that come
        // before openbox has taken the drag on; so the pointer goes on moving until the window
        // follows it, and only then to its target.
        bool wobble = false;
        QString problem;
        const bool dragging = m_desktop->WaitFor([&] {
            if (m_desktop->ScreenRect(viewer.Window()).size() != start)
                return true;
            wobble = !wobble;
            problem = MovePointer(grip + (wobble ? QPoint(10, 10) : QPoint(12, 12)));
            return !problem.isEmpty();
        });
        VERIFY_NO_PROBLEM(problem);
        QVERIFY2(dragging, "The window did not follow the drag of its corner");
        VERIFY_NO_PROBLEM(MovePointer(target));
        const bool followed = m_desktop->WaitFor(resized);
        VERIFY_NO_PROBLEM(
            Drive(QStringLiteral("xdotool"), { QStringLiteral("mouseup"), QStringLiteral("1") }));
        QVERIFY2(followed,
            qPrintable(QStringLiteral("The drag made the client area %1")
                           .arg(describe(m_desktop->ScreenRect(viewer.Window()).size()))));
    }
    QVERIFY2(m_desktop->WaitFor(resized),
        qPrintable(QStringLiteral("The client area is %1")
                       .arg(describe(m_desktop->ScreenRect(viewer.Window())))));
    QCOMPARE(m_desktop->OuterRect(viewer.Window()).topLeft(), DesignedOuter.topLeft());
    VERIFY_NO_PROBLEM(WaitForRings(viewer));
}

void TestDesktopViewer::maximizeAndRestore()
{
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    VERIFY_NO_PROBLEM(WaitForRings(viewer));
    const QString id = QString::number(viewer.Window());

    VERIFY_NO_PROBLEM(Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-r"), id, QStringLiteral("-b"),
            QStringLiteral("add,maximized_vert,maximized_horz") }));
    VERIFY_NO_PROBLEM(WaitForMaximized(viewer));
    VERIFY_NO_PROBLEM(WaitForRings(viewer));

    VERIFY_NO_PROBLEM(Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-r"), id, QStringLiteral("-b"),
            QStringLiteral("remove,maximized_vert,maximized_horz") }));
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    VERIFY_NO_PROBLEM(WaitForRings(viewer));
}

void TestDesktopViewer::exitCode_data()
{
    QTest::addColumn<Closing>("how");

    QTest::newRow("menu command Выход") << Closing::MenuCommand;
    QTest::newRow("Alt+F4") << Closing::AltF4;
    QTest::newRow("close box") << Closing::CloseBox;
}

void TestDesktopViewer::exitCode()
{
    QFETCH(Closing, how);

    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    switch (how) {
    case Closing::MenuCommand: {
        std::vector<QPoint> items;
        VERIFY_NO_PROBLEM(MenuItems(viewer, items));
        QCOMPARE(items.size(), std::size_t(2));
        VERIFY_NO_PROBLEM(Click(items[1]));
        break;
    }
    case Closing::AltF4:
        QVERIFY2(m_desktop->WaitFor([&] { return m_desktop->HasFocus(viewer.Window()); }),
            "The window did not take the focus");
        VERIFY_NO_PROBLEM(
            Drive(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("alt+F4") }));
        break;
    case Closing::CloseBox: {
        // openbox's buttons are squares as high as the title bar, the close box rightmost.
        const QRect outer = m_desktop->OuterRect(viewer.Window());
        const int titleHeight = m_desktop->Frame(viewer.Window())->Top;
        VERIFY_NO_PROBLEM(
            Click(QPoint(outer.right() - titleHeight / 2, outer.top() + titleHeight / 2)));
        break;
    }
    }
    QVERIFY2(m_desktop->WaitFor([&] { return viewer.Process().Ended(); }),
        "The viewer is still running");
    QCOMPARE(viewer.Process().ExitStatus(), QStringLiteral("exit code 0"));
}

void TestDesktopViewer::iconicStart()
{
    Viewer viewer(*m_desktop, { QStringLiteral("-iconic") });
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    const XWindow window = viewer.Window();
    constexpr int IconicState = 3;
    const bool iconic = m_desktop->WaitFor([&] {
        return m_desktop->WmState(window) == IconicState
            && m_desktop->NetWmState(window).contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
    });
    QVERIFY2(iconic,
        qPrintable(QStringLiteral("WM_STATE %1, _NET_WM_STATE [%2]")
                       .arg(m_desktop->WmState(window))
                       .arg(m_desktop->NetWmState(window).join(QLatin1Char(' ')))));
    QVERIFY2(!m_desktop->SizeWhenFirstMapped(window),
        "The window was on the screen before it was minimised");
    QVERIFY(!m_desktop->Viewable(window));
    QVERIFY2(!m_desktop->HasFocus(window), "The minimised window took the focus");

    VERIFY_NO_PROBLEM(Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-a"), QString::number(window) }));
    QVERIFY2(m_desktop->WaitFor([&] { return m_desktop->Viewable(window); }),
        "The window was not restored");
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    VERIFY_NO_PROBLEM(WaitForRings(viewer));
}

void TestDesktopViewer::maximizedStart()
{
    Viewer viewer(*m_desktop, { QStringLiteral("-maximized") });
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForMaximized(viewer));
    VERIFY_NO_PROBLEM(WaitForRings(viewer));
}

// A form shown maximised first is never placed at its own size: restored, it gets a client area
// as large as the outer size it asks for, frame and menu bar left out.
void TestDesktopViewer::restoreAfterMaximizedStartIgnoresFrame()
{
    Viewer viewer(*m_desktop, { QStringLiteral("-maximized") });
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForMaximized(viewer));
    VERIFY_NO_PROBLEM(Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-r"), QString::number(viewer.Window()),
            QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz") }));
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    VERIFY_NO_PROBLEM(WaitForRings(viewer));
}

QTEST_GUILESS_MAIN(TestDesktopViewer)
#include "tst_desktop_viewer.moc"
