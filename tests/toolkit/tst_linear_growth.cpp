#include "class_registry.h"
#include "form.h"
#include "toolkit_test_main.h"

#include <QTest>

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>

namespace {

// A description of a form holding `count` components, each written by `component`.
QString describe(int count, const std::function<QString(int)>& component, const QString& around)
{
    QString inner;
    for (int i = 0; i < count; ++i)
        inner += component(i);
    return around.arg(inner);
}

// Menu items spread evenly over a number of drop-downs.
QString menuItems(int count, int dropDowns)
{
    return describe(
        count,
        [count, dropDowns](int i) {
            QString text;
            if (i % (count / dropDowns) == 0)
                text += QStringLiteral("    object File%1: TMenuItem\n      Caption = \"File\"\n")
                            .arg(i);
            text += QStringLiteral("      object Item%1: TMenuItem\n        Caption = \"%1\"\n"
                                   "      end\n")
                        .arg(i);
            if ((i + 1) % (count / dropDowns) == 0)
                text += QStringLiteral("    end\n");
            return text;
        },
        QStringLiteral("object Form1: TForm\n  Menu = Menu1\n  object Menu1: TMainMenu\n%1"
                       "  end\nend\n"));
}

QString topPanels(int count)
{
    return describe(
        count,
        [](int i) {
            return QStringLiteral("  object Panel%1: TPanel\n    Align = alTop\n"
                                  "    Height = 2\n  end\n")
                .arg(i);
        },
        QStringLiteral("object Form1: TForm\n  Width = 300\n  Height = 200\n%1end\n"));
}

// The processor time this thread spends, in microseconds: other processes' load on the machine
// slows it far less than it does the clock on the wall.
qint64 threadMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// The time to read the description into a new form and to free that form.
qint64 readAndFree(const QString& text)
{
    const qint64 start = threadMicroseconds();
    auto* form = new TForm(nullptr);
    ReadDescriptions(*form, { { QStringLiteral("Many.form"), text } }, FindClass);
    // NOTE: as the program's loop would, before the form goes: Qt searches its whole queue for
    // the events still owed to each widget it frees.
    QCoreApplication::sendPostedEvents();
    delete form;
    return std::max<qint64>(1, threadMicroseconds() - start);
}

} // namespace

// Reading a form and freeing it take time in proportion to its components.
class TestLinearGrowth : public QObject {
    Q_OBJECT

private slots:
    void readAndFreeGrowLinearly_data();
    void readAndFreeGrowLinearly();
};

namespace {

struct GrowthCase {
    QString (*describe)(int count);
    int bound;
};

// NOTE: well below quadratic (16) growth, which the faults gave (17 to 19 times), and far
// enough above linear (4) that load elsewhere on the machine does not tip it: panels and items
// over many drop-downs take 4 to 4.5 times. Items of one drop-down take 6.5 to 8: Qt searches
// the drop-down's whole list of actions for each one it is given, a growth of its own that a
// plain menu given the same actions alone shows as 8 to 12 times.
const GrowthCase growthCases[] = {
    { [](int count) { return menuItems(count, 50); }, 6 },
    { &topPanels, 6 },
    { [](int count) { return menuItems(count, 1); }, 10 },
};

} // namespace

void TestLinearGrowth::readAndFreeGrowLinearly_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("menu items over 50 drop-downs") << 0;
    QTest::newRow("top-aligned panels") << 1;
    QTest::newRow("items of one drop-down") << 2;
}

// Four times the components took sixteen times as long or more: the reader looked each new
// name up over all the components, each control that went was searched for from the front of
// its parent's list and took its widget out of the window's focus chain, and each item took
// its action out of its drop-down alone.
void TestLinearGrowth::readAndFreeGrowLinearly()
{
    QFETCH(int, kind);
    const GrowthCase& growth = growthCases[kind];
    const auto text = growth.describe;
    const QString smallText = text(5000);
    const QString largeText = text(20000);
    // NOTE: the least of a few runs of each, taken in turn, so that a moment of load counts
    // for little.
    qint64 small = std::numeric_limits<qint64>::max();
    qint64 large = small;
    for (int run = 0; run < 5; ++run) {
        small = std::min(small, readAndFree(smallText));
        large = std::min(large, readAndFree(largeText));
    }
    qInfo("5000 in %lld us, 20000 in %lld us: %.1f times", small, large,
        double(large) / double(small));
    QVERIFY2(large <= growth.bound * small,
        qPrintable(QStringLiteral("5000 in %1 us, 20000 in %2 us").arg(small).arg(large)));
}

TK_TEST_MAIN(TestLinearGrowth)
#include "tst_linear_growth.moc"
