/*
 * Checks the decisions that bring a newly shown window to the rectangle its form asked for, while
 * a window manager may add a frame, move the window or refuse. The functions take plain values, a
 * view of the window and a record of progress, and return a step or a new record, so no display is
 * needed. The decide table covers single decisions. Other tests chain the progress functions to
 * see what follows once a placement has settled: a late frame may reopen it, but a user's change
 * must stand.
 */
#include "form_placement.h"

#include <QTest>

// The optional types are registered as well, because a cell must have exactly its column's type; a
// plain QMargins would not match a column of optional ones.
Q_DECLARE_METATYPE(PlacementStep)
Q_DECLARE_METATYPE(PlacementView)
Q_DECLARE_METATYPE(std::optional<QMargins>)
Q_DECLARE_METATYPE(std::optional<QRect>)

namespace {

// The outer frame a form asks for, and a frame such as openbox draws.
const QRect Target(200, 108, 544, 375);
// Taken off Target, this gives the client rectangle most rows aim for: 201, 128, 542 x 350.
const QMargins Frame(1, 20, 1, 5);

// A view of a window already on the screen. An empty frame means that the manager has told
// nothing, which is a different value from a frame of four zeros.
PlacementView shown(const QRect& client, std::optional<QMargins> frame, bool otherGravity = false)
{
    return PlacementView { true, frame, client, otherGravity };
}

} // namespace

class TestFormPlacement : public QObject {
    Q_OBJECT

private slots:
    void frameOf_data();
    void frameOf();
    void decide_data();
    void decide();
    void frameWindowChange_data();
    void frameWindowChange();
    void lateFrameReplacesOnceUnlessTheUserActed();
    void userChangeCountsOnlyOnceSettled();
    void adoptsServerSize_data();
    void adoptsServerSize();
};

// The corrections are the requests already made, the slack is the size difference let pass, and
// moves says whether a position is asked for along with the size. A verdict comes from comparing
// the client rectangle, with its frame around it, to Target.
void TestFormPlacement::decide_data()
{
    QTest::addColumn<PlacementView>("view");
    QTest::addColumn<int>("corrections");
    QTest::addColumn<int>("slack");
    QTest::addColumn<PlacementStep>("step");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("northWest");

    const QRect exact = Target.marginsRemoved(Frame);
    const QSize exactSize = exact.size();
    const auto settle = PlacementStep::Settle;
    const auto correct = PlacementStep::Correct;
    // The rectangle is already exact, yet the answer is to wait: nothing is judged before the
    // window is on the screen.
    QTest::newRow("not on the screen yet") << PlacementView { false, Frame, exact } << 0 << 0
                                           << PlacementStep::Wait << false << QSize() << false;
    QTest::newRow("in place") << shown(exact, Frame) << 0 << 0 << settle << false << QSize()
                              << false;
    QTest::newRow("in place, static gravity handed back")
        << shown(exact, Frame, true) << 0 << 0 << settle << false << QSize() << true;
    QTest::newRow("a tile taken, static gravity handed back")
        << shown(QRect(2, 2, 1276, 980), Frame, true) << MostCorrections << 0 << settle << false
        << QSize() << true;
    // The client area at 201, 128 puts the frame's corner at 200, 108 as wanted, but the outer
    // size is 546 x 400. The position is left out so that a correct corner is not moved.
    QTest::newRow("placed with no frame, the frame learnt since: its corner in place, the size "
                  "alone asked for")
        << shown(Target.translated(Frame.left(), Frame.top()), Frame) << 0 << 0 << correct << false
        << exactSize << false;
    // Here the client area itself is at 200, 108, so the frame's corner is at 199, 88 and the
    // position must be corrected too.
    QTest::newRow("placed with no frame at the frame's corner, the frame learnt since")
        << shown(Target, Frame) << 0 << 0 << correct << true << exactSize << false;
    QTest::newRow("put elsewhere by the manager") << shown(exact.translated(-200, 400), Frame) << 0
                                                  << 0 << correct << true << exactSize << false;
    QTest::newRow("a manager that tells nothing: the client area is the outer frame")
        << shown(Target, std::nullopt) << 0 << 0 << settle << false << QSize() << false;
    QTest::newRow("a frame of nothing, as written before the real one")
        << shown(Target, QMargins()) << 0 << 0 << settle << false << QSize() << false;
    // At the limit the manager's choice is accepted. Without a limit, a manager that insists on
    // its tile would be asked again and again.
    QTest::newRow("a tile refused twice is taken")
        << shown(QRect(2, 2, 1276, 980), Frame) << MostCorrections << 0 << settle << false
        << QSize() << false;
    QTest::newRow("a tile before the last correction")
        << shown(QRect(2, 2, 1276, 980), Frame) << MostCorrections - 1 << 0 << correct << true
        << exactSize << false;
    QTest::newRow("one short, within the slack of scaling") << shown(exact.adjusted(0, 0, 0, -1),
        Frame) << 0 << 1 << settle << false << QSize() << false;
    QTest::newRow("one short, no slack") << shown(exact.adjusted(0, 0, 0, -1), Frame) << 0 << 0
                                         << correct << false << exactSize << false;
    // The slack covers the size and not the place: one pixel of height passes above with a slack
    // of 1, one pixel sideways does not.
    QTest::newRow("in size, a pixel off in place, slack or not")
        << shown(exact.translated(1, 0), Frame) << 0 << 1 << correct << true << exactSize << false;
    // twm: no extents, a frame window with a border of 2 and a title bar, the client area at
    // the stored outer size.
    const QRect twmFrameWindow(200, 108, 548, 406);
    // The two rectangles give a frame of 2, 29, 2, 2, so the size to ask for is 544 - 4 by 375 -
    // 31, that is 540 x 344.
    const QRect twmClient(202, 137, 544, 375);
    const std::optional<QMargins> twm = FrameOf(std::nullopt, twmFrameWindow, twmClient);
    QTest::newRow("no extents but a frame window, in place but too large: the size alone")
        << shown(twmClient, twm) << 0 << 0 << correct << false << Target.marginsRemoved(*twm).size()
        << false;
    QTest::newRow("no extents but a frame window, in place and in size")
        << shown(Target.marginsRemoved(*twm), twm) << 0 << 0 << settle << false << QSize() << false;
}

