/*
 * Checks the sums that turn a form's stored bounds, the window frame and the display scale into
 * window sizes and positions, and back again. The pure functions run from tables: a slot ending in
 * _data fills the rows, and the slot of the same stem fetches and compares them. The expected
 * numbers are worked out from one stored rectangle, one frame and one menu bar height, so changing
 * any of these means recalculating the rows. The last two tests show a real form and check that a
 * resize leaves client area, scroll bar and handler calls in agreement.
 */
#include "bounds.h"
#include "form.h"
#include "form_geometry.h"
#include "panel.h"
#include "toolkit_test_main.h"

#include <QScrollBar>
#include <QTest>

#include <climits>
#include <memory>
#include <optional>
#include <vector>

// The tables carry these types through QVariant, so each needs a metatype declared at global scope
// before the first addColumn or QFETCH that names it.
Q_DECLARE_METATYPE(FormBounds)
Q_DECLARE_METATYPE(FormFrame)
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(WindowLayout)
Q_DECLARE_METATYPE(std::optional<QSize>)

namespace {

// A form stored at 200, 108, 544 x 375, a frame such as openbox draws, a 20 pixel menu bar.
const TRect Stored { 200, 108, 744, 483 };
// Left, top, right, bottom: 2 pixels across and 25 down in all. The stored 544 x 375 thus leaves a
// window of 542 x 350 and, under the menu bar, a client area of 542 x 330.
const QMargins Openbox(1, 20, 1, 5);
const int Menu = 20;

// A default QSize is invalid and stands for no client area asked for; the outer rectangle then
// decides the size.
FormBounds stored(QSize request = QSize())
{
    return FormBounds { Stored, request, Menu };
}

FormFrame unscaled(const QMargins& frame = Openbox)
{
    return FormFrame { frame, 1.0 };
}

// TRect holds edges, not a size: rect(200, 108, 402, 345) has its right edge at 602 and its bottom
// at 453.
TRect rect(int left, int top, int width, int height)
{
    return TRect { left, top, left + width, top + height };
}

// A 400 x 400 form shown with a top-aligned panel 300 high, which fits it without a scroll bar.
struct FormWithPanel {
    // Owns the form, which makes the struct movable but not copyable. The struct does not delete
    // Panel, so use Panel only while Form lives.
    std::unique_ptr<TForm> Form;
    TPanel* Panel;
};

// Everything is set before Show, so a handler attached afterwards starts from a finished layout.
// No menu bar is made: the client area begins at the window's top and has its full height.
FormWithPanel shownFormWithTopPanel()
{
    FormWithPanel made { std::make_unique<TForm>(nullptr), nullptr };
    made.Panel = new TPanel(made.Form.get());
    made.Panel->SetParent(made.Form.get());
    made.Panel->SetAlign(alTop);
    made.Panel->SetHeight(300);
    made.Form->SetBounds(100, 100, 400, 400);
    made.Form->Show();
    return made;
}

} // namespace

// Rows are streamed in the order of the addColumn calls and must match the column types exactly,
// which is checked when the test runs, not when it compiles. Q_OBJECT in a source file is why the
// moc output is included after the class.
class TestFormGeometry : public QObject {
    Q_OBJECT

private slots:
    void frameInPixels_data();
    void frameInPixels();
    void placeWindow_data();
    void placeWindow();
    void placementTarget_data();
    void placementTarget();
    void placed_data();
    void placed();
    void movedOrResized_data();
    void movedOrResized();
    void clientSize_data();
    void clientSize();
    void windowLayout_data();
    void windowLayout();
    void barShownByAResizeResizesTheClientOnce();
    void resizeHandlerThatGrowsTheControlsGetsTheBar();
};

