/*
 * Checks pop-up hints from the rules up to real windows. Pure functions pick the owner, text,
 * lines and place of a hint; a timer that is told the time decides when it shows and hides; a
 * filter joins these to widgets, pointer moves and window events. The rules and the timer are
 * tested from tables without waiting. The filter tests need a shown, active window and short real
 * pauses, and give the filter a lookup function that names the owner under the pointer.
 */
#include "focus_loss.h"
#include "hint_filter.h"
#include "hint_rules.h"
#include "hint_timer.h"
#include "hint_window.h"
#include "toolkit_test_main.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolTip>

#include <cstdlib>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

using namespace std::chrono_literals;

// The macro needs a complete type at global scope, so the two types defined in this file are
// registered further down, after their definitions.
Q_DECLARE_METATYPE(std::vector<HintNode>)

namespace {

// A control of a chain: "S" shows hints, "P" takes the parent's display, then the hint text.
HintNode Node(const char* flags, const char* hint = "")
{
    const QByteArray f(flags);
    return HintNode { f.contains('S'), f.contains('P'), QString::fromUtf8(hint) };
}

// One step of a timing sequence: an input, or a check of the state it left.
struct Step {
    // The first three feed the timer, Expect reads it. The helpers below fill the fields by
    // position, so reordering the fields changes what the helpers mean.
    enum Op { Over, Dismiss, Tick, Expect } op;
    int owner = 0; // 0: none, 1: A, 2: B
    // Milliseconds on a clock that exists only in the table.
    int at = 0;
    bool showing = false;
    int deadline = -1; // -1: none
};

Step Over(int owner, int at)
{
    return { Step::Over, owner, at };
}
Step Tick(int at)
{
    return { Step::Tick, 0, at };
}
Step Dismiss()
{
    return { Step::Dismiss };
}
Step Expect(bool showing, int deadline)
{
    return { Step::Expect, 0, 0, showing, deadline };
}

// These are indexes into the test's array of owners; 0 is turned into a null pointer.
constexpr int A = 1;
constexpr int B = 2;
constexpr int None = 0;
constexpr int Never = -1;

// A window with two neighbouring owners of the same text, a plain widget carrying one of Qt's
// own tool tips, and a menu bar; the lookup finds the owners by their widgets.
class HintFixture {
public:
    // The children get their parent before the window is shown, because a child added to a visible
    // window stays hidden until it is shown itself.
    HintFixture()
    {
        // NOTE: from outside the window, so that the first move of a test is one.
        QCursor::setPos(QPoint(1, 1));
        window.setGeometry(100, 100, 300, 200);
        menuBar.setParent(&window);
        menuBar.addAction(QStringLiteral("File"));
        menuBar.setGeometry(0, 0, 300, 20);
        for (QWidget* child : { &left, &right, &plain })
            child->setParent(&window);
        left.setGeometry(0, 20, 100, 40);
        right.setGeometry(100, 20, 100, 40);
        plain.setGeometry(0, 100, 100, 40);
        plain.setToolTip(QStringLiteral("Qt's own"));
        // A plain QWidget accepts no focus by default. Holding it here lets a test see that a
        // pop-up leaves the focus alone, and gives key presses a target.
        plain.setFocusPolicy(Qt::StrongFocus);
        window.show();
        plain.setFocus();
    }

    // Gives an empty target for the plain widget, the menu bar and any point outside the window.
    // Both owners return the same text, so they differ by widget alone.
    HintTarget Lookup(const QPoint& globalPos) const
    {
        const QWidget* under = window.childAt(window.mapFromGlobal(globalPos));
        if (under == &left || under == &right)
            return { under, text };
        return {};
    }

    QString text = QStringLiteral("Pen");
    // Has to stay declared before its children: members are destroyed in reverse order, so each
    // child leaves the window first. Otherwise the window's destructor would delete children that
    // are not on the heap.
    QWidget window;
    QMenuBar menuBar;
    QWidget left;
    QWidget right;
    QWidget plain;
};

// Pauses short enough for a test, far enough apart to tell the waits apart.
const HintPauses kTestPauses { 150ms, 20ms, 400ms };

// Fails with the waits' sum where something shows that must not: a pop-up of a quiet owner
// would have come by then.
constexpr int kQuietWait = 3 * 150 + 100;

// A new cause needs both a row in the table and a case in the switch of the test; without the case
// the hint stays up and the row fails.
enum class Cause {
    KeyPress,
    ButtonPress,
    MenuBarPress,
    WindowDeactivate,
    ApplicationInactive,
    NonClientMove,
    LeaveWindow,
    OntoNoControl,
    XFocusOut
};

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)
Q_DECLARE_METATYPE(Cause)

