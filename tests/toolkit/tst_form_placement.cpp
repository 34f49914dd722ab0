#include "form_placement.h"

#include <QTest>

Q_DECLARE_METATYPE(PlacementStep)
Q_DECLARE_METATYPE(PlacementView)

namespace {

// The outer frame a form asks for, and a frame such as openbox draws.
const QRect Target(200, 108, 544, 375);
const QMargins Frame(1, 20, 1, 5);

PlacementView shown(const QRect& client, std::optional<QMargins> frame)
{
    return PlacementView { true, frame, client };
}

} // namespace

class TestFormPlacement : public QObject {
    Q_OBJECT

private slots:
    void decide_data();
    void decide();
    void lateFrameReplacesOnceUnlessTheUserActed();
    void userChangeCountsOnlyOnceSettled();
};

void TestFormPlacement::decide_data()
{
    QTest::addColumn<PlacementView>("view");
    QTest::addColumn<int>("corrections");
    QTest::addColumn<int>("slack");
    QTest::addColumn<PlacementStep>("step");
    QTest::addColumn<QSize>("client");

    const QRect exact = Target.marginsRemoved(Frame);
    QTest::newRow("not on the screen yet")
        << PlacementView { false, Frame, exact } << 0 << 0 << PlacementStep::Wait << QSize();
    QTest::newRow("in place") << shown(exact, Frame) << 0 << 0 << PlacementStep::Settle << QSize();
    QTest::newRow("placed with no frame, the frame learnt since")
        << shown(Target, Frame) << 0 << 0 << PlacementStep::Correct << exact.size();
    QTest::newRow("put elsewhere by the manager") << shown(exact.translated(-200, 400), Frame) << 0
                                                  << 0 << PlacementStep::Correct << exact.size();
    QTest::newRow("a manager that tells nothing: the client area is the outer frame")
        << shown(Target, std::nullopt) << 0 << 0 << PlacementStep::Settle << QSize();
    QTest::newRow("a frame of nothing, as written before the real one")
        << shown(Target, QMargins()) << 0 << 0 << PlacementStep::Settle << QSize();
    QTest::newRow("a tile refused twice is taken")
        << shown(QRect(2, 2, 1276, 980), Frame) << MostCorrections << 0 << PlacementStep::Settle
        << QSize();
    QTest::newRow("a tile before the last correction")
        << shown(QRect(2, 2, 1276, 980), Frame) << MostCorrections - 1 << 0
        << PlacementStep::Correct << exact.size();
    QTest::newRow("one short, within the slack of scaling")
        << shown(exact.adjusted(0, 0, 0, -1), Frame) << 0 << 1 << PlacementStep::Settle << QSize();
    QTest::newRow("one short, no slack") << shown(exact.adjusted(0, 0, 0, -1), Frame) << 0 << 0
                                         << PlacementStep::Correct << exact.size();
    QTest::newRow("in size, a pixel off in place, slack or not")
        << shown(exact.translated(1, 0), Frame) << 0 << 1 << PlacementStep::Correct << exact.size();
}

void TestFormPlacement::decide()
{
    QFETCH(PlacementView, view);
    QFETCH(int, corrections);
    QFETCH(int, slack);
    QFETCH(PlacementStep, step);
    QFETCH(QSize, client);

    const PlacementDecision decision = DecidePlacement(Target, view, corrections, slack);
    QCOMPARE(decision.Step, step);
    if (step == PlacementStep::Correct) {
        // A request's position is the frame's corner, as north-west gravity reads it.
        QCOMPARE(decision.Position, Target.topLeft());
        QCOMPARE(decision.Client, client);
    }
}

void TestFormPlacement::lateFrameReplacesOnceUnlessTheUserActed()
{
    PlacementProgress settled = AfterDecision(PlacementProgress {}, PlacementStep::Settle);
    QVERIFY(settled.Settled);

    const PlacementProgress reopened = AfterFrameChange(settled);
    QVERIFY(!reopened.Settled);
    QCOMPARE(MostCorrections - reopened.Corrections, 1);
    // Once only: the next frame change leaves the settled placement alone.
    const PlacementProgress again
        = AfterFrameChange(AfterDecision(reopened, PlacementStep::Settle));
    QVERIFY(again.Settled);

    const PlacementProgress moved = AfterGeometryChange(settled, Target, Target.translated(30, 0));
    QVERIFY(moved.UserChanged);
    QVERIFY(AfterFrameChange(moved).Settled);
}

void TestFormPlacement::userChangeCountsOnlyOnceSettled()
{
    const PlacementProgress open;
    QVERIFY(!AfterGeometryChange(open, Target, Target.translated(5, 5)).UserChanged);
    const PlacementProgress settled = AfterDecision(open, PlacementStep::Settle);
    // Qt's late word of the placement's own last step is no change of the user's.
    QVERIFY(!AfterGeometryChange(settled, Target, Target).UserChanged);
    QVERIFY(AfterGeometryChange(settled, Target, Target.adjusted(0, 0, 10, 0)).UserChanged);
    QCOMPARE(AfterDecision(open, PlacementStep::Correct).Corrections, 1);
}

QTEST_GUILESS_MAIN(TestFormPlacement)
#include "tst_form_placement.moc"
