/*
 * Drives a scroll box holding one recording canvas and checks its bars, offsets, resize events and
 * painting. Each test builds its own fixture, so no scroll position or handler carries over to the
 * next. Input goes in as clicks or drags on the Qt scroll bars, as SetPosition calls, or as new
 * bounds; the results are read back from the bars, the canvas's bounds and the areas it painted.
 * Expected sizes are worked out from the bar thickness read at run time, so they hold for styles
 * with thicker or thinner bars.
 */
#include "application.h"
#include "bounds.h"
#include "form.h"
#include "paint_box.h"
#include "scroll_box.h"
#include "toolkit_test_main.h"

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

#include <climits>
#include <memory>
#include <vector>

// Qt Test data tables carry these two types as columns, which needs them known to the meta-type
// system.
Q_DECLARE_METATYPE(QStyle::SubControl)
Q_DECLARE_METATYPE(Qt::Orientation)

namespace {

// A paint box that keeps the areas it was asked to paint, in its own coordinates.
class RecordingBox : public TPaintBox {
public:
    using TPaintBox::TPaintBox;

    // Grows by one entry for each paint, in order; a test that wants only the paints of one action
    // clears it first.
    std::vector<TRect> Areas;
    long long PaintedPixels() const
    {
        long long sum = 0;
        for (const TRect& a : Areas)
            sum += static_cast<long long>(a.Width()) * a.Height();
        return sum;
    }

protected:
    // Notes the area and then lets the base paint as usual, so the box under test behaves like a
    // plain paint box.
    void Paint(const TRect& area) override
    {
        Areas.push_back(area);
        TPaintBox::Paint(area);
    }
};

// A shown form holding a 372 x 285 scroll box with a 446 x 308 canvas at 0, 0.
class BoxFixture {
public:
    // The box and the canvas are created with the form as owner, and the fixture deletes only the
    // form. It leaves the form unshown, so that a test can bind handlers or change bounds before
    // the first show.
    BoxFixture()
        : form(std::make_unique<TForm>(nullptr))
    {
        box = new TScrollBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(0, 0, 372, 285);
        canvas = new RecordingBox(form.get());
        canvas->SetParent(box);
        canvas->SetBounds(0, 0, 446, 308);
        form->SetBounds(100, 100, 500, 400);
    }

    // Gives false when the window is not exposed in time, so callers wrap it in QVERIFY and stop
    // there rather than measure a window that never appeared.
    bool Show()
    {
        form->Show();
        return QTest::qWaitForWindowExposed(form->Widget());
    }

    std::unique_ptr<TForm> form;
    TScrollBox* box = nullptr;
    RecordingBox* canvas = nullptr;
};

// Read from the vertical bar but subtracted on both axes, so the tests count on the horizontal bar
// being just as thick.
int thickness(const TScrollBox& box)
{
    return box.VertScrollBar()->Thickness();
}

ControlScrollBar* barOf(const TScrollBox& box, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? box.HorzScrollBar() : box.VertScrollBar();
}

// Where a part of the bar lies on the screen as the style draws it now.
QPoint centreOf(QScrollBar* bar, QStyle::SubControl part)
{
    // Filled by hand because QScrollBar's own initStyleOption is protected. The range, page step
    // and slider position decide where the style puts the thumb and the page areas, so each must
    // match the bar's present state. The resulting point is relative to the bar, as QTest's mouse
    // functions expect.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

// The centre is worked out anew for each click, since the page areas shrink and shift as the thumb
// moves.
void click(QScrollBar* bar, QStyle::SubControl part)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(bar, part));
}

// Falls below zero as the box scrolls: at position 8 the canvas lies at -8.
int offsetOf(const TControl& child, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? child.Left() : child.Top();
}

} // namespace

// Qt Test runs a slot once for each row that its namesake ending in _data adds, and once if there
// is none.
class TestScrollBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startState();
    void borderStyle_data();
    void borderStyle();
    void steps_data();
    void steps();
    void clampsWhenEnlargedWhileScrolled();
    void thumbMovesNothingUntilReleased_data();
    void thumbMovesNothingUntilReleased();
    void scrollPaintsOnlyTheUncoveredStrip_data();
    void scrollPaintsOnlyTheUncoveredStrip();
    void resizeOrder();
    void noResizeEventBeforeTheNativeWindow();
    void extentNearTheLimitOfInt();
    void paintBoxColours();
};