class TestHints : public QObject {
    Q_OBJECT

private slots:
    void owner_data();
    void owner();
    void text_data();
    void text();
    void lines_data();
    void lines();
    void place_data();
    void place();
    void timing_data();
    void timing();
    void timingFollowsSetPauses();

    void popUpSizedToItsLinesInTheToolTipColours();
    void showsAfterThePauseBelowThePointer();
    void hidesAtOnce_data();
    void hidesAtOnce();
    void focusLeavesWindow_data();
    void focusLeavesWindow();
    void hiddenAfterTheHidePauseUntilAnotherOwner();
    void idleOutsideOwners();
    void offSwitchShowsNothing();
    void swallowsQtsOwnToolTip();
    void hintGoesWithItsOwner();

private:
    // Puts the filter's pop-up up over the left owner.
    static void ShowOverLeft(HintFixture& fixture, HintFilter& filter);
};

// A chain runs from the innermost control outwards, and the result is an index into it, or -1. A
// control with P takes its parent's display, worked out the same way; one without uses its own S.
// The first control whose display comes out on is the owner.
void TestHints::owner_data()
{
    QTest::addColumn<std::vector<HintNode>>("chain");
    QTest::addColumn<int>("owner");

    const HintNode form = Node("");
    QTest::newRow("nothing under the pointer") << std::vector<HintNode> {} << -1;
    QTest::newRow("a form's own display is off") << std::vector { form } << -1;
    QTest::newRow("a button taking its toolbar's display owns its own hint")
        << std::vector { Node("P"), Node("S"), form } << 0;
    QTest::newRow("own display on") << std::vector { Node("S"), form } << 0;
    QTest::newRow("own display off, the parent's on")
        << std::vector { Node(""), Node("S"), form } << 1;
    // P outranks S, so the form's display counts, and that is off.
    QTest::newRow("own ShowHint ignored while taking the parent's")
        << std::vector { Node("SP"), form } << -1;
    QTest::newRow("taken through two levels")
        << std::vector { Node("P"), Node("P"), Node("S"), form } << 0;
    QTest::newRow("every level taking its parent's, up to the off form")
        << std::vector { Node("P"), Node("P"), form } << -1;
    QTest::newRow("an inner control's own off below an owner")
        << std::vector { Node(""), Node("P"), Node("S"), form } << 1;
    // The last control has no parent to ask, so its own S counts, and the inner control takes that
    // through its P.
    QTest::newRow("the outermost taking a parent it lacks uses its own")
        << std::vector { Node("P"), Node("SP") } << 0;
}

void TestHints::owner()
{
    QFETCH(std::vector<HintNode>, chain);
    QFETCH(int, owner);
    QCOMPARE(HintOwner(chain), owner);
}

// The search goes outwards from the owner to the first hint that is not empty, then cuts it at its
// first bar. String literals streamed into a row arrive as QString and so match the column.
void TestHints::text_data()
{
    QTest::addColumn<std::vector<HintNode>>("chain");
    QTest::addColumn<int>("owner");
    QTest::addColumn<QString>("text");

    QTest::newRow("no owner") << std::vector { Node("", "Form") } << -1 << "";
    QTest::newRow("the owner's own, up to the bar")
        << std::vector { Node("S", "Open|Opens a file"), Node("") } << 0 << "Open";
    QTest::newRow("taken from a parent")
        << std::vector { Node("S"), Node("", "Panel"), Node("", "Form") } << 0 << "Panel";
    QTest::newRow("starts at the owner, not the innermost control")
        << std::vector { Node("", "Inner"), Node("S"), Node("", "Outer") } << 1 << "Outer";
    QTest::newRow("no hint anywhere") << std::vector { Node("S"), Node("") } << 0 << "";
    // "|Long only" is not empty, so the search ends there although nothing stands before the bar.
    QTest::newRow("an empty part before the bar shows nothing, parents are not asked")
        << std::vector { Node("S", "|Long only"), Node("", "Form") } << 0 << "";
    QTest::newRow("only the first bar cuts") << std::vector { Node("S", "a|b|c") } << 0 << "a";
    QTest::newRow("line breaks kept")
        << std::vector { Node("S", "One\r\nTwo|x") } << 0 << "One\r\nTwo";
}