// Left and top round on their own, the sum of opposite sides rounds as well, and right and bottom
// take what is left. For 5, 24, 5, 5 at scale 2, left 2.5 gives 3 and the sum 10 / 2 = 5 leaves 2;
// top gives 12 and the sum 14.5 gives 15, which leaves 3.
void TestFormGeometry::frameInPixels_data()
{
    QTest::addColumn<QMargins>("device");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QMargins>("pixels");

    QTest::newRow("unscaled") << QMargins(5, 24, 5, 5) << 1.0 << QMargins(5, 24, 5, 5);
    // icewm's frame at scale 2: per side, 3 + 3 of the form's pixels, the client area two
    // device pixels narrow of the outer size's.
    QTest::newRow("odd sides at 2: the sum rounds")
        << QMargins(5, 24, 5, 5) << 2.0 << QMargins(3, 12, 2, 3);
    QTest::newRow("even at 2") << QMargins(4, 20, 4, 4) << 2.0 << QMargins(2, 10, 2, 2);
    // The right side vanishes here: 2 / 1.5 rounds to 1, and the left side has already taken that
    // 1. Down, 25 / 1.5 rounds to 17, and 13 for the top leaves 4.
    QTest::newRow("at 1.5") << QMargins(1, 20, 1, 5) << 1.5 << QMargins(1, 13, 0, 4);
}

void TestFormGeometry::frameInPixels()
{
    QFETCH(QMargins, device);
    QFETCH(qreal, scale);
    QFETCH(QMargins, pixels);

    QCOMPARE(FrameInPixels(device, scale), pixels);
}

// The menu bar counts as part of the window. Without a request the sizes run inwards from the
// stored rectangle; with one they run outwards from the client area: 400 + 2 = 402 across and 300
// + 20 + 25 = 345 down.
void TestFormGeometry::placeWindow_data()
{
    QTest::addColumn<FormBounds>("bounds");
    QTest::addColumn<FormFrame>("frame");
    QTest::addColumn<std::optional<QSize>>("centredOn");
    QTest::addColumn<TRect>("outer");
    QTest::addColumn<QSize>("window");

    // Empty, so the form keeps its stored corner; a size in this column asks for centring on a
    // screen of that size.
    const std::optional<QSize> corner;
    QTest::newRow("stored: the window is the outer frame less the frame")
        << stored() << unscaled() << corner << Stored << QSize(542, 350);
    QTest::newRow("no frame known: the window is the outer frame")
        << stored() << unscaled(QMargins()) << corner << Stored << QSize(544, 375);
    QTest::newRow("a client area asked for: the menu bar and the frame go around it") << stored(
        QSize(400, 300)) << unscaled() << corner << rect(200, 108, 402, 345) << QSize(400, 320);
    // The frame adds 10 / 2 = 5 across. Rounding its two sides apart would add 3 + 3 and give 406.
    QTest::newRow("a client area at scale 2 with odd sides: the frame rounds as its sum")
        << stored(QSize(400, 300)) << FormFrame { QMargins(5, 24, 5, 5), 2.0 } << corner
        << rect(200, 108, 405, 335) << QSize(400, 320);
    // (1280 - 544) / 2 = 368, and (1024 - 375) / 2 = 324.5 is cut to 324.
    QTest::newRow("centred on the screen")
        << stored() << unscaled() << std::optional<QSize>(QSize(1280, 1024))
        << rect(368, 324, 544, 375) << QSize(542, 350);
    // Half the difference would be (500 - 544) / 2 = -22, so the position stops at 0 and the
    // window overhangs at the right and bottom instead.
    QTest::newRow("centred on a screen smaller than the window: its corner on the screen's")
        << stored() << unscaled() << std::optional<QSize>(QSize(500, 300)) << rect(0, 0, 544, 375)
        << QSize(542, 350);
    QTest::newRow("a frame larger than the outer frame leaves a window of 1 x 1")
        << FormBounds { rect(10, 10, 1, 4), QSize(), 0 } << unscaled() << corner
        << rect(10, 10, 1, 4) << QSize(1, 1);
}

