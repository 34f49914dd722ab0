/*
 * Runs programs on a private X desktop and acts on their windows from outside, with xdotool and
 * wmctrl, then polls the desktop until the effect shows. The desktop is made once, before the
 * first case, and shared by all of them. Actions and checks mostly report through a string that is
 * empty on success and otherwise describes the problem, so that one step can hand on the failure
 * of another and VERIFY_NO_PROBLEM can fail the test with it. WaitForWindow() has to succeed
 * before a program's main window is used, as its id is 0 until then.
 */
#include "desktop_test_case.h"

#include "rings_picture.h"

#include <QTest>

namespace {

// A loaded machine may take a while to start a program.
constexpr std::chrono::seconds StartTimeout { 20 };
// Words of a menu bar lie further apart than the letters in them.
constexpr int WordGap = 8;

} // namespace

// Uses the X geometry notation: a rectangle at 208,118 that is 446 wide and 391 high reads
// "446x391+208+118".
QString Describe(const QRect& rect)
{
    return QStringLiteral("%1x%2+%3+%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

// QSize counts as empty when either side is zero or less, so 0x20 also reads "none".
QString Describe(const QSize& size)
{
    return size.isEmpty() ? QStringLiteral("none")
                          : QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Joins the test function, the data row's tag if there is one, and `what`: function "closes", row
// "close box" and what "shot" give "closes-close_box-shot.png". A second picture with the same
// three parts replaces the first.
QString SavePicture(const QImage& shot, const QString& what)
{
    QString file = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        file += QLatin1Char('-') + QString::fromUtf8(QTest::currentDataTag());
    file += QLatin1Char('-') + what + QStringLiteral(".png");
    file.replace(QLatin1Char(' '), QLatin1Char('_'));
    shot.save(file);
    return file;
}

// Keeps a reference to the desktop, so the program must be gone before cleanupTestCase() destroys
// the desktop.
DesktopProgram::DesktopProgram(
    XDesktop& desktop, const QString& path, const QStringList& arguments, const QString& logFile)
    : m_desktop(desktop)
    , m_process(path, arguments, desktop.Environment(), logFile)
{
}

QString DesktopProgram::WaitForWindow()
{
    // The wait also stops when the process ends, so a program that fails at once is reported
    // without using up the whole timeout. That is why its result is not used: m_window tells
    // whether a window came.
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
        return QStringLiteral("The program ended (%1) without a window")
            .arg(m_process.ExitStatus());
    // Lists the program's top-level windows that were not taken on as client windows, which tells
    // a program that made no window from one whose window was never managed.
    QStringList unframed;
    for (const XWindow window : m_desktop.TopLevels(m_process.Pid())) {
        unframed.append(
            QStringLiteral("%1 \"%2\" %3%4")
                .arg(window)
                .arg(m_desktop.Title(window), Describe(m_desktop.ScreenRect(window)),
                    m_desktop.Viewable(window) ? QStringLiteral(" on the screen") : QString()));
    }
    return QStringLiteral(
        "The program showed no window in time; the window manager is %1; unframed windows of "
        "the program: [%2]")
        .arg(m_desktop.WindowManagerRunning() ? QStringLiteral("running") : QStringLiteral("gone"),
            unframed.join(QStringLiteral(", ")));
}

// Looks once and does not wait, so a caller expecting a window to open has to poll this.
XWindow DesktopProgram::Shown(const QString& title) const
{
    for (const XWindow window : m_desktop.ClientWindows(m_process.Pid())) {
        if (window != m_window && m_desktop.Viewable(window) && m_desktop.Title(window) == title)
            return window;
    }
    return 0;
}

// An exception must not escape into Qt Test, so it becomes a failure here. Qt Test then runs none
// of the cases, which could not work without m_desktop.
void DesktopTestCase::initTestCase()
{
    try {
        m_desktop = std::make_unique<XDesktop>();
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
}

void DesktopTestCase::cleanupTestCase()
{
    m_desktop.reset();
}

void DesktopTestCase::init()
{
    // A pointer left over a menu bar would light up an item of the next window.
    VERIFY_NO_PROBLEM(
        MovePointer(QPoint(XDesktop::ScreenSize.width() - 1, XDesktop::ScreenSize.height() - 1)));
}

// An empty result means only that the tool ran without an exception. The window may not have
// responded yet, so the effect has to be waited for separately.
QString DesktopTestCase::Drive(const QString& tool, const QStringList& arguments)
{
    try {
        m_desktop->Run(tool, arguments);
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return {};
}

// No window is named, so the keys go to whichever one has the focus; use WaitForActive() first
// when it matters.
QString DesktopTestCase::Keys(const QStringList& keys)
{
    return Drive(QStringLiteral("xdotool"), QStringList { QStringLiteral("key") } + keys);
}

// Moves and clicks in one xdotool call, at a point in screen coordinates; button 1 is the left
// one.
QString DesktopTestCase::Click(const QPoint& point)
{
    return Drive(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
            QStringLiteral("click"), QStringLiteral("1") });
}

QString DesktopTestCase::MovePointer(const QPoint& point)
{
    return Drive(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()) });
}

QString DesktopTestCase::StartDrag(
    const QPoint& grip, const std::function<bool()>& moved, bool& dragging)
{
    // NOTE: openbox takes a drag on only once the pointer has gone some way with the button
    // down, and drops moves that come before then; so the pointer goes on moving until the
    // window follows it.
    bool wobble = false;
    QString problem;
    dragging = m_desktop->WaitFor([&] {
        if (moved())
            return true;
        // Alternates between two points, 10 and 12 pixels off the grip both ways, because sending
        // the pointer to where it already is would make no motion.
        wobble = !wobble;
        problem = MovePointer(grip + (wobble ? QPoint(10, 10) : QPoint(12, 12)));
        // A failed move ends the wait as well, so look at the returned problem before relying on
        // dragging.
        return !problem.isEmpty();
    });
    return problem;
}

QString DesktopTestCase::Resize(XWindow window, const QSize& client)
{
    return Drive(QStringLiteral("xdotool"),
        { QStringLiteral("windowsize"), QString::number(window), QString::number(client.width()),
            QString::number(client.height()) });
}

// With -i, wmctrl takes the window as a number and not as a title. Both directions go into one
// request, so the window is not left maximised in one of them between two calls.
QString DesktopTestCase::SetMaximized(XWindow window, bool maximized)
{
    return Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-r"), QString::number(window), QStringLiteral("-b"),
            (maximized ? QStringLiteral("add") : QStringLiteral("remove"))
                + QStringLiteral(",maximized_vert,maximized_horz") });
}