void TestHints::text()
{
    QFETCH(std::vector<HintNode>, chain);
    QFETCH(int, owner);
    QFETCH(QString, text);
    QCOMPARE(HintText(chain, owner), text);
}

void TestHints::lines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("one line") << "Pen" << QStringList { "Pen" };
    QTest::newRow("CR LF breaks") << "Pen\r\nwidth\r\n1" << QStringList { "Pen", "width", "1" };
    QTest::newRow("a lone LF or CR does not") << "a\nb\rc" << QStringList { "a\nb\rc" };
    QTest::newRow("a trailing break gives an empty line") << "a\r\n" << QStringList { "a", "" };
}

void TestHints::lines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(HintLines(text), lines);
}

// The hint goes 16 below the pointer, above it if that would cross the bottom, and is then held
// inside the screen. With the pointer at 590, 590 + 16 + 20 = 626 is past 600, so the top is 590 -
// 20 = 570.
void TestHints::place_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("place");

    const QRect screen(0, 0, 800, 600);
    QTest::newRow("below the pointer")
        << QPoint(100, 100) << QSize(50, 20) << screen << QRect(100, 116, 50, 20);
    QTest::newRow("above where it would cross the bottom")
        << QPoint(100, 590) << QSize(50, 20) << screen << QRect(100, 570, 50, 20);
    // 564 + 16 + 20 = 600 touches the edge without crossing it; one pixel further down the hint
    // would flip above the pointer.
    QTest::newRow("fits exactly at the bottom")
        << QPoint(100, 564) << QSize(50, 20) << screen << QRect(100, 580, 50, 20);
    QTest::newRow("kept left of the right edge")
        << QPoint(780, 100) << QSize(50, 20) << screen << QRect(750, 116, 50, 20);
    QTest::newRow("on a second screen")
        << QPoint(800, 100) << QSize(50, 20) << QRect(800, 0, 800, 600) << QRect(800, 116, 50, 20);
    // Above the pointer it would start at 100 - 700 = -600, so the top is held at 0 and the lower
    // end runs off the screen.
    QTest::newRow("taller than the screen: from its top")
        << QPoint(100, 100) << QSize(50, 700) << screen << QRect(100, 0, 50, 700);
}

void TestHints::place()
{
    QFETCH(QPoint, pointer);
    QFETCH(QSize, size);
    QFETCH(QRect, screen);
    QFETCH(QRect, place);
    QCOMPARE(HintPlace(pointer, size, screen, 16), place);
}