// Published extents win, which the first row shows with a 9 x 9 frame window that would give quite
// different widths. Otherwise the widths are differences of edges: right (200 + 548) - (202 + 544)
// = 2, bottom (108 + 406) - (137 + 375) = 2.
void TestFormPlacement::frameOf_data()
{
    QTest::addColumn<std::optional<QMargins>>("extents");
    QTest::addColumn<std::optional<QRect>>("frameWindow");
    QTest::addColumn<std::optional<QMargins>>("frame");

    const std::optional<QMargins> none;
    const std::optional<QRect> noWindow;
    QTest::newRow("the extents published")
        << std::optional(Frame) << std::optional(QRect(0, 0, 9, 9)) << std::optional(Frame);
    QTest::newRow("no extents but a frame window, border included")
        << none << std::optional(QRect(200, 108, 548, 406)) << std::optional(QMargins(2, 29, 2, 2));
    QTest::newRow("neither, as with no manager") << none << noWindow << none;
}

void TestFormPlacement::frameOf()
{
    QFETCH(std::optional<QMargins>, extents);
    QFETCH(std::optional<QRect>, frameWindow);
    QFETCH(std::optional<QMargins>, frame);

    QCOMPARE(FrameOf(extents, frameWindow, QRect(202, 137, 544, 375)), frame);
}

void TestFormPlacement::decide()
{
    QFETCH(PlacementView, view);
    QFETCH(int, corrections);
    QFETCH(int, slack);
    QFETCH(PlacementStep, step);
    QFETCH(bool, moves);
    QFETCH(QSize, client);
    QFETCH(bool, northWest);

    const PlacementDecision decision = DecidePlacement(Target, view, corrections, slack);
    QCOMPARE(decision.Step, step);
    QCOMPARE(decision.NorthWestGravity, northWest);
    // A request's position is the frame's corner, as north-west gravity reads it.
    QCOMPARE(decision.Position, moves ? std::optional(Target.topLeft()) : std::nullopt);
    // The size matters for a correction alone; in the other rows QSize() merely fills the column.
    if (step == PlacementStep::Correct)
        QCOMPARE(decision.Client, client);
}

// A placement reopens when the frame's widths change around an unchanged client area. If the
// client area changed as well, it counts as a person's doing, even where the widths differ too, as
// in the second row with 6 below instead of 5.
void TestFormPlacement::frameWindowChange_data()
{
    QTest::addColumn<PlacementView>("now");
    QTest::addColumn<bool>("reopened");

    const QRect client = Target.marginsRemoved(Frame);
    QTest::newRow("the frame window moved with the client, as a person's move")
        << shown(client.translated(40, 0), Frame) << false;
    QTest::newRow("the frame window resized with the client, as a person's resize")
        << shown(client.adjusted(0, 0, 30, 30), QMargins(1, 20, 1, 6)) << false;
    QTest::newRow("the same widths around the same client area") << shown(client, Frame) << false;
    QTest::newRow("other widths around the same client area: a frame learnt late")
        << shown(client, QMargins(2, 29, 2, 2)) << true;
}