// OuterSize is held to the same rows, so it cannot drift from the rectangle that PlaceWindow
// returns.
void TestFormGeometry::placeWindow()
{
    QFETCH(FormBounds, bounds);
    QFETCH(FormFrame, frame);
    QFETCH(std::optional<QSize>, centredOn);
    QFETCH(TRect, outer);
    QFETCH(QSize, window);

    QCOMPARE(PlaceWindow(bounds, frame, centredOn), (WindowPlace { outer, window }));
    QCOMPARE(OuterSize(bounds, frame), QSize(outer.Width(), outer.Height()));
}

void TestFormGeometry::placementTarget_data()
{
    QTest::addColumn<FormBounds>("bounds");
    QTest::addColumn<FormFrame>("frame");
    QTest::addColumn<std::optional<QSize>>("centredOn");
    QTest::addColumn<QRect>("target");

    const std::optional<QSize> corner;
    const std::optional<QSize> screen(QSize(1280, 1024));
    QTest::newRow("stored, unscaled")
        << stored() << unscaled() << corner << QRect(200, 108, 544, 375);
    QTest::newRow("stored, at scale 2: every edge doubled")
        << stored() << FormFrame { Openbox, 2.0 } << corner << QRect(400, 216, 1088, 750);
    // The client area and the menu bar are scaled together, the device frame added whole: no
    // side of it rounds.
    QTest::newRow("a client area at scale 2 with odd sides")
        << stored(QSize(400, 300)) << FormFrame { QMargins(5, 24, 5, 5), 2.0 } << corner
        << QRect(400, 216, 810, 669);
    // 401 x 1.5 = 601.5 rounds to 602, plus 2 is 604; (301 + 20) x 1.5 = 481.5 rounds to 482, plus
    // 25 is 507.
    QTest::newRow("a client area at scale 1.5")
        << stored(QSize(401, 301)) << FormFrame { Openbox, 1.5 } << corner
        << QRect(300, 162, 604, 507);
    // The screen becomes 2560 x 2048, so the top is (2048 - 750) / 2 = 649. Doubling the unscaled
    // 324 would give 648, a pixel off.
    QTest::newRow("centred at scale 2: on the device screen")
        << stored() << FormFrame { Openbox, 2.0 } << screen << QRect(736, 649, 1088, 750);
}

void TestFormGeometry::placementTarget()
{
    QFETCH(FormBounds, bounds);
    QFETCH(FormFrame, frame);
    QFETCH(std::optional<QSize>, centredOn);
    QFETCH(QRect, target);

    QCOMPARE(PlacementTarget(bounds, frame, centredOn), target);
}

// The way back, from the rectangle the window got to the form's bounds. The request survives if
// the size, in the form's pixels, still equals the stored one; otherwise it is dropped and the
// outer rectangle counts.
void TestFormGeometry::placed_data()
{
    QTest::addColumn<QSize>("request");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<FormBounds>("bounds");

    const QSize request(542, 330);
    QTest::newRow("where and as large as stored: the client area asked for stays")
        << request << 1.0 << QRect(200, 108, 544, 375) << stored(request);
    QTest::newRow("moved by the manager: it stays")
        << request << 1.0 << QRect(0, 0, 544, 375)
        << FormBounds { rect(0, 0, 544, 375), request, Menu };
    QTest::newRow("sized otherwise by the manager: it goes")
        << request << 1.0 << QRect(2, 2, 1276, 980)
        << FormBounds { rect(2, 2, 1276, 980), QSize(), Menu };
    // The bottom edge is (216 + 749) / 2 = 482.5, which rounds to the stored 483, so the missing
    // device pixel does not cost the request.
    QTest::newRow("at scale 2, one device pixel short: rounded, it stays")
        << request << 2.0 << QRect(400, 216, 1088, 749) << stored(request);
    // Left 200.5 gives 201 and right (401 + 1087) / 2 is 744, a width of 543. Rounding the width
    // by itself would give 544 and push the right edge to 745.
    QTest::newRow("at scale 2, the edges rounded each")
        << QSize() << 2.0 << QRect(401, 217, 1087, 749)
        << FormBounds { TRect { 201, 109, 744, 483 }, QSize(), Menu };
}

