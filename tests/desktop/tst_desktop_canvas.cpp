// The editor's canvas on a real desktop: black wherever the scroll box shows it, at every size
// and scroll position, both scroll bars after every resize, the thumb moving the content only
// once it is dropped, and the canvas's hint.
#include "editor_test_case.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The scroll box's sunken edge.
constexpr int BoxEdge = 2;

// Where a look at the window found the scroll box's parts, in the window's coordinates.
struct View {
    QRect Client;
    QRect Vertical;
    QRect Horizontal;
};

// Where the thumb lies along a bar: from its arrow at the start, and how long.
struct Thumb {
    int Start = 0;
    int Length = 0;

    bool operator==(const Thumb&) const = default;
};

int brightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// NOTE: along the bar's middle line between the arrows the groove and the thumb each show one
// colour, the groove the darker: the thumb is the longest run of others, its edges with it.
Thumb thumbOf(const QImage& shot, const QRect& bar, Qt::Orientation orientation)
{
    if (!shot.rect().contains(bar))
        return {};
    const bool vertical = orientation == Qt::Vertical;
    const int arrow = vertical ? bar.width() : bar.height();
    const int groove = (vertical ? bar.height() : bar.width()) - 2 * arrow;
    const auto at = [&](int i) {
        return brightness(vertical ? shot.pixel(bar.center().x(), bar.top() + arrow + i)
                                   : shot.pixel(bar.left() + arrow + i, bar.center().y()));
    };
    std::map<int, int> counts;
    for (int i = 0; i < groove; ++i)
        ++counts[at(i)];
    std::vector<std::pair<int, int>> common;
    for (const auto& [value, count] : counts)
        common.emplace_back(count, value);
    std::sort(common.rbegin(), common.rend());
    if (common.size() < 2)
        return {};
    const int grooveColour = std::min(common[0].second, common[1].second);
    Thumb best;
    int start = -1;
    for (int i = 0; i <= groove; ++i) {
        const bool thumb = i < groove && at(i) != grooveColour;
        if (thumb && start < 0)
            start = i;
        if (!thumb && start >= 0) {
            if (i - start > best.Length)
                best = Thumb { start, i - start };
            start = -1;
        }
    }
    return best;
}

QString describe(const Thumb& thumb)
{
    return QStringLiteral("%1 long at %2").arg(thumb.Length).arg(thumb.Start);
}

} // namespace

class TestDesktopCanvas : public EditorTestCase {
    Q_OBJECT

private slots:
    void barsAfterEveryResize();
    void blackAtEveryScrollPosition();
    void thumbDragAndDrop();
    void hintOverTheCanvas();

private:
    // Starts the editor in its place and reads its menu bar's height.
    QString start(Editor& editor);
    // Waits for the scroll box to show black inside its edge up to both of its bars, every
    // pixel of it, and says where its parts are.
    QString waitForView(const Editor& editor, View& view);
    QImage shot(const Editor& editor) const;
    QPoint onScreen(const Editor& editor, const QPoint& point) const;
    // Clicks the point and waits for the thumb to leave where it was; then the view is black
    // again.
    QString clickAndWait(
        Editor& editor, const QPoint& point, Qt::Orientation orientation, View& view, Thumb& thumb);
    Thumb thumbNow(const Editor& editor, const View& view, Qt::Orientation orientation) const;

    int m_menuHeight = 0;
};

QString TestDesktopCanvas::start(Editor& editor)
{
    QString problem = StartInPlace(editor);
    if (problem.isEmpty())
        problem = MenuHeight(editor, m_menuHeight);
    return problem;
}

QImage TestDesktopCanvas::shot(const Editor& editor) const
{
    return m_desktop->Grab(editor.Window()).convertToFormat(QImage::Format_RGB32);
}

QPoint TestDesktopCanvas::onScreen(const Editor& editor, const QPoint& point) const
{
    return m_desktop->ScreenRect(editor.Window()).topLeft() + point;
}

QString TestDesktopCanvas::waitForView(const Editor& editor, View& view)
{
    QString problem = WaitForCanvasArea(editor, m_menuHeight);
    if (!problem.isEmpty())
        return problem;
    QImage picture;
    View previous;
    const auto allBlack = [&] {
        picture = shot(editor);
        const QRect black = BlackArea(picture);
        const int right = picture.width() - BoxEdge;
        const int bottom = picture.height() - StripHeight - BoxEdge;
        view.Client
            = QRect(QPoint(ColumnWidth + BoxEdge, m_menuHeight + BoxEdge), black.bottomRight());
        view.Vertical
            = QRect(QPoint(black.right() + 1, black.top()), QPoint(right - 1, black.bottom()));
        view.Horizontal
            = QRect(QPoint(black.left(), black.bottom() + 1), QPoint(black.right(), bottom - 1));
        // NOTE: a frame in the middle of a resize may show black short of the bars; the bars
        // are as thick as each other, and the view is taken once two looks agree.
        const bool settled = view.Client == previous.Client;
        previous = view;
        if (black.topLeft() != view.Client.topLeft() || view.Vertical.isEmpty()
            || view.Vertical.width() != view.Horizontal.height() || !settled)
            return false;
        for (int y = view.Client.top(); y <= view.Client.bottom(); ++y) {
            for (int x = view.Client.left(); x <= view.Client.right(); ++x) {
                if (brightness(picture.pixel(x, y)) != 0)
                    return false;
            }
        }
        return true;
    };
    if (m_desktop->WaitFor(allBlack))
        return {};
    return QStringLiteral("The scroll box is not black up to both bars inside its edge; see %1")
        .arg(SavePicture(picture, QStringLiteral("view")));
}

