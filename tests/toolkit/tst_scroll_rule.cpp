/*
 * Tables of cases check four functions on plain numbers: LayOutScrollArea, ClampScrollPosition,
 * ExtentAtOrigin and PositionWithThumbAt. QTest calls each test once per row of the "_data" slot
 * of the same name, and QFETCH reads the row's columns by their names and types. The tests share
 * only the edge and bar sizes and keep no state between rows, so they may run in any order. No
 * application object is created. Many rows come in pairs around a limit, one that just fits and
 * one that is a pixel over.
 */
#include "scroll_rule.h"

#include <QTest>

#include <climits>

// A test column can only hold a type that Qt's meta-type system knows, so the struct is declared
// to it before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(ScrollLayout)

namespace {

// The edge is counted on both sides, so it takes 4 pixels from each direction. A bar takes its 16
// from the other direction's room: the vertical bar narrows the client and the horizontal bar
// lowers it.
constexpr int Edge = 2;
constexpr int Bar = 16;

// The members are filled by position, so this argument order must follow the order of the fields
// in ScrollLayout.
ScrollLayout layout(bool horizontal, bool vertical, int width, int height, int hMax, int vMax)
{
    return ScrollLayout { ScrollBarChoice { horizontal, vertical }, QSize(width, height), hMax,
        vMax };
}

// QVERIFY2 can only print a text, so a failed row shows both layouts through this function. The
// two bar flags come out as 0 or 1.
QString describe(const ScrollLayout& l)
{
    return QStringLiteral("bars h=%1 v=%2 client %3x%4 max %5,%6")
        .arg(l.Bars.Horizontal)
        .arg(l.Bars.Vertical)
        .arg(l.Client.width())
        .arg(l.Client.height())
        .arg(l.HorizontalMaximum)
        .arg(l.VerticalMaximum);
}

} // namespace

class TestScrollRule : public QObject {
    Q_OBJECT

private slots:
    void layOut_data();
    void layOut();
    void clamp_data();
    void clamp();
    void extentAtOrigin_data();
    void extentAtOrigin();
    void thumbAt_data();
    void thumbAt();
};

// A box of 372 x 285 with a 2-pixel edge has a client of 368 x 281 without bars.
void TestScrollRule::layOut_data()
{
    QTest::addColumn<QSize>("extent");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<int>("edge");
    QTest::addColumn<int>("bar");
    QTest::addColumn<ScrollLayout>("expected");

    const QSize box(372, 285);
    // Traced: 446 > 368 and 308 > 281 ask for both bars, the client shrinks to 368 - 16 = 352 by
    // 281 - 16 = 265, and the maxima are 446 - 352 = 94 and 308 - 265 = 43.
    QTest::newRow("start state, 16-pixel bars")
        << QSize(446, 308) << box << Edge << Bar << layout(true, true, 352, 265, 94, 43);
    QTest::newRow("start state, 14-pixel bars")
        << QSize(446, 308) << box << Edge << 14 << layout(true, true, 354, 267, 92, 41);
    QTest::newRow("no extent") << QSize(0, 0) << box << Edge << Bar
                               << layout(false, false, 368, 281, 0, 0);
    QTest::newRow("smaller both ways")
        << QSize(300, 200) << box << Edge << Bar << layout(false, false, 368, 281, 0, 0);
    // An extent that equals the client fits; a bar appears only from one pixel more.
    QTest::newRow("equal to the client both ways")
        << QSize(368, 281) << box << Edge << Bar << layout(false, false, 368, 281, 0, 0);
    // One bar can bring the other: 282 > 281 needs the vertical bar, which leaves 352 of the
    // width, and 368 no longer fits there. The maxima are then 368 - 352 = 16 and 282 - 265 = 17.
    QTest::newRow("one pixel higher: the vertical bar, which leaves too little width")
        << QSize(368, 282) << box << Edge << Bar << layout(true, true, 352, 265, 16, 17);
    QTest::newRow("higher, narrow enough beside the vertical bar")
        << QSize(352, 300) << box << Edge << Bar << layout(false, true, 352, 281, 0, 19);
    QTest::newRow("one pixel wider: the horizontal bar, which leaves too little height")
        << QSize(369, 281) << box << Edge << Bar << layout(true, true, 352, 265, 17, 16);
    // With the horizontal bar 265 of the height is left, which 265 just fits; in the next row 266
    // does not, and the vertical bar follows.
    QTest::newRow("wider, low enough above the horizontal bar")
        << QSize(400, 265) << box << Edge << Bar << layout(true, false, 368, 265, 32, 0);
    QTest::newRow("wider, one pixel too high above the horizontal bar")
        << QSize(400, 266) << box << Edge << Bar << layout(true, true, 352, 265, 48, 1);
    QTest::newRow("the box's outer size: both bars, ranges of edge and bar")
        << box << box << Edge << Bar << layout(true, true, 352, 265, 20, 20);
    QTest::newRow("no edge") << QSize(446, 308) << box << 0 << Bar
                             << layout(true, true, 356, 269, 90, 39);
    // 3 - 2 * 2 - 16 is negative; the client stops at 0, so the whole extent of 10 is left to
    // scroll.
    QTest::newRow("box smaller than its edges and bars")
        << QSize(10, 10) << QSize(3, 3) << Edge << Bar << layout(true, true, 0, 0, 10, 10);
    QTest::newRow("extent at the limit of int")
        << QSize(INT_MAX, INT_MAX) << box << Edge << Bar
        << layout(true, true, 352, 265, INT_MAX - 352, INT_MAX - 265);
    QTest::newRow("box at the limit of int, extent too")
        << QSize(INT_MAX, INT_MAX) << QSize(INT_MAX, INT_MAX) << Edge << Bar
        << layout(true, true, INT_MAX - 2 * Edge - Bar, INT_MAX - 2 * Edge - Bar, 2 * Edge + Bar,
               2 * Edge + Bar);
    QTest::newRow("box at the limit of int, extent its client")
        << QSize(INT_MAX - 2 * Edge, INT_MAX - 2 * Edge) << QSize(INT_MAX, INT_MAX) << Edge << Bar
        << layout(false, false, INT_MAX - 2 * Edge, INT_MAX - 2 * Edge, 0, 0);
}

