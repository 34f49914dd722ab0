// NOTE: mouse events go through the window, as the window system delivers them, so that a
// release lands on the button the press grabbed.
#define QTEST_QPA_MOUSE_HANDLING

#include "application.h"
#include "class_registry.h"
#include "click_steps.h"
#include "form.h"
#include "panel.h"
#include "shape.h"
#include "tool_button.h"
#include "toolbar.h"
#include "toolbar_edges.h"
#include "toolbar_group.h"
#include "toolbar_keys.h"
#include "toolbar_layout.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

#include <memory>

// Both types are used as test columns, which need types known to Qt's meta-type system.
Q_DECLARE_METATYPE(ToolbarMetrics)
Q_DECLARE_METATYPE(std::vector<bool>)

class TFixtureForm : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
};

namespace {

// A check palette of four grouped buttons (the second stored off its place), a push button and
// an ungrouped check button; a second palette of two; two swatches; all on a green panel.
const char* const fixtureDescription = R"(object Fixture: TFixtureForm
  Left = 0
  Top = 0
  ClientWidth = 300
  ClientHeight = 200
  object Holder: TPanel
    Align = alClient
    BevelOuter = bvNone
    Color = clGreen
    object Bar: TToolBar
      Left = 0
      Top = 0
      Width = 66
      Height = 200
      Align = alLeft
      ButtonWidth = 32
      ButtonHeight = 32
      EdgeBorders = [ebTop, ebBottom]
      object B1: TToolButton
        Style = tbsCheck
        Grouped = true
      end
      object B2: TToolButton
        Left = 99
        Top = 99
        Style = tbsCheck
        Grouped = true
        AllowAllUp = true
      end
      object B3: TToolButton
        Style = tbsCheck
        Grouped = true
        AllowAllUp = true
      end
      object B4: TToolButton
        Style = tbsCheck
        Grouped = true
        AllowAllUp = true
      end
      object B5: TToolButton
      end
      object B6: TToolButton
        Style = tbsCheck
      end
    end
    object Other: TToolBar
      Left = 66
      Width = 66
      Align = alLeft
      ButtonWidth = 32
      ButtonHeight = 32
      object C1: TToolButton
        Style = tbsCheck
        Grouped = true
      end
      object C2: TToolButton
        Style = tbsCheck
        Grouped = true
      end
    end
    object Swatch1: TShape
      Left = 200
      Top = 10
      Width = 32
      Height = 28
    end
    object Swatch2: TShape
      Left = 200
      Top = 40
      Width = 32
      Height = 27
      Brush.Color = clBlack
    end
  end
end
)";

// The order here is the order of the digits in downFlags, and init also walks this list; a button
// added to the fixture but not here gets no click handler and shows in no expected text.
const QStringList buttonNames { "B1", "B2", "B3", "B4", "B5", "B6", "C1", "C2" };

// Turned into Qt's rectangles so that they can be compared with the expected lists, whose type Qt
// can also print.
QList<QRect> qrects(const std::vector<TRect>& rects)
{
    QList<QRect> out;
    for (const TRect& r : rects)
        out << QRect(r.Left, r.Top, r.Width(), r.Height());
    return out;
}