// Qt Test calls this once, before the first test, so the application is set up before any form is
// made.
void TestScrollBox::initTestCase()
{
    InitializeApplication("tst_scroll_box");
}

void TestScrollBox::startState()
{
    BoxFixture f;
    QVERIFY(f.Show());
    const int bar = thickness(*f.box);
    QVERIFY(f.box->HorzScrollBar()->Visible());
    QVERIFY(f.box->VertScrollBar()->Visible());
    // The 2-pixel edge on each side leaves 372 - 4 = 368 by 285 - 4 = 281, and each bar takes its
    // thickness from the other axis. With bars 16 thick the client is 352 x 265, and the maxima
    // are 446 - 352 = 94 and 308 - 265 = 43.
    QCOMPARE(f.box->ClientRect(), (TRect { 0, 0, 368 - bar, 281 - bar }));
    QCOMPARE(f.box->HorzScrollBar()->Bar()->maximum(), 446 - (368 - bar));
    QCOMPARE(f.box->VertScrollBar()->Bar()->maximum(), 308 - (281 - bar));
    QCOMPARE(f.box->HorzScrollBar()->Bar()->pageStep(), 368 - bar);
    QCOMPARE(f.box->HorzScrollBar()->Bar()->singleStep(), 8);
    QCOMPARE(f.canvas->BoundsRect(), (TRect { 0, 0, 446, 308 }));
    // The client widget holds the canvas inside the 2-pixel edge.
    QCOMPARE(f.box->ClientWidget()->geometry(), QRect(2, 2, 368 - bar, 281 - bar));
    QCOMPARE(f.canvas->Widget()->parentWidget(), f.box->ClientWidget());
}

void TestScrollBox::borderStyle_data()
{
    QTest::addColumn<TFormBorderStyle>("style");
    QTest::addColumn<int>("edge");
    QTest::newRow("single: a 2-pixel edge") << bsSingle << 2;
    QTest::newRow("none") << bsNone << 0;
}

void TestScrollBox::borderStyle()
{
    QFETCH(TFormBorderStyle, style);
    QFETCH(int, edge);
    BoxFixture f;
    // A canvas this small needs no bars, so the client rectangle differs from the box by the edge
    // alone: 368 x 281 with it, 372 x 285 without. The form is never shown here, so the layout has
    // to be right before that.
    f.canvas->SetBounds(0, 0, 10, 10);
    f.box->SetBorderStyle(style);
    QCOMPARE(f.box->ClientRect(), (TRect { 0, 0, 372 - 2 * edge, 285 - 2 * edge }));
    QCOMPARE(f.box->ClientWidget()->pos(), QPoint(edge, edge));
}

// Positions: -1 stands for one page (the client's width or height), INT_MAX for the maximum.
void TestScrollBox::steps_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<QStyle::SubControl>("part");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("expected");

    QTest::newRow("right arrow") << Qt::Horizontal << QStyle::SC_ScrollBarAddLine << 1 << 8;
    QTest::newRow("right arrow twice") << Qt::Horizontal << QStyle::SC_ScrollBarAddLine << 2 << 16;
    QTest::newRow("down arrow") << Qt::Vertical << QStyle::SC_ScrollBarAddLine << 1 << 8;
    QTest::newRow("left arrow at the start")
        << Qt::Horizontal << QStyle::SC_ScrollBarSubLine << 1 << 0;
    QTest::newRow("right of the thumb") << Qt::Horizontal << QStyle::SC_ScrollBarAddPage << 1 << -1;
    QTest::newRow("below the thumb") << Qt::Vertical << QStyle::SC_ScrollBarAddPage << 1 << -1;
    QTest::newRow("right of the thumb, stopping at the end")
        << Qt::Horizontal << QStyle::SC_ScrollBarAddPage << 3 << INT_MAX;
    QTest::newRow("down arrow, stopping at the end")
        << Qt::Vertical << QStyle::SC_ScrollBarAddLine << 80 << INT_MAX;
}