void TestFormGeometry::placed()
{
    QFETCH(QSize, request);
    QFETCH(qreal, scale);
    QFETCH(QRect, outer);
    QFETCH(FormBounds, bounds);

    QCOMPARE(Placed(stored(request), scale, outer), bounds);
}

// Tells a move from a resize by the window's size: the request stays only while the window equals
// it plus the menu bar. The outer rectangle is taken over in both cases.
void TestFormGeometry::movedOrResized_data()
{
    QTest::addColumn<QSize>("request");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("kept");

    const QSize request(400, 300);
    QTest::newRow("moved: the window is the client area asked for and the menu bar")
        << request << QSize(400, 320) << request;
    QTest::newRow("resized wider") << request << QSize(401, 320) << QSize();
    QTest::newRow("resized to the client area alone, the menu bar left out")
        << request << QSize(400, 300) << QSize();
    QTest::newRow("none asked for") << QSize() << QSize(400, 320) << QSize();
}

void TestFormGeometry::movedOrResized()
{
    QFETCH(QSize, request);
    QFETCH(QSize, window);
    QFETCH(QSize, kept);

    const QRect outer(30, 40, 402, 345);
    QCOMPARE(MovedOrResized(stored(request), window, outer),
        (FormBounds { rect(30, 40, 402, 345), kept, Menu }));
}

// Setting one dimension makes a whole request: the other comes from the earlier request or,
// without one, from the client area now. In the outer rectangle just the dimension set changes,
// 450 + 2 = 452 across or 250 + 45 = 295 down.
void TestFormGeometry::clientSize_data()
{
    QTest::addColumn<bool>("width");
    QTest::addColumn<QSize>("request");
    QTest::addColumn<int>("value");
    QTest::addColumn<FormBounds>("bounds");

    // The client area now is 500 x 330; the frame adds 2 x 25 and the menu bar 20.
    const QSize asked(400, 300);
    QTest::newRow("width, none asked before: the height is the client area's now")
        << true << QSize() << 450 << FormBounds { rect(200, 108, 452, 375), QSize(450, 330), Menu };
    QTest::newRow("width, a height asked before: it stays")
        << true << asked << 450 << FormBounds { rect(200, 108, 452, 375), QSize(450, 300), Menu };
    QTest::newRow("height, none asked before: the width is the client area's now")
        << false << QSize() << 250
        << FormBounds { rect(200, 108, 544, 295), QSize(500, 250), Menu };
    QTest::newRow("height, a width asked before: it stays")
        << false << asked << 250 << FormBounds { rect(200, 108, 544, 295), QSize(400, 250), Menu };
    QTest::newRow("a negative width is none")
        << true << QSize() << -5 << FormBounds { rect(200, 108, 2, 375), QSize(0, 330), Menu };
    // The limit is applied before the 25 of the frame and the 20 of the menu bar are added, which
    // also keeps INT_MAX + 45 from overflowing.
    QTest::newRow("a height past the limit is the limit")
        << false << QSize() << INT_MAX
        << FormBounds { rect(200, 108, 544, BoundsLimit + 45), QSize(500, BoundsLimit), Menu };
}

void TestFormGeometry::clientSize()
{
    QFETCH(bool, width);
    QFETCH(QSize, request);
    QFETCH(int, value);
    QFETCH(FormBounds, bounds);

    const QSize client(500, 330);
    const FormBounds asked = width ? WithClientWidth(stored(request), unscaled(), value, client)
                                   : WithClientHeight(stored(request), unscaled(), value, client);
    QCOMPARE(asked, bounds);
}