QRect qrect(const TRect& r)
{
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// A grid of `count` buttons of `w` x `h`, `columns` to a row, from (left, 2).
QList<QRect> grid(int count, int columns, int w, int h, int left = 0)
{
    // Button k sits in column k % columns and row k / columns: with k = 5, two columns and 32 x 32
    // buttons that is (32, 2 + 2 * 32) = (32, 66). The 2 at the top is expected in the layout rows
    // without a top edge as well.
    QList<QRect> out;
    for (int k = 0; k < count; ++k)
        out << QRect(left + (k % columns) * w, 2 + (k / columns) * h, w, h);
    return out;
}

// The painter is destroyed on return, so the image is no longer being painted on when the caller
// compares it.
void fill(QImage& image, int x, int y, int w, int h, const QColor& color)
{
    QPainter painter(&image);
    painter.fillRect(x, y, w, h, color);
}

// Grabs the control as it would be drawn now, its child widgets included. One fixed pixel format
// makes the pictures comparable with each other and with the images the tests paint themselves.
QImage face(const TControl* control)
{
    return control->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The pure rules behind the toolbar.
class TestToolBarRules : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void buttonArea_data();
    void buttonArea();
    void edgeLines_data();
    void edgeLines();
    void clickRule_data();
    void clickRule();
    void arrowKeys_data();
    void arrowKeys();
};

// Toolbars, buttons and shapes on a shown fixture form, driven by simulated input.
class TestToolBar : public QObject {
    Q_OBJECT

private slots:
    // QTest runs init before and cleanup after each test function and each of its data rows, so
    // every row starts from a freshly read form.
    void init();
    void cleanup();
    void buttonsSitWhereTheRuleSays();
    void resizingChangesOnlyTheEmptySpace();
    void scalingScalesTheButtons();
    void clicks_data();
    void clicks();
    void pushedInWhileHeldOverIt();
    void settingDownChangesThatButtonOnly();
    void rebuildKeepsTheSelection_data();
    void rebuildKeepsTheSelection();
    void swatches();
    void tabPassesOverAPaletteClippedAway();
    void edgePixels_data();
    void edgePixels();

private:
    // Gives null when the form has no component of that name or it is of another class. Apart from
    // act, the tests use the result unchecked, so the names they pass must be in the fixture.
    template <typename T> T* find(const QString& name) const
    {
        return qobject_cast<T*>(m_form->FindComponent(name));
    }
    TToolButton* button(const QString& name) const { return find<TToolButton>(name); }
    // One digit a button in the order of buttonNames, 1 for down, with a bar between the palettes:
    // "100000|10" means B1 and C1 are down.
    QString downFlags() const;
    void act(const QString& step);

    std::unique_ptr<TFixtureForm> m_form;
    // The clicks seen since init, each as "name=flags" with the flags read while the handler ran,
    // so it shows the state a program would find in OnClick.
    QStringList m_clicks;
};

void TestToolBarRules::layout_data()
{
    QTest::addColumn<ToolbarMetrics>("metrics");
    QTest::addColumn<std::vector<bool>>("wraps");
    QTest::addColumn<QList<QRect>>("expected");

    // The members not named here keep their defaults. Height stays 60 although ten buttons in two
    // columns need five rows of 32: the height does not limit the layout.
    const auto m = [](int width, TEdgeBorders edges, int bw, int bh) {
        return ToolbarMetrics {
            .Width = width, .Height = 60, .Edges = edges, .ButtonWidth = bw, .ButtonHeight = bh
        };
    };
    // Written with parentheses on purpose: braces would make a list of two values instead of n
    // flags.
    const auto none = [](int n) { return std::vector<bool>(std::size_t(n), false); };
    QTest::newRow("primitive palette") << m(66, ebTop, 32, 32) << none(10) << grid(10, 2, 32, 32);
    QTest::newRow("instrument palette")
        << m(66, ebTop | ebBottom, 32, 32) << none(6) << grid(6, 2, 32, 32);
    // Edges count before the buttons are fitted: 256 - 2 * 2 = 252 holds eight of 29, which take
    // 232.
    QTest::newRow("colour palette")
        << m(256, ebLeft | ebRight, 29, 29) << none(16) << grid(16, 8, 29, 29);
    QTest::newRow("style palette") << m(144, ebRight, 30, 29) << none(8) << grid(8, 4, 30, 29);
    // Two buttons of 32 need exactly 64; the next row, with 63, drops to one column.
    QTest::newRow("exactly two fit") << m(64, {}, 32, 32) << none(3) << grid(3, 2, 32, 32);
    QTest::newRow("one short of two") << m(63, {}, 32, 32) << none(3) << grid(3, 1, 32, 32);
    // A row takes at least one button however little room there is, so the layout goes on
    // downwards. The rows for width 0 and for edges wider than the bounds expect the same.
    QTest::newRow("button wider than the area")
        << m(20, ebTop, 32, 32) << none(3) << grid(3, 1, 32, 32);
    QTest::newRow("zero buttons") << m(66, ebTop, 32, 32) << none(0) << QList<QRect>();
    QTest::newRow("area of width 0") << m(0, ebTop, 32, 32) << none(2) << grid(2, 1, 32, 32);
    QTest::newRow("edges wider than the bounds")
        << m(3, ebLeft | ebRight, 10, 10) << none(2) << grid(2, 1, 10, 10);

    // Without wrapping all four stay in one row, 128 pixels long in a palette of 66.
    ToolbarMetrics noWrap = m(66, ebTop, 32, 32);
    noWrap.Wrapable = false;
    QTest::newRow("not wrapable") << noWrap << none(4) << grid(4, 4, 32, 32);
    // A flag ends the row after its own button: the first stands alone, the next two fill the
    // second row, and the fourth wraps by width.
    QTest::newRow("wrap flag ends a row")
        << m(66, ebTop, 32, 32) << std::vector<bool> { true, false, false, false }
        << QList<QRect> { { 0, 2, 32, 32 }, { 0, 34, 32, 32 }, { 32, 34, 32, 32 },
               { 0, 66, 32, 32 } };
    // The indent takes from the width too: 80 - 10 = 70 still holds two of 32, and the third
    // button starts again at x = 10.
    ToolbarMetrics indented = m(80, ebTop, 32, 32);
    indented.Indent = 10;
    QTest::newRow("indent starts every row") << indented << none(3) << grid(3, 2, 32, 32, 10);
}

void TestToolBarRules::layout()
{
    QFETCH(ToolbarMetrics, metrics);
    QFETCH(std::vector<bool>, wraps);
    QFETCH(QList<QRect>, expected);
    // The wrap flags also tell the rule how many buttons there are, one flag for each.
    QCOMPARE(qrects(LayOutButtons(metrics, wraps)), expected);
}

void TestToolBarRules::buttonArea_data()
{
    QTest::addColumn<ToolbarMetrics>("metrics");
    QTest::addColumn<QRect>("expected");
    // Starts from 144 x 60; each edge that is on takes 2 pixels from its own side, and the border
    // width takes its share from all four.
    const auto m = [](TEdgeBorders edges, int border) {
        return ToolbarMetrics { .Width = 144, .Height = 60, .Edges = edges, .BorderWidth = border };
    };
    QTest::newRow("no edges") << m({}, 0) << QRect(0, 0, 144, 60);
    QTest::newRow("top") << m(ebTop, 0) << QRect(0, 2, 144, 58);
    QTest::newRow("top and bottom") << m(ebTop | ebBottom, 0) << QRect(0, 2, 144, 56);
    QTest::newRow("left and right") << m(ebLeft | ebRight, 0) << QRect(2, 0, 140, 60);
    QTest::newRow("right") << m(ebRight, 0) << QRect(0, 0, 142, 60);
    // Edge and border add up to 2 + 3 = 5 a side, which leaves 144 - 10 = 134 by 60 - 10 = 50.
    QTest::newRow("all sides and a border")
        << m(ebLeft | ebTop | ebRight | ebBottom, 3) << QRect(5, 5, 134, 50);
    // 4 - 2 * 3 is negative; the size stops at 0 while the corner still moves in by the border.
    QTest::newRow("border wider than the bounds")
        << ToolbarMetrics { .Width = 4, .Height = 4, .BorderWidth = 3 } << QRect(3, 3, 0, 0);
}

void TestToolBarRules::buttonArea()
{
    QFETCH(ToolbarMetrics, metrics);
    QFETCH(QRect, expected);
    QCOMPARE(qrect(ButtonArea(metrics)), expected);
}

void TestToolBarRules::edgeLines_data()
{
    // The set and the styles travel through the table as plain ints and are turned back into their
    // types in edgeLines.
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<QStringList>("expected");
    const int all = int(ebLeft | ebTop | ebRight | ebBottom);
    QTest::newRow("none") << 0 << int(esLowered) << int(esRaised) << QStringList();
    // Each side gives its outer line, then its inner one. At the top and left a lowered line is
    // dark and a raised one light; at the bottom and right it is the other way round, as if lit
    // from the top left.
    QTest::newRow("top, etched") << int(ebTop) << int(esLowered) << int(esRaised)
                                 << QStringList { "0,0 40x1 dark", "0,1 40x1 light" };
    QTest::newRow("bottom, etched") << int(ebBottom) << int(esLowered) << int(esRaised)
                                    << QStringList { "0,29 40x1 light", "0,28 40x1 dark" };
    QTest::newRow("left and right, etched")
        << int(ebLeft | ebRight) << int(esLowered) << int(esRaised)
        << QStringList { "0,0 1x30 dark", "1,0 1x30 light", "39,0 1x30 light", "38,0 1x30 dark" };
    QTest::newRow("all, bumped") << all << int(esRaised) << int(esLowered)
                                 << QStringList { "0,0 40x1 light", "0,1 40x1 dark",
                                        "0,29 40x1 dark", "0,28 40x1 light", "0,0 1x30 light",
                                        "1,0 1x30 dark", "39,0 1x30 dark", "38,0 1x30 light" };
    // The inner line keeps its place at y = 1 when there is no outer one; it does not move out to
    // the border.
    QTest::newRow("no outer line")
        << int(ebTop) << int(esNone) << int(esRaised) << QStringList { "0,1 40x1 light" };
    QTest::newRow("no lines") << all << int(esNone) << int(esNone) << QStringList();
}

void TestToolBarRules::edgeLines()
{
    QFETCH(int, edges);
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(QStringList, expected);
    const EdgeStrips lines
        = EdgeLines(40, 30, TEdgeBorders(edges), TEdgeStyle(outer), TEdgeStyle(inner));
    QStringList actual;
    // Count, not the size of Strips, tells how many entries to read.
    for (int i = 0; i < lines.Count; ++i) {
        const EdgeStrip& s = lines.Strips.at(std::size_t(i));
        actual << QStringLiteral("%1,%2 %3x%4 %5")
                      .arg(s.Rect.Left)
                      .arg(s.Rect.Top)
                      .arg(s.Rect.Width())
                      .arg(s.Rect.Height())
                      .arg(s.Light ? "light" : "dark");
    }
    QCOMPARE(actual, expected);
}

void TestToolBarRules::clickRule_data()
{
    // Each button as a letter: G a grouped check button, C an ungrouped one, P a push button;
    // a capital is down.
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("expected");
    // Traced: the click on index 2 releases index 1 and puts index 2 down, while the push button
    // and the ungrouped check button keep their state.
    QTest::newRow("up grouped button takes the selection") << "gGgPc" << 2 << "ggGPc";
    QTest::newRow("down grouped button stays down") << "gGgpc" << 1 << "gGgpc";
    // Several grouped buttons can be down at once only when the program set them so; a click on
    // one that is up releases all the others. In the next row the clicked one is already down, so
    // nothing changes.
    QTest::newRow("first of several down, by code") << "GgG" << 1 << "gGg";
    QTest::newRow("down one of several stays with the others") << "GgG" << 0 << "GgG";
    QTest::newRow("group with none down") << "ggg" << 0 << "Ggg";
    QTest::newRow("push button changes nothing") << "gGp" << 2 << "gGp";
    QTest::newRow("push button down by code stays") << "gGP" << 2 << "gGP";
    QTest::newRow("ungrouped check goes down") << "gGc" << 2 << "gGC";
    QTest::newRow("ungrouped check goes up") << "gGC" << 2 << "gGc";
    QTest::newRow("group leaves others alone") << "GgCP" << 1 << "gGCP";
}

void TestToolBarRules::clickRule()
{
    QFETCH(QString, buttons);
    QFETCH(int, clicked);
    QFETCH(QString, expected);
    std::vector<GroupButton> group;
    for (const QChar c : buttons) {
        const QChar kind = c.toLower();
        // The fields are check button, grouped, down: "G" becomes true, true, true, "c" true,
        // false, false and "P" false, false, true.
        group.push_back({ kind != QLatin1Char('p'), kind == QLatin1Char('g'), c.isUpper() });
    }
    const std::vector<bool> down = DownAfterClick(group, clicked);
    QString actual;
    // The letters come from the input and only their case from the answer, so the expected text
    // reads in the same notation.
    for (std::size_t i = 0; i < down.size(); ++i)
        actual += down[i] ? buttons[qsizetype(i)].toUpper() : buttons[qsizetype(i)].toLower();
    QCOMPARE(actual, expected);
}

void TestToolBarRules::arrowKeys_data()
{
    // Buttons of 32 x 32 in rows of `columns`; those listed in `away` cannot take the focus.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QList<int>>("away");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("expected");
    const int left = int(FocusStep::Left);
    const int right = int(FocusStep::Right);
    const int up = int(FocusStep::Up);
    const int down = int(FocusStep::Down);
    // The answer is the index of the button that gets the focus, or -1 when the focus stays where
    // it is.
    QTest::newRow("right in a row") << 6 << 2 << QList<int> {} << 0 << right << 1;
    QTest::newRow("right goes on to the next row") << 6 << 2 << QList<int> {} << 1 << right << 2;
    QTest::newRow("right at the last stays") << 6 << 2 << QList<int> {} << 5 << right << -1;
    QTest::newRow("left at the first stays") << 6 << 2 << QList<int> {} << 0 << left << -1;
    QTest::newRow("left back a row") << 6 << 2 << QList<int> {} << 2 << left << 1;
    QTest::newRow("down a row") << 6 << 2 << QList<int> {} << 1 << down << 3;
    QTest::newRow("down at the last row stays") << 6 << 2 << QList<int> {} << 4 << down << -1;
    QTest::newRow("up a row") << 16 << 8 << QList<int> {} << 13 << up << 5;
    QTest::newRow("up at the first row stays") << 16 << 8 << QList<int> {} << 3 << up << -1;
    // Button 6 is at x = 192, while the second row holds only 8 at x = 0 and 9 at x = 32; 9 is the
    // nearer one.
    QTest::newRow("down to a shorter row's nearest") << 10 << 8 << QList<int> {} << 6 << down << 9;
    QTest::newRow("right over one that cannot take it")
        << 6 << 2 << QList<int> { 1 } << 0 << right << 2;
    // The whole second row is passed over, and the focus lands in the same column of the third.
    QTest::newRow("down over a row that cannot take it")
        << 6 << 2 << QList<int> { 2, 3 } << 0 << down << 4;
    QTest::newRow("no focused button") << 6 << 2 << QList<int> {} << -1 << right << -1;
}

void TestToolBarRules::arrowKeys()
{
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(QList<int>, away);
    QFETCH(int, from);
    QFETCH(int, step);
    QFETCH(int, expected);
    std::vector<KeyTarget> buttons;
    // QRect::right() and bottom() name the last pixel inside, while TRect ends one past it, hence
    // the + 1. The size is read before the push, so it is the index of the button being added.
    for (const QRect& r : grid(count, columns, 32, 32))
        buttons.push_back({ TRect { r.left(), r.top(), r.right() + 1, r.bottom() + 1 },
            !away.contains(int(buttons.size())) });
    QCOMPARE(NextFocus(buttons, from, FocusStep(step)), expected);
}

void TestToolBar::init()
{
    // The controls must be read before the loop below can find them by name, and the form is shown
    // last, with its handlers and start selection in place.
    m_form = std::make_unique<TFixtureForm>(nullptr);
    ReadDescriptions(
        *m_form, { { QStringLiteral("Fixture.form"), fixtureDescription } }, FindClass);
    m_clicks.clear();
    for (const QString& name : buttonNames) {
        TToolButton* b = button(name);
        // A failed QCOMPARE only leaves this handler, not the test; the click is then missing from
        // m_clicks as well.
        b->OnClick = TNotifyEvent([this, b](TObject* sender) {
            QCOMPARE(sender, b);
            m_clicks << b->Name() + QLatin1Char('=') + downFlags();
        });
    }
    // Gives the start state "100000|10". The list of clicks was cleared before this, so if setting
    // Down called OnClick, the rows that expect no clicks would fail.
    button("B1")->SetDown(true);
    button("C1")->SetDown(true);
    m_form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form->Widget()));
}