void TestFormPlacement::frameWindowChange()
{
    QFETCH(PlacementView, now);
    QFETCH(bool, reopened);

    const PlacementView settledView = shown(Target.marginsRemoved(Frame), Frame);
    // A default record is an open placement without corrections; the Settle step closes it.
    const PlacementProgress settled = AfterDecision(PlacementProgress {}, PlacementStep::Settle);
    const PlacementProgress after = AfterFrameWindowChange(settled, settledView, now);
    QCOMPARE(!after.Settled, reopened);
    QVERIFY(!after.UserChanged);
    // Once only, and never after the user's move or resize.
    QVERIFY(AfterFrameWindowChange(AfterDecision(after, PlacementStep::Settle), settledView, now)
                .Settled);
    // Copied from the settled record, so UserChanged is all that differs from the call that may
    // reopen.
    PlacementProgress moved = settled;
    moved.UserChanged = true;
    QVERIFY(AfterFrameWindowChange(moved, settledView, now).Settled);
}

void TestFormPlacement::lateFrameReplacesOnceUnlessTheUserActed()
{
    PlacementProgress settled = AfterDecision(PlacementProgress {}, PlacementStep::Settle);
    QVERIFY(settled.Settled);

    const PlacementProgress reopened = AfterFrameChange(settled);
    QVERIFY(!reopened.Settled);
    // Reopening leaves exactly one correction: enough to fit the size to the new frame, too few to
    // start a long dispute with the manager.
    QCOMPARE(MostCorrections - reopened.Corrections, 1);
    // Once only: the next frame change leaves the settled placement alone.
    const PlacementProgress again
        = AfterFrameChange(AfterDecision(reopened, PlacementStep::Settle));
    QVERIFY(again.Settled);

    const PlacementProgress moved = AfterGeometryChange(settled, Target, Target.translated(30, 0));
    QVERIFY(moved.UserChanged);
    QVERIFY(AfterFrameChange(moved).Settled);
}

// Until the placement settles, a change of geometry may be its own work or the manager's, so it is
// not put down to the user. Afterwards a rectangle that differs from the expected one is.
void TestFormPlacement::userChangeCountsOnlyOnceSettled()
{
    const PlacementProgress open;
    QVERIFY(!AfterGeometryChange(open, Target, Target.translated(5, 5)).UserChanged);
    const PlacementProgress settled = AfterDecision(open, PlacementStep::Settle);
    // Qt's late word of the placement's own last step is no change of the user's.
    QVERIFY(!AfterGeometryChange(settled, Target, Target).UserChanged);
    QVERIFY(AfterGeometryChange(settled, Target, Target.adjusted(0, 0, 10, 0)).UserChanged);
    // Each Correct step adds one to the count that is later held against MostCorrections.
    QCOMPARE(AfterDecision(open, PlacementStep::Correct).Corrections, 1);
}

// The server's size is adopted when two things hold: the client area is still the rectangle the
// placement settled on, and the widget's size, scaled, is off by more than the pixel that rounding
// may cost.
void TestFormPlacement::adoptsServerSize_data()
{
    QTest::addColumn<QSize>("widget");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("adopts");

    const QRect settled = Target.marginsRemoved(Frame);
    QTest::newRow("the sizes agree") << settled.size() << settled << 1.0 << false;
    QTest::newRow("sized otherwise by the manager, Qt not told")
        << QSize(600, 400) << settled << 1.0 << true;
    QTest::newRow("a pixel off, as scaling leaves it")
        << settled.size() - QSize(1, 0) << settled << 1.0 << false;
    // 271 x 175 times 2 is 542 x 350; compared without the scale, the sizes would seem to
    // disagree.
    QTest::newRow("at scale 2, the sizes agree")
        << settled.size() / 2 << QRect(settled.topLeft(), settled.size()) << 2.0 << false;
    // Qt's resize asks for a position as well: mid-drag, openbox put the client area where the
    // outer frame belonged.
    QTest::newRow("resize by the frame's corner under way, Qt not told yet: left alone")
        << settled.size() << settled.adjusted(0, 0, 10, 10) << 1.0 << false;
    // The sizes differ just as in the second row, where they are adopted; the shift by 30 is what
    // prevents it here.
    QTest::newRow("moved since it settled: left alone")
        << QSize(600, 400) << settled.translated(30, 0) << 1.0 << false;
}

void TestFormPlacement::adoptsServerSize()
{
    QFETCH(QSize, widget);
    QFETCH(QRect, client);
    QFETCH(qreal, scale);
    QFETCH(bool, adopts);

    QCOMPARE(AdoptsServerSize(widget, Target.marginsRemoved(Frame), client, scale), adopts);
}

// Runs with a QCoreApplication, so it works without a display, but a test added here must not
// create a widget.
QTEST_GUILESS_MAIN(TestFormPlacement)
#include "tst_form_placement.moc"
