#include "desktop_test_case.h"

#include "rings_picture.h"

#include <QTest>

#include <algorithm>

namespace {

// A loaded machine may take a while to start a program.
constexpr std::chrono::seconds StartTimeout { 20 };
// Words of a menu bar lie further apart than the letters in them.
constexpr int WordGap = 8;
// The most rings a failure message tries to read back from the main window.
constexpr int MostRings = 40;

} // namespace

QString Describe(const QRect& rect)
{
    return QStringLiteral("%1x%2+%3+%4")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

QString Describe(const QSize& size)
{
    return size.isEmpty() ? QStringLiteral("none")
                          : QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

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

Viewer::Viewer(XDesktop& desktop, const QStringList& arguments)
    : m_desktop(desktop)
    , m_process(QStringLiteral(VIEWER_PATH), arguments, desktop.Environment())
{
}

QString Viewer::WaitForWindow()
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
        return QStringLiteral("The viewer ended (%1) without a window").arg(m_process.ExitStatus());
    QStringList unframed;
    for (const XWindow window : m_desktop.TopLevels(m_process.Pid())) {
        unframed.append(
            QStringLiteral("%1 \"%2\" %3%4")
                .arg(window)
                .arg(m_desktop.Title(window), Describe(m_desktop.ScreenRect(window)),
                    m_desktop.Viewable(window) ? QStringLiteral(" on the screen") : QString()));
    }
    return QStringLiteral(
        "The viewer showed no window in time; the window manager is %1; unframed windows of "
        "the viewer: [%2]")
        .arg(m_desktop.WindowManagerRunning() ? QStringLiteral("running") : QStringLiteral("gone"),
            unframed.join(QStringLiteral(", ")));
}

XWindow Viewer::Shown(const QString& title) const
{
    for (const XWindow window : m_desktop.ClientWindows(m_process.Pid())) {
        if (window != m_window && m_desktop.Viewable(window) && m_desktop.Title(window) == title)
            return window;
    }
    return 0;
}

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

QString DesktopTestCase::Drive(const QString& tool, const QStringList& arguments)
{
    try {
        m_desktop->Run(tool, arguments);
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return {};
}

QString DesktopTestCase::Keys(const QStringList& keys)
{
    return Drive(QStringLiteral("xdotool"), QStringList { QStringLiteral("key") } + keys);
}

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
        wobble = !wobble;
        problem = MovePointer(grip + (wobble ? QPoint(10, 10) : QPoint(12, 12)));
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

QString DesktopTestCase::SetMaximized(XWindow window, bool maximized)
{
    return Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-r"), QString::number(window), QStringLiteral("-b"),
            (maximized ? QStringLiteral("add") : QStringLiteral("remove"))
                + QStringLiteral(",maximized_vert,maximized_horz") });
}

QString DesktopTestCase::WaitForOuter(const Viewer& viewer, const QRect& expected)
{
    if (m_desktop->WaitFor([&] { return m_desktop->OuterRect(viewer.Window()) == expected; }))
        return {};
    const std::optional<FrameExtents> frame = m_desktop->Frame(viewer.Window());
    return QStringLiteral("The outer frame is %1 (client area %2, frame %3,%4,%5,%6), not %7")
        .arg(Describe(m_desktop->OuterRect(viewer.Window())),
            Describe(m_desktop->ScreenRect(viewer.Window())))
        .arg(frame ? frame->Left : -1)
        .arg(frame ? frame->Right : -1)
        .arg(frame ? frame->Top : -1)
        .arg(frame ? frame->Bottom : -1)
        .arg(Describe(expected));
}

QString DesktopTestCase::StartInPlace(Viewer& viewer)
{
    QString problem = viewer.WaitForWindow();
    if (problem.isEmpty())
        problem = WaitForOuter(viewer, DesignedOuter);
    if (problem.isEmpty())
        problem = WaitForRings(viewer, FirstCount);
    return problem;
}

QString DesktopTestCase::WaitForRings(const Viewer& viewer, int count)
{
    QImage shot;
    std::vector<int> heights;
    const bool fitted = m_desktop->WaitFor([&] {
        shot = m_desktop->Grab(viewer.Window());
        if (shot.isNull())
            return false;
        heights = MenuHeightsFittingRings(shot, count);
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
        return QStringLiteral("The main window is not on the screen");
    const QString file = SavePicture(shot, QStringLiteral("main"));
    if (m_menuHeights.empty()) {
        return QStringLiteral(
            "No menu bar height leaves %1 rings fitted below it in the %2 window (%3); see %4")
            .arg(count)
            .arg(Describe(shot.size()), DescribeCentreLines(shot), file);
    }
    const int menuHeight = m_menuHeights.front();
    const QRect client(0, menuHeight, shot.width(), shot.height() - menuHeight);
    const int shown = RingCountShown(shot, client, MostRings);
    QString seen = QStringLiteral("no count of rings up to %1").arg(MostRings);
    if (shown)
        seen = shown == 1 ? QStringLiteral("1 ring") : QStringLiteral("%1 rings").arg(shown);
    return QStringLiteral(
        "The main window shows %1, not %2 rings: %3 (client area %4 below a menu bar %5 pixels "
        "high); see %6")
        .arg(seen)
        .arg(count)
        .arg(RingsMismatch(shot, client, count), Describe(client.size()))
        .arg(menuHeight)
        .arg(file);
}

QString DesktopTestCase::MenuItems(const Viewer& viewer, std::vector<QPoint>& centres)
{
    const QString problem = WaitForRings(viewer, FirstCount);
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

QString DesktopTestCase::OpenDropDown(const Viewer& viewer, const QPoint& item, DropDown& dropDown)
{
    const QImage before = m_desktop->GrabScreen(QRect(QPoint(0, 0), XDesktop::ScreenSize));
    const QString problem = Click(item);
    if (!problem.isEmpty())
        return problem;
    // NOTE: until the pop-up paints itself, it shows what was on the screen before.
    std::vector<Span> lines;
    const bool shown = m_desktop->WaitFor([&] {
        const std::vector<XWindow> popups = m_desktop->Popups(viewer.Process().Pid());
        dropDown.Window = popups.size() == 1 ? popups.front() : 0;
        dropDown.Picture = dropDown.Window ? m_desktop->Grab(dropDown.Window) : QImage();
        if (dropDown.Picture.isNull()
            || dropDown.Picture == before.copy(m_desktop->ScreenRect(dropDown.Window)))
            return false;
        lines = InkRows(dropDown.Picture, dropDown.Picture.rect(), 4);
        return lines.size() == 1;
    });
    if (!shown)
        return QStringLiteral("No drop-down with one line of text appeared (%1 pop-ups, %2 lines)")
            .arg(m_desktop->Popups(viewer.Process().Pid()).size())
            .arg(lines.size());
    dropDown.Rect = m_desktop->ScreenRect(dropDown.Window);
    dropDown.Entry = dropDown.Rect.topLeft()
        + QPoint(dropDown.Rect.width() / 2, (lines[0].First + lines[0].Last) / 2);
    return {};
}

QString DesktopTestCase::ChooseEntry(const DropDown& dropDown)
{
    // NOTE: a menu takes a click only on the entry the pointer has lit up.
    const QString problem = MovePointer(dropDown.Entry);
    if (!problem.isEmpty())
        return problem;
    if (!m_desktop->WaitFor([&] { return m_desktop->Grab(dropDown.Window) != dropDown.Picture; }))
        return QStringLiteral("The entry did not light up under the pointer");
    return Click(dropDown.Entry);
}