void TestToolBar::cleanup()
{
    // The form goes first, so it is not restyled on its way out. Style and font belong to the
    // whole application, and rebuildKeepsTheSelection changes them; they are put back here because
    // cleanup also runs after a failed test.
    m_form.reset();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont());
}

QString TestToolBar::downFlags() const
{
    QString flags;
    for (const QString& name : buttonNames) {
        if (name == QLatin1String("C1"))
            flags += QLatin1Char('|');
        flags += button(name)->Down() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return flags;
}

// One step of the shared grammar at a button's centre, "empty" (palette space below the
// buttons) or "swatch" (outside the palette); or "code B2": Down set by the program.
void TestToolBar::act(const QString& step)
{
    // This step is handled here, before the shared player sees it; mid(5) cuts off "code " and
    // leaves the button's name.
    if (step.startsWith(QLatin1String("code "))) {
        button(step.mid(5))->SetDown(true);
        return;
    }
    // The player asks this function for each place name and gets a widget and a point in that
    // widget's own coordinates.
    PlayClickStep(step, [this](const QString& where) -> StepPlace {
        // The three rows of buttons end at 2 + 3 * 32 = 98, so y = 150 is bare palette in a bar
        // 200 high.
        if (where == QLatin1String("empty"))
            return { find<TToolBar>(QStringLiteral("Bar"))->Widget(), QPoint(40, 150) };
        if (where == QLatin1String("swatch"))
            return { find<TShape>(QStringLiteral("Swatch1"))->Widget(), QPoint(5, 5) };
        TToolButton* named = button(where);
        // An unknown name gives an empty place instead of a call through a null pointer.
        if (!named)
            return {};
        return { named->Widget(), named->Widget()->rect().center() };
    });
}

void TestToolBar::buttonsSitWhereTheRuleSays()
{
    auto* bar = find<TToolBar>(QStringLiteral("Bar"));
    QCOMPARE(qrect(bar->BoundsRect()), QRect(0, 0, 66, 200));
    // The top and bottom edges take 2 pixels each: 200 - 4 = 196.
    QCOMPARE(bar->ClientWidget()->geometry(), QRect(0, 2, 66, 196));
    QList<QRect> actual;
    // The fixture stores B2 at (99, 99) and gives the other buttons no place at all, so agreement
    // with the grid shows that the rule, not the stored position, decides. The widget's geometry
    // is checked too, as it could drift from the control's bounds.
    for (const char* name : { "B1", "B2", "B3", "B4", "B5", "B6" }) {
        actual << qrect(button(name)->BoundsRect());
        QCOMPARE(button(name)->Widget()->geometry(), actual.last());
    }
    QCOMPARE(actual, grid(6, 2, 32, 32));
    QCOMPARE(qrect(find<TToolBar>(QStringLiteral("Other"))->BoundsRect()), QRect(66, 0, 66, 200));
    QCOMPARE(qrect(button("C2")->BoundsRect()), QRect(32, 2, 32, 32));
    // A button moved by the program goes back where the rule puts it.
    button("B3")->SetBounds(50, 50, 10, 10);
    // The size goes back as well as the place: 10 x 10 becomes 32 x 32 again, in the first column
    // of the second row.
    QCOMPARE(qrect(button("B3")->BoundsRect()), QRect(0, 34, 32, 32));
}

void TestToolBar::resizingChangesOnlyTheEmptySpace()
{
    auto* bar = find<TToolBar>(QStringLiteral("Bar"));
    // The bar is aligned to the left, so it follows the form's client height. Its width does not
    // change, and so neither do the columns; B6 must stay put both when the form shrinks and when
    // it grows.
    m_form->SetClientHeight(120);
    QCOMPARE(bar->Height(), 120);
    QCOMPARE(qrect(button("B6")->BoundsRect()), QRect(32, 66, 32, 32));
    m_form->SetClientHeight(400);
    QCOMPARE(bar->Height(), 400);
    QCOMPARE(qrect(button("B6")->BoundsRect()), QRect(32, 66, 32, 32));
    QCOMPARE(bar->ClientWidget()->geometry(), QRect(0, 2, 66, 396));
}

void TestToolBar::scalingScalesTheButtons()
{
    auto* bar = find<TToolBar>(QStringLiteral("Bar"));
    // 3 / 2 turns 32 into 48 and 66 into 99, which still holds two columns. B4 comes to y = 2 + 48
    // = 50: the edge of 2 pixels is not scaled.
    bar->ChangeScale(3, 2);
    QCOMPARE(bar->ButtonWidth(), 48);
    QCOMPARE(bar->ButtonHeight(), 48);
    QCOMPARE(bar->Width(), 99);
    QCOMPARE(qrect(button("B4")->BoundsRect()), QRect(48, 50, 48, 48));
}

void TestToolBar::clicks_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("clicks");

    // The selection init leaves, expected again wherever the steps must change nothing in the end.
    const QString start = QStringLiteral("100000|10");
    QTest::newRow("up button takes the selection")
        << QStringList { "click B3" } << "001000|10" << QStringList { "B3=001000|10" };
    QTest::newRow("down button without AllowAllUp stays down")
        << QStringList { "click B1" } << start << QStringList { "B1=100000|10" };
    // AllowAllUp does not let a click raise the last button that is down. The second click still
    // calls OnClick, so a handler must expect calls without a change.
    QTest::newRow("down button with AllowAllUp stays down") << QStringList { "click B3",
        "click B3" } << "001000|10" << QStringList { "B3=001000|10", "B3=001000|10" };
    // The empty list matters as much as the flags: a press released elsewhere neither selects nor
    // calls OnClick.
    QTest::newRow("press on one, release on another")
        << QStringList { "press B3", "release B4" } << start << QStringList();
    QTest::newRow("release on empty palette space")
        << QStringList { "press B3", "release empty" } << start << QStringList();
    QTest::newRow("release outside the palette")
        << QStringList { "press B3", "release swatch" } << start << QStringList();
    // Only the place of the release counts, not the way there.
    QTest::newRow("slide off and back, release over it") << QStringList { "press B3", "move B4",
        "move B3", "release B3" } << "001000|10" << QStringList { "B3=001000|10" };
    QTest::newRow("right button") << QStringList { "right B3" } << start << QStringList();
    QTest::newRow("middle button") << QStringList { "middle B3" } << start << QStringList();
    QTest::newRow("shift") << QStringList { "click B3 shift" } << "001000|10"
                           << QStringList { "B3=001000|10" };
    QTest::newRow("ctrl") << QStringList { "click B4 ctrl" } << "000100|10"
                          << QStringList { "B4=000100|10" };
    QTest::newRow("alt") << QStringList { "click B2 alt" } << "010000|10"
                         << QStringList { "B2=010000|10" };
    // A double click counts as two full clicks, here with the same state both times.
    QTest::newRow("double click on a group button")
        << QStringList { "dclick B3" } << "001000|10"
        << QStringList { "B3=001000|10", "B3=001000|10" };
    // The flags end as they began, so only the list of clicks shows that the button went down and
    // up again.
    QTest::newRow("double click toggles an ungrouped check button twice")
        << QStringList { "dclick B6" } << start << QStringList { "B6=100001|10", "B6=100000|10" };
    // B5 is already 0 in the recorded flags: a push button is never seen down by its own handler.
    QTest::newRow("push button springs back")
        << QStringList { "click B5" } << start << QStringList { "B5=100000|10" };
    QTest::newRow("push button with shift")
        << QStringList { "click B5 shift" } << start << QStringList { "B5=100000|10" };
    // C1 gives way to C2 while B1 stays down, so grouping ends at the toolbar that holds the
    // buttons.
    QTest::newRow("the other palette is a group of its own")
        << QStringList { "click C2" } << "100000|01" << QStringList { "C2=100000|01" };
    QTest::newRow("ungrouped check button is outside the group") << QStringList { "click B6",
        "click B3" } << "001001|10" << QStringList { "B6=100001|10", "B3=001001|10" };
    // After the first step both B1 and B2 are down, since setting Down releases nothing; the click
    // on B4 then releases both.
    QTest::newRow("a click releases what the program put down")
        << QStringList { "code B2", "click B4" } << "000100|10" << QStringList { "B4=000100|10" };
}

