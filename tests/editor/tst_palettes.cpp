// NOTE: mouse events go through the window, as the window system delivers them, so that a
// release lands on the button the press grabbed.
#define QTEST_QPA_MOUSE_HANDLING

#include "accessible_tree.h"
#include "click_steps.h"
#include "control_hints.h"
#include "editor_start.h"
#include "toolkit_test_main.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

namespace {

// Expected hint texts, compared whole, so the \r\n inside two of them counts. The hint rows and
// the accessible descriptions both use them.
const QString ToolBar1Hint = QStringLiteral("Компонент TToolBar - набор кнопок для инструментов\r\n"
                                            "(установка, удаление, перемещение и т.д. примитива)");
const QString ToolBar2Hint
    = QStringLiteral("Компонент TToolBar - набор кнопок для графических примитивов");
const QString ToolBar3Hint = QStringLiteral("Компонент TToolBar - набор кнопок для цветов\r\n"
                                            "(Выбор для второго цвета - щелчек с Shift)");

// Finds a button by its component name. A found component of another class gives null. Only
// clicks() checks for that; the other callers dereference the result at once, so they must pass 1
// to 40.
TToolButton* toolButton(int number)
{
    return qobject_cast<TToolButton*>(
        MainForm->FindComponent(QStringLiteral("ToolButton%1").arg(number)));
}

// All forty Down flags, a palette to a group: primitive, instrument, colour, style.
QString downFlags()
{
    QString flags;
    for (int i = 1; i <= 40; ++i) {
        // The separator goes in ahead of the first button of each later palette, which gives
        // groups of 10, 6, 16 and 8 flags and a string of 43 characters.
        if (i == 11 || i == 17 || i == 33)
            flags += QLatin1Char('|');
        flags += toolButton(i)->Down() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return flags;
}

// The flags with the primitive and the instrument selection at the buttons given.
QString selection(int primitive, int instrument)
{
    // Must keep the same group lengths as downFlags(), since the two strings are compared
    // character by character.
    QString flags = QStringLiteral("0000000000|000000|0000000000000000|00000000");
    flags[primitive - 1] = QLatin1Char('1');
    // Instrument numbers start at 11, and index 10 holds the first separator, so button 11 lands
    // on index 11 and button 16 on index 16. A number outside 11 to 16 would overwrite a separator
    // or a flag of another group.
    flags[10 + instrument - 11 + 1] = QLatin1Char('1');
    return flags;
}

// Screen coordinates, the form in which the hint rows hand their points to ControlHintAt().
QPoint centreOf(const TControl* control)
{
    return control->Widget()->mapToGlobal(control->Widget()->rect().center());
}

} // namespace

// All tests share one form, and Qt Test runs the slots in the order declared here. The last one
// leaves the client area 200 pixels wide without restoring it. A test added after it would find
// the style palette, which starts at x 321, outside the window, so clicks and hint points there
// would miss.
class TestPalettes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void swatches();
    void palettes_data();
    void palettes();
    void buttonPositions_data();
    void buttonPositions();
    void clicks_data();
    void clicks();
    void hints_data();
    void hints();
    void hintsAreAccessibleDescriptions();
    void everyNodeIsListedByItsParent();
    void styleCutOffByTheStrip_data();
    void styleCutOffByTheStrip();
    void cleanupTestCase();
};

void TestPalettes::initTestCase()
{
    StartEditorForm();
    MainForm->Show();
    // The later tests send mouse events through the window, so it has to be on screen before any
    // of them runs.
    QVERIFY(QTest::qWaitForWindowExposed(MainForm->Widget()));
    // NOTE: the start state is checked here, before init's selection could hide FormShow's.
    QCOMPARE(downFlags(), selection(1, 11));
}

// Each case starts from the selection FormShow makes.
void TestPalettes::init()
{
    // Only the primitive and instrument buttons are set. A colour or style button left down by one
    // case would stay down and show up in the flags of the following ones.
    for (int i = 1; i <= 16; ++i)
        toolButton(i)->SetDown(i == 1 || i == 11);
}

// Both swatches have a black pen, so only the brush tells the first from the second.
void TestPalettes::swatches()
{
    QCOMPARE(MainForm->FirstColor->Brush()->Color, clWhite);
    QCOMPARE(MainForm->FirstColor->Pen()->Color, clBlack);
    QCOMPARE(MainForm->SecondColor->Brush()->Color, clBlack);
    QCOMPARE(MainForm->SecondColor->Pen()->Color, clBlack);
}