QString DesktopTestCase::WaitForActive(XWindow window)
{
    if (m_desktop->WaitFor(
            [&] { return m_desktop->ActiveWindow() == window && m_desktop->HasFocus(window); }))
        return {};
    // The state is read afresh for the message, so it may already differ from what the last poll
    // saw.
    return QStringLiteral("Window %1 \"%2\" is not active: the active window is %3 \"%4\", and "
                          "the focus is %5in the window")
        .arg(window)
        .arg(m_desktop->Title(window))
        .arg(m_desktop->ActiveWindow())
        .arg(m_desktop->Title(m_desktop->ActiveWindow()),
            m_desktop->HasFocus(window) ? QString() : QStringLiteral("not "));
}

QString DesktopTestCase::CloseWithAltF4(const DesktopProgram& program)
{
    if (QString problem = WaitForActive(program.Window()); !problem.isEmpty())
        return problem;
    const auto ended = [&] { return program.Process().Ended(); };
    if (QString problem = Keys({ QStringLiteral("alt+F4") }); !problem.isEmpty())
        return problem;
    // The first press gets a short wait of 3 s, so that a lost key costs little; the second gets
    // the default one.
    if (m_desktop->WaitFor(ended, std::chrono::seconds(3)))
        return {};
    qWarning("The program had not ended 3 s after Alt+F4; pressing it once more");
    if (QString problem = Keys({ QStringLiteral("alt+F4") }); !problem.isEmpty())
        return problem;
    if (m_desktop->WaitFor(ended))
        return {};
    return QStringLiteral("The program is still running after Alt+F4, pressed twice");
}

QString DesktopTestCase::WaitForOuter(const DesktopProgram& program, const QRect& expected)
{
    if (m_desktop->WaitFor([&] { return m_desktop->OuterRect(program.Window()) == expected; }))
        return {};
    const std::optional<FrameExtents> frame = m_desktop->Frame(program.Window());
    // The extents read -1 when the window has no frame, which keeps that apart from a frame 0
    // pixels thick.
    return QStringLiteral("The outer frame is %1 (client area %2, frame %3,%4,%5,%6), not %7")
        .arg(Describe(m_desktop->OuterRect(program.Window())),
            Describe(m_desktop->ScreenRect(program.Window())))
        .arg(frame ? frame->Left : -1)
        .arg(frame ? frame->Right : -1)
        .arg(frame ? frame->Top : -1)
        .arg(frame ? frame->Bottom : -1)
        .arg(Describe(expected));
}