void TestToolBar::clicks()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    QFETCH(QStringList, clicks);
    for (const QString& step : steps)
        act(step);
    // The end state and the record are both checked, because either can be right while the other
    // is wrong.
    QCOMPARE(downFlags(), expected);
    QCOMPARE(m_clicks, clicks);
}

void TestToolBar::pushedInWhileHeldOverIt()
{
    TToolButton* b3 = button("B3");
    // The fixture gives the buttons no caption or picture, so two in the same state look alike and
    // the face of one can stand for another.
    const QImage up = face(b3);
    QVERIFY(face(button("B1")) != up);
    QCOMPARE(face(button("B2")), up);
    act("press B3");
    const QImage held = face(b3);
    QVERIFY(held != up);
    // The mouse button is still held: the face pops up while the pointer is off the button and
    // goes in again when it returns, before anything is selected.
    act("move B4");
    QCOMPARE(face(b3), up);
    act("move B3");
    QCOMPARE(face(b3), held);
    // Let go outside, the press leaves neither a sunken face nor a changed selection.
    act("release empty");
    QCOMPARE(face(b3), up);
    QCOMPARE(downFlags(), QStringLiteral("100000|10"));
    act("click B5");
    QCOMPARE(face(button("B5")), up);
}

void TestToolBar::settingDownChangesThatButtonOnly()
{
    TToolButton* b2 = button("B2");
    const QImage up = face(b2);
    // Set first so that the next call has something to clear: putting the button down must end the
    // indeterminate state.
    b2->SetIndeterminate(true);
    b2->SetDown(true);
    // B1 stays down beside B2: only a click keeps a group to one button, not a change made by the
    // program.
    QCOMPARE(downFlags(), QStringLiteral("110000|10"));
    QVERIFY(!b2->Indeterminate());
    QCOMPARE(face(b2), face(button("B1")));
    b2->SetDown(false);
    QCOMPARE(face(b2), up);
}