void TestScrollBox::steps()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(QStyle::SubControl, part);
    QFETCH(int, clicks);
    QFETCH(int, expected);
    BoxFixture f;
    // Large enough for a whole page step to fit: with 16-pixel bars the client is 352 wide and the
    // maximum 1000 - 352 = 648, whereas the fixture's canvas would stop a page click at 94. Three
    // pages (1056) and 80 lines down (640 against 535) still run past the end.
    f.canvas->SetBounds(0, 0, 1000, 800);
    QVERIFY(f.Show());
    ControlScrollBar* bar = barOf(*f.box, orientation);
    const TRect client = f.box->ClientRect();
    if (expected == -1)
        expected = orientation == Qt::Horizontal ? client.Width() : client.Height();
    else if (expected == INT_MAX)
        expected = bar->Bar()->maximum();
    for (int i = 0; i < clicks; ++i)
        click(bar->Bar(), part);
    QCOMPARE(bar->Position(), expected);
    QCOMPARE(offsetOf(*f.canvas, orientation), -expected);
}

void TestScrollBox::clampsWhenEnlargedWhileScrolled()
{
    BoxFixture f;
    QVERIFY(f.Show());
    // Any position beyond the end is cut to the maximum, so INT_MAX means the far end whatever the
    // bar's thickness.
    f.box->HorzScrollBar()->SetPosition(INT_MAX);
    f.box->VertScrollBar()->SetPosition(INT_MAX);
    QCOMPARE(f.canvas->BoundsRect().Right, f.box->ClientRect().Right);
    // The canvas stays larger than the new client, so both bars remain while their maxima fall.
    // With 16-pixel bars the client grows to 400 x 280, and the positions must drop from 94 and 43
    // to 46 and 28.
    f.box->SetBounds(0, 0, 420, 300);
    const TRect client = f.box->ClientRect();
    QCOMPARE(f.box->HorzScrollBar()->Position(), 446 - client.Width());
    QCOMPARE(f.box->VertScrollBar()->Position(), 308 - client.Height());
    // The canvas still reaches the client's far edges: nothing of the client is left uncovered.
    QCOMPARE(f.canvas->Left(), -f.box->HorzScrollBar()->Position());
    QCOMPARE(f.canvas->Top(), -f.box->VertScrollBar()->Position());
    QCOMPARE(f.canvas->BoundsRect().Right, client.Right);
    QCOMPARE(f.canvas->BoundsRect().Bottom, client.Bottom);
    // QRect's bottomRight is the last pixel inside, while TRect's Right and Bottom lie one past
    // it, hence the - 1.
    QCOMPARE(
        f.canvas->Widget()->geometry().bottomRight(), QPoint(client.Right - 1, client.Bottom - 1));
}

void TestScrollBox::thumbMovesNothingUntilReleased_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::newRow("horizontal") << Qt::Horizontal;
    QTest::newRow("vertical") << Qt::Vertical;
}

void TestScrollBox::thumbMovesNothingUntilReleased()
{
    QFETCH(Qt::Orientation, orientation);
    BoxFixture f;
    f.canvas->SetBounds(0, 0, 1000, 800);
    QVERIFY(f.Show());
    QScrollBar* bar = barOf(*f.box, orientation)->Bar();
    const QPoint thumb = centreOf(bar, QStyle::SC_ScrollBarSlider);
    const QPoint along = orientation == Qt::Horizontal ? QPoint(60, 0) : QPoint(0, 60);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    // The move names no button as its cause but the left one as held, since QScrollBar ignores a
    // move without it and the thumb would stay put.
    QMouseEvent move(QEvent::MouseMove, QPointF(thumb + along), bar->mapToGlobal(thumb + along),
        Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    // The two positions part here: Qt's slider follows the mouse, while the box's own position and
    // the canvas wait for the release.
    QVERIFY(bar->sliderPosition() > 0);
    QCOMPARE(barOf(*f.box, orientation)->Position(), 0);
    QCOMPARE(offsetOf(*f.canvas, orientation), 0);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + along);
    const int position = barOf(*f.box, orientation)->Position();
    QVERIFY(position > 0);
    QCOMPARE(position, bar->sliderPosition());
    QCOMPARE(offsetOf(*f.canvas, orientation), -position);
}