// The extent is the height the controls need. The bar appears once it exceeds the window's height
// less the menu bar: 380 fits in 400 - 20, 381 does not.
void TestFormGeometry::windowLayout_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("extent");
    QTest::addColumn<WindowLayout>("layout");

    const int bar = 16;
    QTest::newRow("the controls fit: no bar")
        << QSize(500, 400) << 20 << 380
        << WindowLayout { QRect(0, 0, 500, 20), QRect(0, 20, 500, 380), false, QRect() };
    QTest::newRow("the controls higher than the client area: the bar on the right")
        << QSize(500, 400) << 20 << 381
        << WindowLayout { QRect(0, 0, 500, 20), QRect(0, 20, 500 - bar, 380), true,
               QRect(500 - bar, 20, bar, 380) };
    QTest::newRow("no menu bar") << QSize(500, 400) << 0 << 401
                                 << WindowLayout { QRect(0, 0, 500, 0), QRect(0, 0, 500 - bar, 400),
                                        true, QRect(500 - bar, 0, bar, 400) };
    // The client width stops at 0 instead of 10 - 16 = -6, and the bar is cut to the window's 10
    // pixels.
    QTest::newRow("a window narrower than the bar: the bar takes it all")
        << QSize(10, 400) << 20 << 500
        << WindowLayout { QRect(0, 0, 10, 20), QRect(0, 20, 0, 380), true, QRect(0, 20, 10, 380) };
    QTest::newRow("a window lower than its menu bar: no client height")
        << QSize(500, 10) << 20 << 0
        << WindowLayout { QRect(0, 0, 500, 20), QRect(0, 20, 500, 0), false, QRect() };
}

void TestFormGeometry::windowLayout()
{
    QFETCH(QSize, window);
    QFETCH(int, menu);
    QFETCH(int, extent);
    QFETCH(WindowLayout, layout);

    QCOMPARE(WindowLayoutFor(window, menu, extent, 16), layout);
}

// The window's layout chose its scroll bar after it had resized the client area once for the
// window's new size, then resized it again for the bar: the resize handler ran twice, the first
// time for a client area the form never kept.
void TestFormGeometry::barShownByAResizeResizesTheClientOnce()
{
    const auto [form, panel] = shownFormWithTopPanel();
    QVERIFY(QTest::qWaitForWindowExposed(form->Widget()));
    QVERIFY(!form->VertScrollBar()->Visible());
    // Collects the client size at each call of the handler, so a call made from a half-finished
    // layout shows up as an extra entry.
    std::vector<QSize> seen;
    form->OnResize = TNotifyEvent([&](TObject* sender) {
        const auto* resized = SenderAs<TForm>(sender);
        seen.push_back(QSize(resized->ClientWidth(), resized->ClientHeight()));
    });

    // 200 is less than the panel's 300, so this single step must both shrink the client area and
    // bring up the bar.
    form->Widget()->resize(400, 200);
    QVERIFY(form->VertScrollBar()->Visible());
    const QSize client(400 - form->VertScrollBar()->Thickness(), 200);
    QCOMPARE(seen, std::vector<QSize> { client });
    QCOMPARE(QSize(form->ClientWidth(), form->ClientHeight()), client);
    QCOMPARE(panel->Width(), client.width());
}

// A resize handler that makes the controls higher than the client area lays the window out anew
// from inside the layout, which then must not put back what it had chosen before.
void TestFormGeometry::resizeHandlerThatGrowsTheControlsGetsTheBar()
{
    const auto [form, panel] = shownFormWithTopPanel();
    QVERIFY(QTest::qWaitForWindowExposed(form->Widget()));
    // At a height of 350 the panel's 300 still fits; raising it to 500 in here is what makes the
    // bar necessary, while the first layout is still running.
    form->OnResize = TNotifyEvent([&](TObject*) { panel->SetHeight(500); });

    form->Widget()->resize(400, 350);
    ControlScrollBar* bar = form->VertScrollBar();
    QVERIFY(bar->Visible());
    // The range is the part that does not fit, 150 pixels.
    QCOMPARE(bar->Bar()->maximum(), 500 - 350);
    QCOMPARE(bar->Bar()->geometry(), QRect(400 - bar->Thickness(), 0, bar->Thickness(), 350));
    QCOMPARE(form->ClientWidth(), 400 - bar->Thickness());
    QCOMPARE(panel->Width(), form->ClientWidth());
}

TK_TEST_MAIN(TestFormGeometry)
#include "tst_form_geometry.moc"