// Bounds are relative to the palette's parent. The style palette starts at 321 because the 65
// pixels of Panel3 and the 256 of the colour palette come before it.
void TestPalettes::palettes_data()
{
    QTest::addColumn<TToolBar*>("bar");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("edges");
    QTest::addColumn<QSize>("button");
    QTest::newRow("primitive") << MainForm->ToolBar2 << QRect(0, 0, 66, 177) << int(alTop)
                               << int(ebTop) << QSize(32, 32);
    QTest::newRow("colour") << MainForm->ToolBar3 << QRect(65, 0, 256, 60) << int(alLeft)
                            << int(ebLeft | ebRight) << QSize(29, 29);
    QTest::newRow("style") << MainForm->ToolBar4 << QRect(321, 0, 144, 60) << int(alLeft)
                           << int(ebRight) << QSize(30, 29);
    // A height of 0 marks the one value that is not compared: this palette fills what the column
    // leaves, so its height depends on the window.
    QTest::newRow("instrument, its height left out")
        << MainForm->ToolBar1 << QRect(0, 177, 66, 0) << int(alClient) << int(ebTop | ebBottom)
        << QSize(32, 32);
}

void TestPalettes::palettes()
{
    QFETCH(TToolBar*, bar);
    QFETCH(QRect, bounds);
    QFETCH(int, align);
    QFETCH(int, edges);
    QFETCH(QSize, button);
    const TRect b = bar->BoundsRect();
    // Where the row gives no height, the measured one is replaced by 0 too, so that the comparison
    // still covers left, top and width.
    QCOMPARE(QRect(b.Left, b.Top, b.Width(), bounds.height() ? b.Height() : 0), bounds);
    QCOMPARE(int(bar->Align()), align);
    QCOMPARE(int(bar->EdgeBorders()), edges);
    QCOMPARE(QSize(bar->ButtonWidth(), bar->ButtonHeight()), button);
    QVERIFY(bar->ShowHint() && !bar->ParentShowHint());
    QVERIFY(bar->Wrapable() && !bar->Flat() && !bar->ShowCaptions() && !bar->List());
    QCOMPARE(bar->Indent(), 0);
    QCOMPARE(bar->BorderWidth(), 0);
    QCOMPARE(bar->EdgeInner(), esRaised);
    QCOMPARE(bar->EdgeOuter(), esLowered);
    QCOMPARE(bar->Images(), nullptr);
    QVERIFY(!bar->TabStop());
    QCOMPARE(bar->Color(), clBtnFace);
}

void TestPalettes::buttonPositions_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QRect>("bounds");
    // Lays the buttons out row by row from k, counted from 0 within the palette. With 8 columns of
    // 29 pixels, ToolButton24 (k = 7) sits at 203,2 and ToolButton25 (k = 8) wraps to 0,31. The
    // first row starts 2 pixels down in every palette, whichever edges it draws.
    const auto add = [](int first, int count, int columns, int w, int h) {
        for (int k = 0; k < count; ++k) {
            QTest::addRow("ToolButton%d", first + k)
                << first + k << QRect((k % columns) * w, 2 + (k / columns) * h, w, h);
        }
    };
    add(1, 10, 2, 32, 32);
    add(11, 6, 2, 32, 32);
    add(17, 16, 8, 29, 29);
    add(33, 8, 4, 30, 29);
}

void TestPalettes::buttonPositions()
{
    QFETCH(int, number);
    QFETCH(QRect, bounds);
    const TToolButton* button = toolButton(number);
    const TRect b = button->BoundsRect();
    QCOMPARE(QRect(b.Left, b.Top, b.Width(), b.Height()), bounds);
    // The control's own bounds and the geometry of its Qt widget are checked separately, so a
    // layout that updates just one of them fails.
    QCOMPARE(button->Widget()->geometry(), bounds);
}