// The deadlines rest on the timer's default pauses: 500 before showing, 50 from a visible hint to
// another owner, 2500 until hiding. Entering at 0 thus shows at 500 and hides at 3000. Changing a
// default means recalculating these rows.
void TestHints::timing_data()
{
    QTest::addColumn<std::vector<Step>>("steps");

    QTest::newRow("entering waits the pause, then shows until the hide pause")
        << std::vector { Over(A, 0), Expect(false, 500), Tick(499), Expect(false, 500), Tick(500),
               Expect(true, 3000) };
    // The move at 300 does not push the deadline on to 800.
    QTest::newRow("moves within the owner keep the wait") << std::vector { Over(A, 0), Over(A, 300),
        Expect(false, 500), Tick(500), Expect(true, 3000) };
    QTest::newRow("onto another owner while showing: hidden, then the short pause")
        << std::vector { Over(A, 0), Tick(500), Over(B, 1000), Expect(false, 1050), Tick(1050),
               Expect(true, 3550) };
    // The owner is still remembered after the hint has gone, so the move at 4000 is no new entry
    // and sets no deadline.
    QTest::newRow("hidden after the hide pause, no showing again in the same owner")
        << std::vector { Over(A, 0), Tick(500), Tick(2999), Expect(true, 3000), Tick(3000),
               Expect(false, Never), Over(A, 4000), Tick(10000), Expect(false, Never) };
    // The short pause needs a hint on the screen at the moment of the change. This one went at
    // 3000, so the wait is 3100 + 500.
    QTest::newRow("after the hide pause another owner waits the full pause")
        << std::vector { Over(A, 0), Tick(500), Tick(3000), Over(B, 3100), Expect(false, 3600) };
    QTest::newRow("leaving the owner hides at once")
        << std::vector { Over(A, 0), Tick(500), Over(None, 600), Expect(false, Never) };
    QTest::newRow("leaving during the wait ends it")
        << std::vector { Over(A, 0), Over(None, 100), Tick(500), Expect(false, Never) };
    QTest::newRow("leaving and coming back waits the full pause") << std::vector { Over(A, 0),
        Tick(500), Over(None, 600), Over(A, 700), Expect(false, 1200) };
    QTest::newRow("coming back after the hide pause shows again") << std::vector { Over(A, 0),
        Tick(500), Tick(3000), Over(None, 3100), Over(A, 3200), Expect(false, 3700) };
    // Even 10 ms over no owner ends the claim to the short pause: 610 + 500 = 1110, not 660.
    QTest::newRow("through a gap to another owner: the full pause") << std::vector { Over(A, 0),
        Tick(500), Over(None, 600), Over(B, 610), Expect(false, 1110) };
    QTest::newRow("dismissed while showing: hidden, quiet in the same owner")
        << std::vector { Over(A, 0), Tick(500), Dismiss(), Expect(false, Never), Over(A, 800),
               Tick(5000), Expect(false, Never), Over(B, 5100), Expect(false, 5600) };
    QTest::newRow("dismissed during the wait") << std::vector { Over(A, 0), Dismiss(),
        Expect(false, Never), Tick(500), Expect(false, Never) };
    QTest::newRow("dismissed over no owner changes nothing")
        << std::vector { Dismiss(), Over(A, 10), Expect(false, 510) };
    // Due at 500 but first ticked at 700: the hide pause runs from the actual showing, 700 + 2500
    // = 3200, so a delay does not shorten the hint's stay.
    QTest::newRow("a late tick: shown for the hide pause from then")
        << std::vector { Over(A, 0), Tick(700), Expect(true, 3200) };
    QTest::newRow("no owner, nothing pending")
        << std::vector { Over(None, 0), Expect(false, Never), Tick(1000), Expect(false, Never) };
}

void TestHints::timing()
{
    QFETCH(std::vector<Step>, steps);
    // Owners are told apart by address; the elements just supply distinct ones, and their values
    // play no part.
    static const int owners[3] = {};
    const auto owner = [](int index) -> const void* { return index ? &owners[index] : nullptr; };

    HintTimer timer;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        const std::chrono::milliseconds at(step.at);
        switch (step.op) {
        case Step::Over:
            timer.PointerOver(owner(step.owner), at);
            break;
        case Step::Tick:
            timer.Tick(at);
            break;
        case Step::Dismiss:
            timer.Dismiss();
            break;
        case Step::Expect: {
            const auto deadline = timer.Deadline();
            const int got = deadline ? int(deadline->count()) : Never;
            // A row holds several checks, so the message names the step that failed.
            const QByteArray where = "step " + QByteArray::number(qulonglong(i));
            QVERIFY2(timer.Showing() == step.showing, where);
            QVERIFY2(got == step.deadline, where + ": deadline " + QByteArray::number(got));
            break;
        }
        }
    }
}

// Three unlike pauses make each one recognisable in a deadline: 0 + 100 to show, 100 + 200 to
// hide, 150 + 10 for the other owner.
void TestHints::timingFollowsSetPauses()
{
    static const int a = 0, b = 0;
    HintTimer timer;
    timer.SetPauses({ 100ms, 10ms, 200ms });
    timer.PointerOver(&a, 0ms);
    QCOMPARE(timer.Deadline(), std::optional(100ms));
    timer.Tick(100ms);
    QCOMPARE(timer.Deadline(), std::optional(300ms));
    timer.PointerOver(&b, 150ms);
    QCOMPARE(timer.Deadline(), std::optional(160ms));
}