void TestScrollBox::scrollPaintsOnlyTheUncoveredStrip_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::newRow("one line right") << Qt::Horizontal;
    QTest::newRow("one line down") << Qt::Vertical;
}

void TestScrollBox::scrollPaintsOnlyTheUncoveredStrip()
{
    QFETCH(Qt::Orientation, orientation);
    BoxFixture f;
    QVERIFY(f.Show());
    QTRY_VERIFY(!f.canvas->Areas.empty());
    // NOTE: the show's further paints would follow within a frame or two; this waits several,
    // so that only the scroll's paint is counted.
    QTest::qWait(50);
    f.canvas->Areas.clear();
    click(barOf(*f.box, orientation)->Bar(), QStyle::SC_ScrollBarAddLine);
    // Scrolling leaves the client's size alone, so it may be read after the click. With 16-pixel
    // bars one line right uncovers the canvas's columns 352 to 359, a strip of 8 x 265.
    const TRect client = f.box->ClientRect();
    // The strip that came into view, in the canvas's own coordinates.
    const TRect strip = orientation == Qt::Horizontal
        ? TRect { client.Width(), 0, client.Width() + 8, client.Height() }
        : TRect { 0, client.Height(), client.Width(), client.Height() + 8 };
    QTRY_VERIFY(!f.canvas->Areas.empty());
    // NOTE: a second paint would follow within a frame or two; this waits several.
    QTest::qWait(50);
    // One area equal to the strip shows that the rest was moved rather than painted again; a full
    // repaint would record the whole client.
    QCOMPARE(f.canvas->Areas.size(), std::size_t(1));
    QCOMPARE(f.canvas->Areas.front(), strip);
}

void TestScrollBox::resizeOrder()
{
    BoxFixture f;
    QVERIFY(f.Show());
    // What the handler saw on entry. It has to be kept, because the handler's own change brings
    // the bars back before SetBounds returns.
    struct Seen {
        bool horizontal = false;
        bool vertical = false;
        int canvasWidth = 0;
    };
    std::vector<Seen> seen;
    f.box->OnResize = TNotifyEvent([&](TObject* sender) {
        auto* box = SenderAs<TScrollBox>(sender);
        seen.push_back({ box->HorzScrollBar()->Visible(), box->VertScrollBar()->Visible(),
            f.canvas->Width() });
        // Grows the canvas to the box's outer size, not the client's. At 480 x 360 the client
        // without bars is 476 x 356, so the canvas is 4 pixels too large each way and both bars
        // return; fitted to the client, it would need none.
        f.canvas->SetBounds(0, 0, std::max(f.canvas->Width(), box->Width()),
            std::max(f.canvas->Height(), box->Height()));
    });
    // Larger than the canvas: the bars go with the old canvas, and come back once it grew.
    f.box->SetBounds(0, 0, 480, 360);
    // Still one event, although the returning bars made the client smaller: a handler that
    // enlarges the canvas does not raise itself again.
    QCOMPARE(seen.size(), std::size_t(1));
    QVERIFY(!seen[0].horizontal);
    QVERIFY(!seen[0].vertical);
    QCOMPARE(seen[0].canvasWidth, 446);
    QVERIFY(f.box->HorzScrollBar()->Visible());
    QVERIFY(f.box->VertScrollBar()->Visible());
    const int bar = thickness(*f.box);
    QCOMPARE(f.box->HorzScrollBar()->Bar()->maximum(), 480 - (476 - bar));
    QCOMPARE(f.box->VertScrollBar()->Bar()->maximum(), 360 - (356 - bar));
    // The same size again raises nothing.
    f.box->SetBounds(0, 0, 480, 360);
    QCOMPARE(seen.size(), std::size_t(1));
}

void TestScrollBox::noResizeEventBeforeTheNativeWindow()
{
    BoxFixture f;
    int resizes = 0;
    f.box->OnResize = TNotifyEvent([&](TObject*) { ++resizes; });
    f.box->SetBounds(0, 0, 400, 300);
    QCOMPARE(resizes, 0);
    QVERIFY(f.Show());
    // The change of bounds made before the show is not lost: showing the form raises the event
    // once.
    QCOMPARE(resizes, 1);
}