void TestToolBar::rebuildKeepsTheSelection_data()
{
    QTest::addColumn<bool>("style");
    QTest::newRow("desktop style changes") << true;
    QTest::newRow("desktop font changes") << false;
}

// Selects something other than the start state first, so that a rebuild that fell back to init's
// selection would be noticed.
void TestToolBar::rebuildKeepsTheSelection()
{
    QFETCH(bool, style);
    act("click B3");
    act("click C2");
    if (style)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    else
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 17));
    QCOMPARE(downFlags(), QStringLiteral("001000|01"));
    // Both faces are taken after the change, as the new style or font may draw them differently
    // from before. They must differ from each other and agree between the two palettes, so the
    // flags and the drawing tell the same story.
    const QImage up = face(button("B1"));
    const QImage down = face(button("B3"));
    QVERIFY(down != up);
    QCOMPARE(face(button("C2")), down);
    QCOMPARE(face(button("C1")), up);
    // The rebuilt buttons must still take clicks and still act as one group.
    act("click B4");
    QCOMPARE(downFlags(), QStringLiteral("000100|01"));
}

// A palette its parents clip away wholly is no Tab stop, as a hidden one is not: Tab landed on
// buttons nobody could see, and Space changed a selection nobody saw change.
void TestToolBar::tabPassesOverAPaletteClippedAway()
{
    // A widget gets the keyboard focus only in the active window, so this has to come before
    // setFocus.
    QVERIFY(QTest::qWaitForWindowActive(m_form->Widget()));
    QWidget* first = button("B1")->Widget();
    first->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(first->hasFocus());
    // At 60 pixels the first palette, from 0 to 66, still shows in part, while the second starts
    // at 66 and is clipped away wholly. Tab and Backtab then have nowhere to go and the focus
    // stays on B1.
    m_form->SetClientWidth(60);
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), first);
    QTest::keyClick(first, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), first);
    // With the width back, Tab goes from B1 straight to C1: a palette is one stop, and its other
    // buttons are not visited.
    m_form->SetClientWidth(300);
    QTest::keyClick(first, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), button("C1")->Widget());
}