void TestScrollRule::layOut()
{
    QFETCH(QSize, extent);
    QFETCH(QSize, outer);
    QFETCH(int, edge);
    QFETCH(int, bar);
    QFETCH(ScrollLayout, expected);
    // The single bar column serves as the thickness of both bars.
    const ScrollLayout actual = LayOutScrollArea(extent, outer, edge, bar, bar);
    QVERIFY2(actual == expected, qPrintable(describe(actual) + " != " + describe(expected)));
}

// The highest position is extent - visible, here 446 - 352 = 94, and the lowest is 0.
void TestScrollRule::clamp_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("extent");
    QTest::addColumn<int>("visible");
    QTest::addColumn<int>("expected");

    QTest::newRow("inside the range") << 40 << 446 << 352 << 40;
    QTest::newRow("at the maximum") << 94 << 446 << 352 << 94;
    QTest::newRow("past the maximum") << 102 << 446 << 352 << 94;
    QTest::newRow("below 0") << -8 << 446 << 352 << 0;
    // 446 - 500 is negative, so 0 is the only position left.
    QTest::newRow("visible part grew past the extent") << 94 << 446 << 500 << 0;
    QTest::newRow("largest position over the largest extent") << INT_MAX << INT_MAX << 0 << INT_MAX;
    // INT_MAX - (-10) does not fit an int, yet the position has to come back unchanged.
    QTest::newRow("negative visible part near the limit") << INT_MAX << INT_MAX << -10 << INT_MAX;
    QTest::newRow("lowest position, largest extent") << INT_MIN << INT_MAX << 352 << 0;
}

void TestScrollRule::clamp()
{
    QFETCH(int, position);
    QFETCH(int, extent);
    QFETCH(int, visible);
    QFETCH(int, expected);
    QCOMPARE(ClampScrollPosition(position, extent, visible), expected);
}

// The result is farEdge + position, as in 352 + 94 = 446, held between 0 and INT_MAX: -30 + 10
// gives 0, not -20.
void TestScrollRule::extentAtOrigin_data()
{
    QTest::addColumn<int>("farEdge");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");

    QTest::newRow("not scrolled") << 446 << 0 << 446;
    QTest::newRow("scrolled to the far end") << 352 << 94 << 446;
    QTest::newRow("wholly above the origin") << -30 << 10 << 0;
    QTest::newRow("past the limit of int") << INT_MAX << 94 << INT_MAX;
}

void TestScrollRule::extentAtOrigin()
{
    QFETCH(int, farEdge);
    QFETCH(int, position);
    QFETCH(int, expected);
    QCOMPARE(ExtentAtOrigin(farEdge, position), expected);
}

void TestScrollRule::thumbAt_data()
{
    QTest::addColumn<int>("pointer");
    QTest::addColumn<int>("thumb");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expected");
    // A groove from 16, 200 long.
    QTest::newRow("thumb's middle at the groove's start") << 36 << 40 << 160 << 0;
    QTest::newRow("before the groove") << 3 << 40 << 160 << 0;
    // The thumb's middle follows the pointer: 116 - 16 - 40 / 2 = 80 pixels along a travel of 200
    // - 40 = 160, so half of the maximum. With a maximum of 320 the same pointer gives 160.
    QTest::newRow("in the middle") << 116 << 40 << 160 << 80;
    QTest::newRow("a pixel a step") << 37 << 40 << 160 << 1;
    QTest::newRow("two steps a pixel") << 116 << 40 << 320 << 160;
    QTest::newRow("thumb's middle at the groove's end") << 196 << 40 << 160 << 160;
    QTest::newRow("past the groove") << 400 << 40 << 160 << 160;
    // The travel is 200 - 200 = 0 here, so there is no length to divide by and the position is 0.
    QTest::newRow("thumb as long as the groove") << 116 << 200 << 0 << 0;
}

void TestScrollRule::thumbAt()
{
    QFETCH(int, pointer);
    QFETCH(int, thumb);
    QFETCH(int, maximum);
    QFETCH(int, expected);
    QCOMPARE(PositionWithThumbAt(pointer, ThumbTrack { 16, 200, thumb }, 0, maximum), expected);
}

QTEST_APPLESS_MAIN(TestScrollRule)
#include "tst_scroll_rule.moc"
