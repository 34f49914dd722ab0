/*
 * Holds the steps that the viewer's tests share, each giving an empty string or a message that
 * says what went wrong. WaitForRings is the core: it judges pictures of the window and narrows
 * m_menuHeights, from which MenuItems then finds the words on the bar. OpenDropDown fills a
 * DropDown, which ChooseEntry needs while that menu is still open.
 */
#include "viewer_test_case.h"

#include "rings_picture.h"

#include <algorithm>

namespace {

// The most rings a failure message tries to read back from the main window.
constexpr int MostRings = 40;

} // namespace

Viewer::Viewer(XDesktop& desktop, const QStringList& arguments)
    : DesktopProgram(desktop, QStringLiteral(VIEWER_PATH), arguments)
{
}

QString ViewerTestCase::StartInPlace(Viewer& viewer)
{
    QString problem = viewer.WaitForWindow();
    if (problem.isEmpty())
        problem = WaitForOuter(viewer, DesignedOuter);
    if (problem.isEmpty())
        problem = WaitForRings(viewer, FirstCount);
    return problem;
}

QString ViewerTestCase::WaitForRings(const Viewer& viewer, int count)
{
    QImage shot;
    std::vector<int> heights;
    const bool fitted = m_desktop->WaitFor([&] {
        // The picture and the heights live outside the condition, so the last try is still there
        // for the failure message.
        shot = m_desktop->Grab(viewer.Window());
        if (shot.isNull())
            return false;
        heights = MenuHeightsFittingRings(shot, count);
        // An empty list means that nothing has been measured yet. Otherwise a height must fit this
        // picture and the earlier ones: 18 to 21 known and 20 to 23 now leave 20 and 21.
        // std::set_intersection needs both lists sorted.
        if (!m_menuHeights.empty()) {
            std::vector<int> known;
            std::set_intersection(heights.begin(), heights.end(), m_menuHeights.begin(),
                m_menuHeights.end(), std::back_inserter(known));
            heights = known;
        }
        return !heights.empty();
    });
    // The known heights change on success alone, so a wrong picture does not spoil later calls.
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
    // The lowest known height stands for the bar: in a window of 536 x 350 with a height of 20,
    // the rings are judged in the 536 x 330 below it.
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

QString ViewerTestCase::MenuItems(const Viewer& viewer, std::vector<QPoint>& centres)
{
    const QString problem = WaitForRings(viewer, FirstCount);
    if (!problem.isEmpty())
        return problem;
    // A successful wait leaves at least one height in the list, so front() has something to give.
    centres = MenuWords(viewer, m_menuHeights.front());
    return {};
}

QString ViewerTestCase::OpenDropDown(const Viewer& viewer, const QPoint& item, DropDown& dropDown)
{
    // Taken before the click, so that the pop-up's area can be compared with what lay there
    // earlier.
    const QImage before = m_desktop->GrabScreen(QRect(QPoint(0, 0), XDesktop::ScreenSize));
    const QString problem = Click(item);
    if (!problem.isEmpty())
        return problem;
    // NOTE: until the pop-up paints itself, it shows what was on the screen before.
    std::vector<Span> lines;
    const bool shown = m_desktop->WaitFor([&] {
        const std::vector<XWindow> popups = m_desktop->Popups(viewer.Process().Pid());
        // With no pop-up or several, the window stays 0 and the picture null, and the wait goes
        // on.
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
    // The rows are counted within the picture, so the corner is added to get a screen point. A
    // drop-down at (205, 150), 100 wide with text in rows 8 to 18, gives (255, 163).
    dropDown.Entry = dropDown.Rect.topLeft()
        + QPoint(dropDown.Rect.width() / 2, (lines[0].First + lines[0].Last) / 2);
    return {};
}

QString ViewerTestCase::ChooseEntry(const DropDown& dropDown)
{
    // NOTE: a menu takes a click only on the entry the pointer has lit up.
    const QString problem = MovePointer(dropDown.Entry);
    if (!problem.isEmpty())
        return problem;
    // The comparison is with the picture OpenDropDown kept, taken before the pointer reached the
    // entry.
    if (!m_desktop->WaitFor([&] { return m_desktop->Grab(dropDown.Window) != dropDown.Picture; }))
        return QStringLiteral("The entry did not light up under the pointer");
    return Click(dropDown.Entry);
}