Thumb TestDesktopCanvas::thumbNow(
    const Editor& editor, const View& view, Qt::Orientation orientation) const
{
    return thumbOf(
        shot(editor), orientation == Qt::Vertical ? view.Vertical : view.Horizontal, orientation);
}

QString TestDesktopCanvas::clickAndWait(
    Editor& editor, const QPoint& point, Qt::Orientation orientation, View& view, Thumb& thumb)
{
    const Thumb before = thumb;
    QString problem = Click(onScreen(editor, point));
    if (!problem.isEmpty())
        return problem;
    if (!m_desktop->WaitFor(
            [&] { return (thumb = thumbNow(editor, view, orientation)) != before; }))
        return QStringLiteral("The thumb stayed %1").arg(describe(before));
    return waitForView(editor, view);
}

// Grown, shrunk, maximised and restored, the scroll box keeps both bars and shows black up
// to them; the bars' thickness and the thumbs, which tell the ranges, are printed.
void TestDesktopCanvas::barsAfterEveryResize()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(start(editor));
    View view;
    VERIFY_NO_PROBLEM(waitForView(editor, view));
    // NOTE: the thumb spans the visible part of the groove, so the range, the extent less the
    // visible part, is about client * (groove - thumb) / thumb; the thumb's edges make it a few
    // pixels short.
    const auto report = [&](const char* when) {
        const Thumb across = thumbNow(editor, view, Qt::Horizontal);
        const Thumb down = thumbNow(editor, view, Qt::Vertical);
        const int grooveAcross = view.Horizontal.width() - 2 * view.Horizontal.height();
        const int grooveDown = view.Vertical.height() - 2 * view.Vertical.width();
        const auto range = [](int client, int groove, const Thumb& thumb) {
            return thumb.Length > 0 ? client * (groove - thumb.Length) / thumb.Length : -1;
        };
        qInfo("%s: client %s, bars %d and %d thick; thumbs %s of %d across, %s of %d down; "
              "ranges about %d and %d",
            when, qPrintable(Describe(view.Client.size())), view.Vertical.width(),
            view.Horizontal.height(), qPrintable(describe(across)), grooveAcross,
            qPrintable(describe(down)), grooveDown,
            range(view.Client.width(), grooveAcross, across),
            range(view.Client.height(), grooveDown, down));
    };
    report("start");
    const QSize stored = m_desktop->ScreenRect(editor.Window()).size();
    const QSize sizes[] = { QSize(900, 700), QSize(300, 200), stored };
    for (const QSize& size : sizes) {
        VERIFY_NO_PROBLEM(Resize(editor.Window(), size));
        QVERIFY(m_desktop->WaitFor(
            [&] { return m_desktop->ScreenRect(editor.Window()).size() == size; }));
        VERIFY_NO_PROBLEM(waitForView(editor, view));
    }
    report("grown, shrunk and back");
    VERIFY_NO_PROBLEM(SetMaximized(editor.Window(), true));
    QVERIFY(m_desktop->WaitFor(
        [&] { return m_desktop->OuterRect(editor.Window()) == m_desktop->WorkArea(); }));
    VERIFY_NO_PROBLEM(waitForView(editor, view));
    report("maximised");
    VERIFY_NO_PROBLEM(SetMaximized(editor.Window(), false));
    QVERIFY(m_desktop->WaitFor(
        [&] { return m_desktop->ScreenRect(editor.Window()).size() == stored; }));
    VERIFY_NO_PROBLEM(waitForView(editor, view));
    report("restored");
}