void TestToolBar::swatches()
{
    // The first swatch sets no pen or brush in the fixture, so this checks the defaults: a black
    // line of one pixel around a white inside of 30 x 26.
    QImage white(32, 28, QImage::Format_RGB32);
    white.fill(Qt::black);
    fill(white, 1, 1, 30, 26, Qt::white);
    // A black brush under the same black line leaves no other colour in the whole 32 x 27.
    QImage black(32, 27, QImage::Format_RGB32);
    black.fill(Qt::black);
    auto* first = find<TShape>(QStringLiteral("Swatch1"));
    QCOMPARE(first->Shape(), stRectangle);
    QCOMPARE(first->Pen()->Width, 1);
    QCOMPARE(face(first), white);
    QCOMPARE(face(find<TShape>(QStringLiteral("Swatch2"))), black);
}

void TestToolBar::edgePixels_data()
{
    QTest::addColumn<int>("edges");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::newRow("all four, etched")
        << int(ebLeft | ebTop | ebRight | ebBottom) << int(esLowered) << int(esRaised);
    QTest::newRow("top, etched") << int(ebTop) << int(esLowered) << int(esRaised);
    QTest::newRow("left and right, bumped")
        << int(ebLeft | ebRight) << int(esRaised) << int(esLowered);
}

void TestToolBar::edgePixels()
{
    QFETCH(int, edges);
    QFETCH(int, outer);
    QFETCH(int, inner);
    auto* bar = new TToolBar(m_form.get());
    bar->SetParent(find<TPanel>(QStringLiteral("Holder")));
    // With no alignment the bar keeps the bounds set next, so its picture has exactly the 40 x 30
    // pixels of the expected image.
    bar->SetAlign(alNone);
    bar->SetBounds(150, 100, 40, 30);
    bar->SetEdgeBorders(TEdgeBorders(edges));
    bar->SetEdgeOuter(TEdgeStyle(outer));
    bar->SetEdgeInner(TEdgeStyle(inner));

    const QPalette palette = bar->Widget()->palette();
    // Leading means the top and left sides. A raised line is light there and dark on the other
    // two; a lowered one is the reverse, since false == false also picks Light. It knows just
    // these two styles, so esNone must not be passed.
    const auto shade = [&](int style, bool leading) {
        return (style == esRaised) == leading ? palette.color(QPalette::Light)
                                              : palette.color(QPalette::Dark);
    };
    QImage expected(40, 30, QImage::Format_RGB32);
    // The green of the panel that holds the bar: inside its edges the bar shows the panel's
    // colour.
    expected.fill(QColor(0, 128, 0));
    // The sides are painted in the order EdgeLines lists them, which settles the corners. With all
    // four etched, the top right pixel is first dark from the top line and then light from the
    // right one; another order would give other corners.
    if (edges & ebTop) {
        fill(expected, 0, 0, 40, 1, shade(outer, true));
        fill(expected, 0, 1, 40, 1, shade(inner, true));
    }
    if (edges & ebBottom) {
        fill(expected, 0, 29, 40, 1, shade(outer, false));
        fill(expected, 0, 28, 40, 1, shade(inner, false));
    }
    if (edges & ebLeft) {
        fill(expected, 0, 0, 1, 30, shade(outer, true));
        fill(expected, 1, 0, 1, 30, shade(inner, true));
    }
    if (edges & ebRight) {
        fill(expected, 39, 0, 1, 30, shade(outer, false));
        fill(expected, 38, 0, 1, 30, shade(inner, false));
    }
    // If the palette had one colour for both shades, lines painted the wrong way round would pass
    // the comparison below.
    QVERIFY(palette.color(QPalette::Light) != palette.color(QPalette::Dark));
    QCOMPARE(face(bar), expected);
}

int main(int argc, char** argv)
{
    // Both application objects are made before the test objects and outlive them, and cleanup has
    // destroyed each form by then.
    QApplication app(argc, argv);
    TApplication application;
    TestToolBarRules rules;
    TestToolBar controls;
    // Both classes run even if the first fails, and the sum of their failures is the exit code, so
    // 0 means that both passed.
    const int failed = QTest::qExec(&rules, argc, argv);
    return failed + QTest::qExec(&controls, argc, argv);
}
#include "tst_toolbar.moc"
