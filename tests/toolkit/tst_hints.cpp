#include "hint_filter.h"
#include "hint_rules.h"
#include "hint_timer.h"
#include "hint_window.h"

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include <optional>
#include <vector>

using namespace std::chrono_literals;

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
    enum Op { Over, Dismiss, Tick, Expect } op;
    int owner = 0; // 0: none, 1: A, 2: B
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

constexpr int A = 1;
constexpr int B = 2;
constexpr int None = 0;
constexpr int Never = -1;

} // namespace

Q_DECLARE_METATYPE(std::vector<Step>)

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
};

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
    QTest::newRow("own ShowHint ignored while taking the parent's")
        << std::vector { Node("SP"), form } << -1;
    QTest::newRow("taken through two levels")
        << std::vector { Node("P"), Node("P"), Node("S"), form } << 0;
    QTest::newRow("every level taking its parent's, up to the off form")
        << std::vector { Node("P"), Node("P"), form } << -1;
    QTest::newRow("an inner control's own off below an owner")
        << std::vector { Node(""), Node("P"), Node("S"), form } << 1;
    QTest::newRow("the outermost taking a parent it lacks uses its own")
        << std::vector { Node("P"), Node("SP") } << 0;
}

void TestHints::owner()
{
    QFETCH(std::vector<HintNode>, chain);
    QFETCH(int, owner);
    QCOMPARE(HintOwner(chain), owner);
}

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
    QTest::newRow("fits exactly at the bottom")
        << QPoint(100, 564) << QSize(50, 20) << screen << QRect(100, 580, 50, 20);
    QTest::newRow("kept left of the right edge")
        << QPoint(780, 100) << QSize(50, 20) << screen << QRect(750, 116, 50, 20);
    QTest::newRow("on a second screen")
        << QPoint(800, 100) << QSize(50, 20) << QRect(800, 0, 800, 600) << QRect(800, 116, 50, 20);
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

void TestHints::timing_data()
{
    QTest::addColumn<std::vector<Step>>("steps");

    QTest::newRow("entering waits the pause, then shows until the hide pause")
        << std::vector { Over(A, 0), Expect(false, 500), Tick(499), Expect(false, 500), Tick(500),
               Expect(true, 3000) };
    QTest::newRow("moves within the owner keep the wait") << std::vector { Over(A, 0), Over(A, 300),
        Expect(false, 500), Tick(500), Expect(true, 3000) };
    QTest::newRow("onto another owner while showing: hidden, then the short pause")
        << std::vector { Over(A, 0), Tick(500), Over(B, 1000), Expect(false, 1050), Tick(1050),
               Expect(true, 3550) };
    QTest::newRow("hidden after the hide pause, no showing again in the same owner")
        << std::vector { Over(A, 0), Tick(500), Tick(2999), Expect(true, 3000), Tick(3000),
               Expect(false, Never), Over(A, 4000), Tick(10000), Expect(false, Never) };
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
    QTest::newRow("through a gap to another owner: the full pause") << std::vector { Over(A, 0),
        Tick(500), Over(None, 600), Over(B, 610), Expect(false, 1110) };
    QTest::newRow("dismissed while showing: hidden, quiet in the same owner")
        << std::vector { Over(A, 0), Tick(500), Dismiss(), Expect(false, Never), Over(A, 800),
               Tick(5000), Expect(false, Never), Over(B, 5100), Expect(false, 5600) };
    QTest::newRow("dismissed during the wait") << std::vector { Over(A, 0), Dismiss(),
        Expect(false, Never), Tick(500), Expect(false, Never) };
    QTest::newRow("dismissed over no owner changes nothing")
        << std::vector { Dismiss(), Over(A, 10), Expect(false, 510) };
    QTest::newRow("a late tick: shown for the hide pause from then")
        << std::vector { Over(A, 0), Tick(700), Expect(true, 3200) };
    QTest::newRow("no owner, nothing pending")
        << std::vector { Over(None, 0), Expect(false, Never), Tick(1000), Expect(false, Never) };
}

void TestHints::timing()
{
    QFETCH(std::vector<Step>, steps);
    static const int owners[3] = {};
    const auto owner = [](int index) -> const void* { return index ? &owners[index] : nullptr; };

    THintTimer timer;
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
            const QByteArray where = "step " + QByteArray::number(qulonglong(i));
            QVERIFY2(timer.Showing() == step.showing, where);
            QVERIFY2(got == step.deadline, where + ": deadline " + QByteArray::number(got));
            break;
        }
        }
    }
}

void TestHints::timingFollowsSetPauses()
{
    static const int a = 0, b = 0;
    THintTimer timer;
    timer.SetPauses({ 100ms, 10ms, 200ms });
    timer.PointerOver(&a, 0ms);
    QCOMPARE(timer.Deadline(), std::optional(100ms));
    timer.Tick(100ms);
    QCOMPARE(timer.Deadline(), std::optional(300ms));
    timer.PointerOver(&b, 150ms);
    QCOMPARE(timer.Deadline(), std::optional(160ms));
}

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