// Compares two pop-ups with each other, so that their margins cancel out: a second line adds one
// line spacing, and the width follows the longest line.
void TestHints::popUpSizedToItsLinesInTheToolTipColours()
{
    HintWindow one;
    one.SetText(QStringLiteral("Pen"));
    HintWindow two;
    two.SetText(QStringLiteral("Pen\r\nwidth of the line"));
    const QFontMetrics metrics(QApplication::font());

    QCOMPARE(two.height() - one.height(), metrics.lineSpacing());
    QCOMPARE(two.width() - one.width(),
        metrics.horizontalAdvance(QStringLiteral("width of the line"))
            - metrics.horizontalAdvance(QStringLiteral("Pen")));

    const QImage image = two.grab().toImage();
    const QPalette& palette = two.palette();
    // The second column from the right lies beside the text. The inactive colours are expected
    // because a pop-up hint does not become the active window.
    QCOMPARE(image.pixelColor(image.width() - 2, image.height() / 2),
        palette.color(QPalette::Inactive, QPalette::ToolTipBase));
    const QColor ink = palette.color(QPalette::Inactive, QPalette::ToolTipText);
    const QColor base = palette.color(QPalette::Inactive, QPalette::ToolTipBase);
    // Smoothed text may contain no pixel of the pure text colour, so a pixel counts as inked when
    // it is nearer to the text colour than to the background.
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
            + std::abs(a.blue() - b.blue());
    };
    const QRect secondLine(3, 3 + metrics.lineSpacing(), image.width() - 6, metrics.height());
    bool inked = false;
    for (int y = secondLine.top(); y <= secondLine.bottom() && !inked; ++y) {
        for (int x = secondLine.left(); x <= secondLine.right() && !inked; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            inked = distance(pixel, ink) < distance(pixel, base);
        }
    }
    QVERIFY2(inked, "the second line is drawn in the tool-tip text colour");
}

// Returns once the hint is up, so that a test of hiding does not pass merely because nothing was
// ever shown.
void TestHints::ShowOverLeft(HintFixture& fixture, HintFilter& filter)
{
    QTest::mouseMove(&fixture.left, QPoint(10, 10));
    QTRY_VERIFY(filter.HintShowing());
}

void TestHints::showsAfterThePauseBelowThePointer()
{
    HintFixture fixture;
    fixture.text = QStringLiteral("Pen\r\nwidth");
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    // The lookup refers to the fixture, so the filter is declared after it and destroyed before
    // it.
    HintFilter filter([&](const QPoint& at) { return fixture.Lookup(at); });
    filter.SetPauses(kTestPauses);

    QTest::mouseMove(&fixture.left, QPoint(10, 10));
    // Not showing yet, but pending: together the two checks tell a wait from a move that was
    // ignored.
    QVERIFY(!filter.HintShowing());
    QVERIFY(filter.Pending());
    QTRY_VERIFY(filter.HintShowing());

    QCOMPARE(filter.HintShown(), QStringLiteral("Pen\r\nwidth"));
    const QPoint pointer = fixture.left.mapToGlobal(QPoint(10, 10));
    QCOMPARE(filter.HintGeometry().topLeft(), pointer + QPoint(0, 16));
    // Showing the hint must take neither activation nor focus. Keys would otherwise miss the
    // focused widget, and the window's deactivation is itself a reason to hide.
    QCOMPARE(QApplication::activeWindow(), &fixture.window);
    QCOMPARE(QApplication::focusWidget(), &fixture.plain);
    // The filter must not leave tracking switched on, which would alter the moves the widget
    // itself receives.
    QVERIFY(!fixture.left.hasMouseTracking());
}

void TestHints::hidesAtOnce_data()
{
    QTest::addColumn<Cause>("cause");

    QTest::newRow("key press") << Cause::KeyPress;
    QTest::newRow("mouse-button press") << Cause::ButtonPress;
    QTest::newRow("press on the menu bar") << Cause::MenuBarPress;
    QTest::newRow("window deactivated") << Cause::WindowDeactivate;
    QTest::newRow("another application active") << Cause::ApplicationInactive;
    QTest::newRow("pointer on the frame") << Cause::NonClientMove;
    QTest::newRow("pointer leaves the window") << Cause::LeaveWindow;
    QTest::newRow("pointer onto a widget that is no control") << Cause::OntoNoControl;
    QTest::newRow("X focus gone to another window") << Cause::XFocusOut;
}

