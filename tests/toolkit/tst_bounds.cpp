/*
 * Checks the arithmetic that keeps control coordinates inside a fixed limit when callers pass
 * values near the ends of int. One table of inputs and expected edges is run first through the
 * bare clamping function and then through a live panel, whose stored bounds and Qt geometry must
 * both agree with it. Scrolling a child has to respect the same limit. Two neighbouring rules are
 * held as well: a rectangle's extent saturates instead of wrapping, and an outer size is centred
 * on a screen.
 */
#include "application.h"
#include "bounds.h"
#include "form.h"
#include "panel.h"
#include "toolkit_test_main.h"

#include <QTest>
#include <QWidget>

#include <climits>
#include <cstdint>
#include <memory>

Q_DECLARE_METATYPE(TRect)

namespace {

// A panel whose children can be scrolled from outside, as a scroll box scrolls its own.
class ScrollingPanel : public TPanel {
public:
    using TPanel::ScrollControls;
    using TPanel::TPanel;
};

TRect rect(int left, int top, int right, int bottom)
{
    // The last two values are edges, not a size: a box of 30 by 40 at (10, 20) is rect(10, 20, 40,
    // 60).
    return TRect { left, top, right, bottom };
}

// The tables compute 2 * L in int, so the limit must not exceed half of INT_MAX or the expected
// edges themselves would overflow.
constexpr int L = BoundsLimit;

} // namespace

class TestBounds : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boundsAtTheEndOfIntAreClamped_data();
    void boundsAtTheEndOfIntAreClamped();
    void rectExtentSaturatesAtTheEndOfInt_data();
    void rectExtentSaturatesAtTheEndOfInt();
    void scrollingPastTheLimitStopsAtIt();
    void centredOnScreen_data();
    void centredOnScreen();
};

void TestBounds::initTestCase()
{
    InitializeApplication("tst_bounds");
}

void TestBounds::boundsAtTheEndOfIntAreClamped_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<TRect>("expected");
    QTest::newRow("ordinary") << 10 << 20 << 30 << 40 << rect(10, 20, 40, 60);
    QTest::newRow("negative size is none") << 5 << 6 << -3 << INT_MIN << rect(5, 6, 5, 6);
    // The position is clamped before the far edge is taken from it, so the width of 10 survives:
    // left becomes L and right L + 10.
    QTest::newRow("left near INT_MAX, width 10")
        << INT_MAX - 5 << 0 << 10 << 10 << rect(L, 0, L + 10, 10);
    QTest::newRow("left 1, width INT_MAX") << 1 << 0 << INT_MAX << 1 << rect(1, 0, 1 + L, 1);
    QTest::newRow("top INT_MIN") << 0 << INT_MIN << 1 << 1 << rect(0, -L, 1, 1 - L);
    // Position and size are clamped separately: left -L plus width L puts the right edge at 0,
    // while top L plus height L puts the bottom at 2 * L.
    QTest::newRow("everything at the ends")
        << INT_MIN << INT_MAX << INT_MAX << INT_MAX << rect(-L, L, 0, 2 * L);
    QTest::newRow("at the limit") << L << -L << L << L << rect(L, -L, 2 * L, 0);
}

// The rule, and a control that stores and shows what it gives.
void TestBounds::boundsAtTheEndOfIntAreClamped()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(TRect, expected);
    QCOMPARE(ClampBounds(left, top, width, height), expected);

    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(left, top, width, height);
    QCOMPARE(panel->BoundsRect(), expected);
    QCOMPARE(panel->Width(), expected.Width());
    QCOMPARE(panel->Widget()->geometry(),
        QRect(expected.Left, expected.Top, expected.Width(), expected.Height()));
    // Setters that change one value must apply the limit too, not just SetBounds.
    panel->SetLeft(INT_MAX);
    panel->SetWidth(INT_MAX);
    QCOMPARE(panel->Left(), L);
    QCOMPARE(panel->Width(), L);
    form.SetClientWidth(INT_MAX);
    form.SetClientHeight(INT_MAX);
    QVERIFY(form.Width() <= L);
}

void TestBounds::rectExtentSaturatesAtTheEndOfInt_data()
{
    QTest::addColumn<TRect>("r");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("ordinary") << rect(1, 2, 11, 22) << 10 << 20;
    QTest::newRow("inverted") << rect(11, 22, 1, 2) << -10 << -20;
    // The true extent is 2^32 - 1, which int cannot hold, so it stops at INT_MAX; the inverted row
    // stops at INT_MIN.
    QTest::newRow("whole int") << rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX) << INT_MAX << INT_MAX;
    QTest::newRow("whole int inverted")
        << rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN) << INT_MIN << INT_MIN;
}

void TestBounds::rectExtentSaturatesAtTheEndOfInt()
{
    QFETCH(TRect, r);
    QFETCH(int, width);
    QFETCH(int, height);
    QCOMPARE(r.Width(), width);
    QCOMPARE(r.Height(), height);
}

void TestBounds::scrollingPastTheLimitStopsAtIt()
{
    TForm form(nullptr);
    auto* panel = new ScrollingPanel(&form);
    panel->SetParent(&form);
    auto* child = new TPanel(&form);
    child->SetParent(panel);
    // The child starts 5 short of the limit on both axes, so a scroll by 100 would overshoot. Its
    // position stops at the limit and its size stays 10 by 10.
    child->SetBounds(L - 5, -L + 5, 10, 10);
    panel->ScrollControls(100, -100);
    QCOMPARE(child->BoundsRect(), rect(L, -L, L + 10, -L + 10));
}

void TestBounds::centredOnScreen_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("logical pixels") << QSize(1920, 1080) << QSize(400, 300) << QPoint(760, 390);
    QTest::newRow("device pixels at 1.5")
        << QSize(2880, 1620) << QSize(600, 450) << QPoint(1140, 585);
    // The room left is 91 by 41, and its halves 45.5 and 20.5 lose their fractions.
    QTest::newRow("odd room rounds down") << QSize(101, 51) << QSize(10, 10) << QPoint(45, 20);
    // Half the room would be (800 - 1000) / 2 = -100, so left is held at 0 while top is still
    // centred: (600 - 200) / 2 = 200.
    QTest::newRow("wider than the screen stays at its left")
        << QSize(800, 600) << QSize(1000, 200) << QPoint(0, 200);
    QTest::newRow("higher than the screen stays at its top")
        << QSize(800, 600) << QSize(200, 700) << QPoint(300, 0);
}

// One rule for either kind of pixel: the form centres its logical bounds and its device-pixel
// placement with it.
void TestBounds::centredOnScreen()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);
    QCOMPARE(CentredOnScreen(screen, outer), expected);
}

TK_TEST_MAIN(TestBounds)
#include "tst_bounds.moc"