// Arrow clicks and clicks beside the thumb move it, and the view stays black; at the far end
// the canvas still reaches the bars.
void TestDesktopCanvas::blackAtEveryScrollPosition()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(start(editor));
    const QSize size(600, 450);
    VERIFY_NO_PROBLEM(Resize(editor.Window(), size));
    QVERIFY(
        m_desktop->WaitFor([&] { return m_desktop->ScreenRect(editor.Window()).size() == size; }));
    View view;
    VERIFY_NO_PROBLEM(waitForView(editor, view));
    for (Qt::Orientation orientation : { Qt::Vertical, Qt::Horizontal }) {
        const bool vertical = orientation == Qt::Vertical;
        const QRect bar = vertical ? view.Vertical : view.Horizontal;
        const int arrow = vertical ? bar.width() : bar.height();
        const QPoint endArrow = vertical ? QPoint(bar.center().x(), bar.bottom() - arrow / 2)
                                         : QPoint(bar.right() - arrow / 2, bar.center().y());
        Thumb thumb = thumbNow(editor, view, orientation);
        const Thumb first = thumb;
        VERIFY_NO_PROBLEM(clickAndWait(editor, endArrow, orientation, view, thumb));
        const Thumb afterArrow = thumb;
        // NOTE: beside the thumb, towards the end, until it stops at the end.
        int pages = 0;
        for (; pages < 20; ++pages) {
            const int beyond = arrow + thumb.Start + thumb.Length + 3;
            if (beyond >= (vertical ? bar.height() : bar.width()) - arrow)
                break;
            const QPoint page = vertical ? QPoint(bar.center().x(), bar.top() + beyond)
                                         : QPoint(bar.left() + beyond, bar.center().y());
            VERIFY_NO_PROBLEM(clickAndWait(editor, page, orientation, view, thumb));
        }
        qInfo("%s: thumb %s, %s after an arrow click, %s after %d clicks beside it",
            vertical ? "down" : "across", qPrintable(describe(first)),
            qPrintable(describe(afterArrow)), qPrintable(describe(thumb)), pages);
        QVERIFY(afterArrow.Start > first.Start);
        QVERIFY(pages > 0);
        // NOTE: the thumb's edge may lie on the arrow's.
        const int groove = (vertical ? bar.height() : bar.width()) - 2 * arrow;
        QVERIFY2(qAbs(thumb.Start + thumb.Length - groove) <= 1, qPrintable(describe(thumb)));
    }
}

// With the button down the thumb follows the pointer while the view stays black up to the
// bars; once dropped it stays there, for the position has taken it.
// NOTE: the canvas is black all over, so whether it moved is not to be seen here; the offscreen
// scroll box test holds that it moves only once the thumb is released.
void TestDesktopCanvas::thumbDragAndDrop()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(start(editor));
    View view;
    VERIFY_NO_PROBLEM(waitForView(editor, view));
    const QRect bar = view.Horizontal;
    const int arrow = bar.height();
    const Thumb before = thumbNow(editor, view, Qt::Horizontal);
    const QPoint grip(bar.left() + arrow + before.Start + before.Length / 2, bar.center().y());
    const QPoint dropped
        = grip + QPoint(std::max(8, (bar.width() - 2 * arrow - before.Length) / 2), 0);
    const QPoint screenGrip = onScreen(editor, grip);
    const QPoint screenDrop = onScreen(editor, dropped);
    VERIFY_NO_PROBLEM(Drive(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(screenGrip.x()),
            QString::number(screenGrip.y()), QStringLiteral("mousedown"), QStringLiteral("1"),
            QStringLiteral("mousemove"), QString::number(screenDrop.x()),
            QString::number(screenDrop.y()) }));
    Thumb dragged;
    const bool followed = m_desktop->WaitFor(
        [&] { return (dragged = thumbNow(editor, view, Qt::Horizontal)) != before; });
    const QString whileDragged = waitForView(editor, view);
    VERIFY_NO_PROBLEM(
        Drive(QStringLiteral("xdotool"), { QStringLiteral("mouseup"), QStringLiteral("1") }));
    QVERIFY2(followed, qPrintable(QStringLiteral("The thumb stayed %1").arg(describe(before))));
    VERIFY_NO_PROBLEM(whileDragged);
    // NOTE: a thumb that went back after the drop would do so a while later, and nothing marks
    // its not going, so the check gives it that while.
    QTest::qWait(300);
    VERIFY_NO_PROBLEM(waitForView(editor, view));
    const Thumb after = thumbNow(editor, view, Qt::Horizontal);
    qInfo("thumb %s; dragged %d px: %s with the button down, %s once dropped",
        qPrintable(describe(before)), dropped.x() - grip.x(), qPrintable(describe(dragged)),
        qPrintable(describe(after)));
    QVERIFY(dragged.Start > before.Start);
    QCOMPARE(after, dragged);
}

// The canvas's hint comes over the black area as a pop-up of the editor's.
void TestDesktopCanvas::hintOverTheCanvas()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(start(editor));
    View view;
    VERIFY_NO_PROBLEM(waitForView(editor, view));
    const QPoint rest = onScreen(editor, view.Client.center());
    VERIFY_NO_PROBLEM(MovePointer(rest));
    std::vector<XWindow> popups;
    QVERIFY2(m_desktop->WaitFor(
                 [&] { return !(popups = m_desktop->Popups(editor.Process().Pid())).empty(); }),
        "No hint came over the canvas");
    const QRect hint = m_desktop->ScreenRect(popups.front());
    qInfo("hint %s for the pointer at %d,%d", qPrintable(Describe(hint)), rest.x(), rest.y());
    QVERIFY(!hint.isEmpty());
    QVERIFY(hint.top() > rest.y());
}

QTEST_GUILESS_MAIN(TestDesktopCanvas)
#include "tst_desktop_canvas.moc"