void TestHints::hidesAtOnce()
{
    QFETCH(Cause, cause);
    HintFixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    HintFilter filter([&](const QPoint& at) { return fixture.Lookup(at); });
    filter.SetPauses(kTestPauses);
    ShowOverLeft(fixture, filter);

    switch (cause) {
    case Cause::KeyPress:
        QTest::keyClick(&fixture.plain, Qt::Key_A);
        break;
    case Cause::ButtonPress:
        QTest::mouseClick(&fixture.left, Qt::LeftButton, {}, QPoint(10, 10));
        break;
    case Cause::MenuBarPress:
        // 290 is near the far end of the 300 pixel bar, well past its one short item, so the press
        // lands on the bar and opens no menu.
        QTest::mouseClick(&fixture.menuBar, Qt::LeftButton, {}, QPoint(290, 10));
        break;
    case Cause::WindowDeactivate: {
        // Sent directly, so the row does not depend on a window manager changing the activation.
        QEvent event(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(&fixture.window, &event);
        break;
    }
    case Cause::ApplicationInactive: {
        QApplicationStateChangeEvent event(Qt::ApplicationInactive);
        QCoreApplication::sendEvent(qApp, &event);
        break;
    }
    case Cause::NonClientMove: {
        // Five pixels above the client area, where a title bar would be. Qt reports moves there
        // with an event type of their own.
        const QPoint global = fixture.window.mapToGlobal(QPoint(10, -5));
        QMouseEvent event(QEvent::NonClientAreaMouseMove, QPointF(10, -5), global, Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&fixture.window, &event);
        break;
    }
    case Cause::LeaveWindow: {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&fixture.window, &event);
        break;
    }
    case Cause::OntoNoControl:
        QTest::mouseMove(&fixture.plain, QPoint(10, 10));
        break;
    case Cause::XFocusOut: {
        // Handed to the native event filters as if the X server had sent it. This pair of mode and
        // detail is listed in the next table as one that leaves the window.
        xcb_focus_out_event_t event {};
        event.response_type = XCB_FOCUS_OUT;
        event.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        event.mode = XCB_NOTIFY_MODE_NORMAL;
        qintptr result = 0;
        QAbstractEventDispatcher::instance()->filterNativeEvent(
            "xcb_generic_event_t", &event, &result);
        break;
    }
    }
    // Checked at once and not with QTRY_VERIFY: the hint would go by itself after 400 ms, so
    // waiting would let a cause without effect pass. Nothing may be pending either, or the hint
    // would come back under a resting pointer.
    QVERIFY(!filter.HintShowing());
    QVERIFY(!filter.Pending());
}

// Focus changes of X: those that take the focus elsewhere, and those that do not.
void TestHints::focusLeavesWindow_data()
{
    // The columns are int, hence the casts of the xcb enumerators; the test narrows them to the
    // byte width of the event's fields.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("detail");
    QTest::addColumn<bool>("leaves");

    QTest::newRow("to another application's window")
        << int(XCB_NOTIFY_MODE_NORMAL) << int(XCB_NOTIFY_DETAIL_NONLINEAR) << true;
    QTest::newRow("to the root window")
        << int(XCB_NOTIFY_MODE_NORMAL) << int(XCB_NOTIFY_DETAIL_ANCESTOR) << true;
    QTest::newRow("from a child window to another application's")
        << int(XCB_NOTIFY_MODE_NORMAL) << int(XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL) << true;
    // A grab's start and end are passing notices, but a focus change made during a grab is a real
    // one.
    QTest::newRow("moved while the manager holds the keyboard")
        << int(XCB_NOTIFY_MODE_WHILE_GRABBED) << int(XCB_NOTIFY_DETAIL_NONLINEAR) << true;
    QTest::newRow("a menu grabs the keyboard")
        << int(XCB_NOTIFY_MODE_GRAB) << int(XCB_NOTIFY_DETAIL_NONLINEAR) << false;
    QTest::newRow("a grab ends") << int(XCB_NOTIFY_MODE_UNGRAB) << int(XCB_NOTIFY_DETAIL_NONLINEAR)
                                 << false;
    QTest::newRow("into a child window")
        << int(XCB_NOTIFY_MODE_NORMAL) << int(XCB_NOTIFY_DETAIL_INFERIOR) << false;
    QTest::newRow("the pointer's window hears of it")
        << int(XCB_NOTIFY_MODE_NORMAL) << int(XCB_NOTIFY_DETAIL_POINTER) << false;
}