void TestPalettes::clicks_data()
{
    // Steps of the shared grammar, a place being the number of a ToolButton.
    QTest::addColumn<QStringList>("steps");
    // The flags of all forty buttons after the last step, so a click that also changes another
    // palette fails the row.
    QTest::addColumn<QString>("expected");
    const QString start = selection(1, 11);
    QTest::newRow("click ToolButton7") << QStringList { "click 7" } << selection(7, 11);
    QTest::newRow("click the selected ToolButton1") << QStringList { "click 1" } << start;
    QTest::newRow("click the selected ToolButton11") << QStringList { "click 11" } << start;
    QTest::newRow("click ToolButton14") << QStringList { "click 14" } << selection(1, 14);
    // The release goes to button 3, which grabbed the press, but at a point outside it, so neither
    // button is selected.
    QTest::newRow("press on 3, release on 4") << QStringList { "press 3", "release 4" } << start;
    QTest::newRow("right button") << QStringList { "right 5" } << start;
    QTest::newRow("middle button") << QStringList { "middle 12" } << start;
    QTest::newRow("shift") << QStringList { "click 5 shift" } << selection(5, 11);
    QTest::newRow("ctrl") << QStringList { "click 13 ctrl" } << selection(1, 13);
    QTest::newRow("alt") << QStringList { "click 10 alt" } << selection(10, 11);
    QTest::newRow("double click") << QStringList { "dclick 9" } << selection(9, 11);
    QTest::newRow("two palettes") << QStringList { "click 2", "click 16" } << selection(2, 16);
    // Colour and style buttons do not stay down, so these rows expect the starting selection back.
    QTest::newRow("colour button") << QStringList { "click 17" } << start;
    QTest::newRow("colour button with shift") << QStringList { "click 32 shift" } << start;
    QTest::newRow("style button") << QStringList { "click 35" } << start;
    QTest::newRow("style button with shift") << QStringList { "click 40 shift" } << start;
    QTest::newRow("double click on a colour button") << QStringList { "dclick 20" } << start;
}

void TestPalettes::clicks()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    for (const QString& step : steps) {
        // Turns the place named in a step into a widget and a point local to it. Text that is not
        // a number converts to 0 and is rejected through the flag, and a number without a button
        // through the null check; both give an empty place.
        PlayClickStep(step, [](const QString& where) -> StepPlace {
            bool number = false;
            TToolButton* button = toolButton(where.toInt(&number));
            if (!number || !button)
                return {};
            return { button->Widget(), button->Widget()->rect().center() };
        });
    }
    QCOMPARE(downFlags(), expected);
}

// The points are worked out once, before the first row runs, so the window must not move or change
// size between the rows. Owners are compared by address, with null meaning that no control
// supplies a hint.
void TestPalettes::hints_data()
{
    QTest::addColumn<QPoint>("where");
    QTest::addColumn<const void*>("owner");
    QTest::addColumn<QString>("text");
    QTest::newRow("ToolButton15") << centreOf(toolButton(15))
                                  << static_cast<const void*>(toolButton(15)) << ToolBar1Hint;
    QTest::newRow("its neighbour ToolButton16")
        << centreOf(toolButton(16)) << static_cast<const void*>(toolButton(16)) << ToolBar1Hint;
    QTest::newRow("a colour button")
        << centreOf(toolButton(21)) << static_cast<const void*>(toolButton(21)) << ToolBar3Hint;
    const QWidget* primitive = MainForm->ToolBar2->Widget();
    // The five rows of 32 pixels end at 162, so y 170 is below the last button but still within
    // the palette's 177.
    QTest::newRow("below the primitive buttons")
        << primitive->mapToGlobal(QPoint(10, 170)) << static_cast<const void*>(MainForm->ToolBar2)
        << ToolBar2Hint;
    // The edge lines lie outside the button area and still belong to the palette.
    QTest::newRow("on the colour palette's left edge line")
        << MainForm->ToolBar3->Widget()->mapToGlobal(QPoint(1, 30))
        << static_cast<const void*>(MainForm->ToolBar3) << ToolBar3Hint;
    QTest::newRow("on the canvas's scroll bar") << MainForm->ScrollBox1->Widget()->mapToGlobal(
        QPoint(MainForm->ScrollBox1->Width() - 5, 40))
                                                << static_cast<const void*>(nullptr) << QString();
    QTest::newRow("FirstColor") << centreOf(MainForm->FirstColor)
                                << static_cast<const void*>(MainForm->FirstColor)
                                << QStringLiteral("Компонент TShape - первый цвет");
    // The swatches begin at x 17 of the panel, so x 5 hits the bare panel.
    QTest::newRow("beside the swatches") << MainForm->Panel3->Widget()->mapToGlobal(QPoint(5, 30))
                                         << static_cast<const void*>(nullptr) << QString();
}

void TestPalettes::hints()
{
    QFETCH(QPoint, where);
    QFETCH(const void*, owner);
    QFETCH(QString, text);
    const HintTarget target = ControlHintAt(where);
    QCOMPARE(target.Owner, owner);
    QCOMPARE(target.Text, text);
}