// A canvas asked to be as large as an int allows stays within a widget's limit, and scrolls to
// its far end without overflow.
void TestScrollBox::extentNearTheLimitOfInt()
{
    BoxFixture f;
    QVERIFY(f.Show());
    f.canvas->SetBounds(0, 0, INT_MAX, INT_MAX);
    QCOMPARE(f.canvas->Width(), BoundsLimit);
    const TRect client = f.box->ClientRect();
    QCOMPARE(f.box->HorzScrollBar()->Bar()->maximum(), BoundsLimit - client.Width());
    f.box->HorzScrollBar()->SetPosition(INT_MAX);
    f.box->VertScrollBar()->SetPosition(INT_MAX);
    // At the far end the offset is minus the maximum, that is client.Width() - BoundsLimit, which
    // brings the canvas's right edge to the client's.
    QCOMPARE(f.canvas->Left(), client.Width() - BoundsLimit);
    QCOMPARE(f.canvas->Top(), client.Height() - BoundsLimit);
    // A wider client lowers the maximum, so the position is cut back and the canvas's far edge
    // stays on the client's, even at this extent.
    f.box->SetBounds(0, 0, 600, 500);
    QCOMPARE(f.canvas->Left(), f.box->ClientRect().Width() - BoundsLimit);
}

void TestScrollBox::paintBoxColours()
{
    BoxFixture f;
    f.box->SetColor(clWhite);
    // The canvas follows its parent's colour until it is given one of its own; the
    // SetColor(clGreen) below ends that, so this check has to come first.
    QCOMPARE(f.canvas->Color(), clWhite);
    std::vector<TColor> brushes;
    std::vector<TColor> pens;
    std::vector<QString> fontNames;
    std::vector<int> fontHeights;
    std::vector<const TFont*> fonts;
    // Notes what each paint starts with, then sets everything to other values. The next paint's
    // notes thus tell what is set anew before a paint and what is left over from the last one.
    f.canvas->OnPaint = TNotifyEvent([&](TObject* sender) {
        TCanvas* canvas = SenderAs<TPaintBox>(sender)->Canvas();
        brushes.push_back(canvas->Brush->Color);
        pens.push_back(canvas->Pen->Color);
        fontNames.push_back(canvas->Font->Name());
        fontHeights.push_back(canvas->Font->Height());
        fonts.push_back(canvas->Font);
        canvas->Brush->Color = clBlack;
        canvas->Pen->Color = clRed;
        canvas->Font->SetName(QStringLiteral("Courier New"));
        canvas->Font->SetHeight(-20);
    });
    f.canvas->SetColor(clGreen);
    QVERIFY(!f.canvas->ParentColor());
    f.form->Font()->SetHeight(-13);
    QVERIFY(f.Show());
    QTRY_VERIFY(!brushes.empty());
    // Changed between two paints so that the second must fetch the form's font again; a font
    // copied once would still show -13.
    f.form->Font()->SetHeight(-15);
    f.canvas->Widget()->update();
    QTRY_VERIFY(brushes.size() >= 2);
    // The brush takes the box's colour and the font the form's before every paint; the pen
    // stays as last set, and the font is the canvas's own.
    QCOMPARE(brushes[0], clGreen);
    QCOMPARE(brushes[1], clGreen);
    // Black is what the pen starts with; red is what the handler left behind in the first paint.
    QCOMPARE(pens[0], clBlack);
    QCOMPARE(pens[1], clRed);
    QCOMPARE(fontNames[0], f.form->Font()->Name());
    QCOMPARE(fontNames[1], f.form->Font()->Name());
    QCOMPARE(fontHeights[0], -13);
    QCOMPARE(fontHeights[1], -15);
    QCOMPARE(fonts[0], fonts[1]);
    // Needed besides the names: were the font shared, the handler's Courier New would have changed
    // the form's font too, and the second name would match all the same.
    QVERIFY(fonts[0] != f.form->Font());
}

TK_TEST_MAIN(TestScrollBox)
#include "tst_scroll_box.moc"