void TestHints::focusLeavesWindow()
{
    QFETCH(int, mode);
    QFETCH(int, detail);
    QFETCH(bool, leaves);
    QCOMPARE(FocusLeavesWindow(std::uint8_t(mode), std::uint8_t(detail)), leaves);
}

void TestHints::hiddenAfterTheHidePauseUntilAnotherOwner()
{
    HintFixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    HintFilter filter([&](const QPoint& at) { return fixture.Lookup(at); });
    filter.SetPauses(kTestPauses);
    ShowOverLeft(fixture, filter);

    QTRY_VERIFY(!filter.HintShowing());
    QVERIFY(!filter.Pending());
    // Another point over the same owner, which must not start a new wait.
    QTest::mouseMove(&fixture.left, QPoint(20, 20));
    QTest::qWait(kQuietWait);
    QVERIFY(!filter.HintShowing());

    // The text is the same as before, so it is the change of widget that ends the quiet.
    QTest::mouseMove(&fixture.right, QPoint(10, 10));
    QTRY_VERIFY(filter.HintShowing());
    QCOMPARE(filter.HintShown(), QStringLiteral("Pen"));
}

void TestHints::idleOutsideOwners()
{
    HintFixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    HintFilter filter([&](const QPoint& at) { return fixture.Lookup(at); });
    filter.SetPauses(kTestPauses);

    QTest::mouseMove(&fixture.left, QPoint(10, 10));
    QVERIFY(filter.Pending());
    QTest::mouseMove(&fixture.plain, QPoint(10, 10));
    QVERIFY(!filter.Pending());
    // Back over an owner first, so that the Leave event has a wait to end.
    QTest::mouseMove(&fixture.left, QPoint(10, 10));
    QVERIFY(filter.Pending());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&fixture.window, &leave);
    QVERIFY(!filter.Pending());
}

void TestHints::offSwitchShowsNothing()
{
    HintFixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    HintFilter filter([&](const QPoint& at) { return fixture.Lookup(at); });
    filter.SetPauses(kTestPauses);
    ShowOverLeft(fixture, filter);

    // Switching off must take down a hint that is already up, and the next move onto an owner must
    // not start a wait.
    filter.SetEnabled(false);
    QVERIFY(!filter.HintShowing());
    QTest::mouseMove(&fixture.right, QPoint(10, 10));
    QVERIFY(!filter.Pending());
    QTest::qWait(kQuietWait);
    QVERIFY(!filter.HintShowing());
}

// Qt's own tip shows over the plain widget without the filter, and never with it.
void TestHints::swallowsQtsOwnToolTip()
{
    HintFixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    // This first part shows that Qt does raise its tip here, so its absence later is the filter's
    // doing.
    QTest::mouseMove(&fixture.plain, QPoint(10, 10));
    QTRY_VERIFY(QToolTip::isVisible());
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    HintFilter filter([&](const QPoint& at) { return fixture.Lookup(at); });
    QTest::mouseMove(&fixture.plain, QPoint(20, 20));
    QTest::qWait(1500);
    QVERIFY(!QToolTip::isVisible());
}

// An owner freed while its hint is up takes the hint with it, before the pointer moves.
void TestHints::hintGoesWithItsOwner()
{
    HintFixture fixture;
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    // On the heap, unlike the fixture's widgets, because the test deletes it while the window
    // lives on.
    auto* owner = new QWidget(&fixture.window);
    owner->setGeometry(0, 160, 100, 40);
    owner->show();
    // Turns null when the widget is deleted, so a later lookup does not reach into freed memory.
    const QPointer<QWidget> guard(owner);
    HintFilter filter([&](const QPoint& at) -> HintTarget {
        if (guard && guard->rect().contains(guard->mapFromGlobal(at)))
            return { guard.data(), QStringLiteral("Pen") };
        return {};
    });
    filter.SetPauses(kTestPauses);
    QTest::mouseMove(owner, QPoint(10, 10));
    QTRY_VERIFY(filter.HintShowing());
    delete owner;
    // No event loop runs between the deletion and this check, so the filter has to notice the
    // owner's end by itself.
    QVERIFY(!filter.HintShowing());
    QVERIFY(!filter.Pending());
}

TK_TEST_MAIN(TestHints)
#include "tst_hints.moc"