// A screen reader tells what a palette, a button or a swatch is by the text its hint shows; a
// swatch adds its colour.
void TestPalettes::hintsAreAccessibleDescriptions()
{
    // A control without an accessible interface yields an empty text, which then fails against the
    // expected description.
    const auto description = [](const TControl* control) {
        QAccessibleInterface* widget = QAccessible::queryAccessibleInterface(control->Widget());
        return widget ? widget->text(QAccessible::Description) : QString();
    };
    QCOMPARE(description(MainForm->ToolBar3), ToolBar3Hint);
    QCOMPARE(description(MainForm->ToolBar2), ToolBar2Hint);
    QCOMPARE(description(MainForm->ToolButton15), ToolBar1Hint);
    QCOMPARE(description(MainForm->ToolButton20), ToolBar3Hint);
    QCOMPARE(description(MainForm->FirstColor),
        QStringLiteral("Компонент TShape - первый цвет (белый)"));
    QCOMPARE(description(MainForm->SecondColor),
        QStringLiteral("Компонент TShape - второй цвет (чёрный)"));
    QCOMPARE(description(MainForm->CanvasBox),
        QStringLiteral("TPaintBox - выровнен alClient по родителю (TScrollBox)"));
}

// Every node of the editor's accessible tree is listed by the parent it names.
void TestPalettes::everyNodeIsListedByItsParent()
{
    int walked = 0;
    const QStringList stray = StrayAccessibles(&walked);
    // The stray nodes are joined into the failure message, one to a line.
    QVERIFY2(stray.isEmpty(), qPrintable(stray.join(QLatin1Char('\n'))));
    // The window, its panels and scroll box, forty buttons, two swatches and the canvas.
    QVERIFY(walked > 40);
}

void TestPalettes::styleCutOffByTheStrip_data()
{
    QTest::addColumn<int>("width");
    // The strip needs 65 + 256 + 144 pixels for its three parts.
    QTest::newRow("stored size: 27 pixels cut off") << 438;
    // At 464 the palette loses its last pixel column, and at 465 it fits exactly.
    QTest::newRow("one pixel short") << 464;
    QTest::newRow("whole") << 465;
    QTest::newRow("wide") << 900;
    QTest::newRow("narrow") << 200;
}

// The style palette never shrinks or re-wraps: a strip too narrow for it shows as much of it as
// fits, and no palette button moves on any resize.
void TestPalettes::styleCutOffByTheStrip()
{
    QFETCH(int, width);
    MainForm->SetClientWidth(width);
    MainForm->SetClientHeight(345);
    QCOMPARE(MainForm->Panel2->Width(), width);
    const TRect style = MainForm->ToolBar4->BoundsRect();
    // The right edge stays at 465 even when the strip ends before it. The extra parentheses keep
    // the macro from splitting the braces at their commas.
    QCOMPARE(style, (TRect { 321, 0, 465, 60 }));
    // Every palette keeps its buttons where its own width puts them.
    struct Palette {
        int First, Count, Columns, Width, Height;
    };
    // The same grid as in buttonPositions_data(), checked again at each width. ToolButton40, for
    // example, has k = 7 in 4 columns and belongs at 90,31.
    for (const Palette& p : { Palette { 1, 10, 2, 32, 32 }, Palette { 11, 6, 2, 32, 32 },
             Palette { 17, 16, 8, 29, 29 }, Palette { 33, 8, 4, 30, 29 } }) {
        for (int k = 0; k < p.Count; ++k) {
            const int left = (k % p.Columns) * p.Width;
            const int top = 2 + (k / p.Columns) * p.Height;
            QCOMPARE(toolButton(p.First + k)->BoundsRect(),
                (TRect { left, top, left + p.Width, top + p.Height }));
        }
    }

    // What the strip shows of the palette is the palette's own picture up to the strip's edge.
    const QImage palette = MainForm->ToolBar4->Widget()->grab().toImage();
    const QImage strip = MainForm->Panel2->Widget()->grab().toImage();
    // The visible part of the palette: 117 pixels at a width of 438, the full 144 at 900. At 200
    // the difference is negative and clamps to 0, which leaves no picture to compare.
    const int shown = std::clamp(width - style.Left, 0, style.Width());
    if (shown > 0)
        QCOMPARE(strip.copy(style.Left, 0, shown, 60), palette.copy(0, 0, shown, 60));
}

// Counterpart of StartEditorForm() in initTestCase(); it runs once, after the last test.
void TestPalettes::cleanupTestCase()
{
    EndEditorForm();
}

TK_TEST_MAIN(TestPalettes)
#include "tst_palettes.moc"