// Finds each word as a span of ink columns in the grabbed bar and returns its middle, moved from
// client to screen coordinates. A word on columns 10 to 41 and rows 5 to 14, in a client area at
// 100,50, gives the point 125,59.
std::vector<QPoint> DesktopTestCase::MenuWords(const DesktopProgram& program, int barHeight) const
{
    const QImage shot = m_desktop->Grab(program.Window());
    const QPoint origin = m_desktop->ScreenRect(program.Window()).topLeft();
    std::vector<QPoint> centres;
    for (const Span& word : InkColumns(shot, QRect(0, 0, shot.width(), barHeight), WordGap)) {
        // With the gap as large as the bar is high, no blank rows can split the ink, so the dot of
        // a letter stays with its stem and front() spans the whole word.
        const std::vector<Span> lines
            = InkRows(shot, QRect(word.First, 0, word.Last - word.First + 1, barHeight), barHeight);
        centres.push_back(origin
            + QPoint((word.First + word.Last) / 2, (lines.front().First + lines.front().Last) / 2));
    }
    return centres;
}

// Call this from a test's data function; the test then fetches "how" and hands it to
// CloseAndExit().
void DesktopTestCase::AddClosingRows()
{
    QTest::addColumn<Closing>("how");
    QTest::newRow("menu command Выход") << Closing::MenuCommand;
    QTest::newRow("Alt+F4") << Closing::AltF4;
    QTest::newRow("close box") << Closing::CloseBox;
}

// menuItems is called only for MenuCommand. Whichever way is used, the program must both end and
// report exit code 0, so a crash while closing is a failure too.
QString DesktopTestCase::CloseAndExit(const DesktopProgram& program, Closing how,
    const std::function<QString(std::vector<QPoint>&)>& menuItems)
{
    QString problem;
    switch (how) {
    case Closing::MenuCommand: {
        std::vector<QPoint> items;
        problem = menuItems(items);
        // The count is checked before items[1] is used; a word split in two or run into its
        // neighbour would otherwise put the click on the wrong item.
        if (problem.isEmpty() && items.size() != 2)
            problem = QStringLiteral("The menu bar has %1 words, not 2").arg(items.size());
        if (problem.isEmpty())
            problem = Click(items[1]);
        break;
    }
    case Closing::AltF4:
        problem = CloseWithAltF4(program);
        break;
    case Closing::CloseBox: {
        // openbox's buttons are squares as high as the title bar, the close box rightmost.
        const QRect outer = m_desktop->OuterRect(program.Window());
        const int titleHeight = m_desktop->Frame(program.Window())->Top;
        // Aims at the middle of the rightmost square. For an outer frame with its right edge at
        // 653 and its top at 118, and a title bar 20 high, that is 643,128.
        problem = Click(QPoint(outer.right() - titleHeight / 2, outer.top() + titleHeight / 2));
        break;
    }
    }
    if (!problem.isEmpty())
        return problem;
    if (!m_desktop->WaitFor([&] { return program.Process().Ended(); }))
        return QStringLiteral("The program is still running");
    if (program.Process().ExitStatus() != QLatin1String("exit code 0"))
        return QStringLiteral("The program ended with %1").arg(program.Process().ExitStatus());
    return {};
}

// The order matters: the checks of the minimised state come after the wait for it and before the
// restore, which changes what they read.
QString DesktopTestCase::IconicThenRestored(const DesktopProgram& program, const QString& iconName)
{
    const XWindow window = program.Window();
    // The value the ICCCM gives to a minimised window in WM_STATE.
    constexpr int IconicState = 3;
    const bool iconic = m_desktop->WaitFor([&] {
        // The two properties are separate and may change at different moments, so one poll has to
        // see both.
        return m_desktop->WmState(window) == IconicState
            && m_desktop->NetWmState(window).contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
    });
    if (!iconic)
        return QStringLiteral("The window is not minimised: WM_STATE %1, _NET_WM_STATE [%2]")
            .arg(m_desktop->WmState(window))
            .arg(m_desktop->NetWmState(window).join(QLatin1Char(' ')));
    // Must be asked before the restore below, which puts the window on the screen.
    if (m_desktop->SizeWhenFirstMapped(window))
        return QStringLiteral("The window was on the screen before it was minimised");
    if (m_desktop->Viewable(window))
        return QStringLiteral("The minimised window is viewable");
    if (m_desktop->HasFocus(window))
        return QStringLiteral("The minimised window took the focus");
    // The task bar's label for the minimised program is its title, under both names.
    for (const char* property : { "_NET_WM_ICON_NAME", "WM_ICON_NAME" }) {
        const QString named = m_desktop->Text(window, property);
        if (named != iconName)
            return QStringLiteral("%1 is \"%2\", not \"%3\"")
                .arg(QLatin1String(property), named, iconName);
    }
    // Activating a minimised window with -a also brings it back, as a click on its task bar entry
    // would.
    const QString problem = Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-a"), QString::number(window) });
    if (!problem.isEmpty())
        return problem;
    if (!m_desktop->WaitFor([&] { return m_desktop->Viewable(window); }))
        return QStringLiteral("The window was not restored");
    return {};
}
