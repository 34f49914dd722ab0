/*
 * Runs AlignBounds on lists of children and compares the rectangles it returns, one for each child
 * in list order, with expected ones. rule_data fills the table of cases and rule runs once for
 * each row. Both sides go through describe first, so they are compared as text. The cause column
 * is the list index of the child that started the layout, or -1 for none.
 */
#include "align.h"

#include <QTest>

#include <vector>

// Test columns hold their values through Qt's meta-type system, so these types must be declared to
// it, at global scope, before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(std::vector<AlignItem>)
Q_DECLARE_METATYPE(std::vector<TRect>)

namespace {

// Takes a size where the stored rectangle holds edges: left 66 with width 372 becomes Left 66,
// Right 438.
AlignItem item(TAlign align, int left, int top, int width, int height, bool visible = true)
{
    return { align, TRect { left, top, left + width, top + height }, visible };
}

TRect rect(int left, int top, int width, int height)
{
    return TRect { left, top, left + width, top + height };
}

// Text lets a failed comparison print every rectangle, such as (66,0 372x285), rather than only
// say that two vectors differ.
QString describe(const std::vector<TRect>& rects)
{
    QStringList parts;
    for (const TRect& r : rects)
        parts << QStringLiteral("(%1,%2 %3x%4)")
                     .arg(r.Left)
                     .arg(r.Top)
                     .arg(r.Width())
                     .arg(r.Height());
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestAlign : public QObject {
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
};

// Qt Test pairs this with rule by the _data suffix. Each row must stream its values in the order
// of the columns: area, items, cause, expected.
void TestAlign::rule_data()
{
    QTest::addColumn<TRect>("area");
    QTest::addColumn<std::vector<AlignItem>>("items");
    QTest::addColumn<int>("cause");
    QTest::addColumn<std::vector<TRect>>("expected");

    // The editor's window: the bottom strip first, then the left column, then the rest.
    const std::vector<AlignItem> window { item(alClient, 66, 0, 372, 285),
        item(alLeft, 0, 0, 66, 285), item(alBottom, 0, 285, 438, 60) };
    // The strip takes 60 of the 345 in height and leaves 285; the column takes 66 of the 438 in
    // width and leaves 372. The expected list keeps the order of the items, client first, though
    // the client is placed last.
    QTest::newRow("window at its stored size")
        << TRect { 0, 0, 438, 345 } << window << -1
        << std::vector { rect(66, 0, 372, 285), rect(0, 0, 66, 285), rect(0, 285, 438, 60) };
    // Strip and column keep their thickness and the client takes up the growth: 800 - 66 = 734
    // wide, 600 - 60 = 540 high.
    QTest::newRow("window wider and higher")
        << TRect { 0, 0, 800, 600 } << window << -1
        << std::vector { rect(66, 0, 734, 540), rect(0, 0, 66, 540), rect(0, 540, 800, 60) };
    // A client lower than the strip: the left column and the rest have no height.
    QTest::newRow("window lower than the strip")
        << TRect { 0, 0, 438, 60 } << window << -1
        << std::vector { rect(66, 0, 372, 285), rect(0, 0, 66, 0), rect(0, 0, 438, 60) };

    // Top 40 and bottom 30 leave a height of 30 from y 40; left 20 and right 10 then leave a width
    // of 70 from x 20.
    QTest::newRow("passes go top, bottom, left, right, client whatever the order")
        << TRect { 0, 0, 100, 100 }
        << std::vector { item(alClient, 0, 0, 1, 1), item(alRight, 0, 0, 10, 1),
               item(alLeft, 0, 0, 20, 1), item(alBottom, 0, 0, 1, 30), item(alTop, 0, 0, 1, 40) }
        << -1
        << std::vector { rect(20, 40, 70, 30), rect(90, 40, 10, 30), rect(0, 40, 20, 30),
               rect(0, 70, 100, 30), rect(0, 0, 100, 40) };

    // The two children with top edge 5 go first, at 0 and 20, in list order; the one with top edge
    // 30 follows at 25.
    QTest::newRow("top-aligned by top edge, ties in creation order")
        << TRect { 0, 0, 50, 100 }
        << std::vector { item(alTop, 0, 30, 1, 10), item(alTop, 0, 5, 1, 20),
               item(alTop, 0, 5, 1, 5) }
        << -1 << std::vector { rect(0, 25, 50, 10), rect(0, 0, 50, 20), rect(0, 20, 50, 5) };
    // Both top edges are 5, so list order would put item 0 first; cause 1 moves item 1 ahead, to
    // 0, and item 0 starts below it at 5.
    QTest::newRow("the child that caused the layout comes first among its equals")
        << TRect { 0, 0, 50, 100 }
        << std::vector { item(alTop, 0, 5, 1, 20), item(alTop, 0, 5, 1, 5) } << 1
        << std::vector { rect(0, 5, 50, 20), rect(0, 0, 50, 5) };
    // The second item's bottom edge is 110 and the first's is 10, so the second takes 80 to 100
    // and the first 70 to 80.
    QTest::newRow("bottom-aligned by bottom edge descending")
        << TRect { 0, 0, 50, 100 }
        << std::vector { item(alBottom, 0, 0, 1, 10), item(alBottom, 0, 90, 1, 20) } << -1
        << std::vector { rect(0, 70, 50, 10), rect(0, 80, 50, 20) };
    // Of the right-aligned pair, the edge at 100 beats the one at 5 and gets the outermost place,
    // 90 to 100.
    QTest::newRow("left by left edge, right by right edge descending")
        << TRect { 0, 0, 100, 10 }
        << std::vector { item(alLeft, 50, 0, 10, 1), item(alLeft, 0, 0, 20, 1),
               item(alRight, 0, 0, 5, 1), item(alRight, 90, 0, 10, 1) }
        << -1
        << std::vector { rect(20, 0, 10, 10), rect(0, 0, 20, 10), rect(85, 0, 5, 10),
               rect(90, 0, 10, 10) };

    // Once the rectangle's height is used up, the left column keeps its own.
    QTest::newRow("negative height leaves left children their own height")
        << TRect { 0, 0, 100, 20 }
        << std::vector { item(alTop, 0, 0, 1, 30), item(alLeft, 0, 0, 10, 7) } << -1
        << std::vector { rect(0, 0, 100, 30), rect(0, 30, 10, 7) };
    // An inset wider than its container leaves a rectangle of negative width.
    QTest::newRow("negative width leaves top children their own width")
        << TRect { 4, 4, 0, 100 }
        << std::vector { item(alTop, 0, 0, 9, 5), item(alRight, 0, 0, 3, 1) } << -1
        << std::vector { rect(4, 4, 9, 5), rect(-3, 9, 3, 91) };

    // The left child uses the full width of 10, and the client then keeps its old place and size
    // rather than shrinking to nothing.
    QTest::newRow("client keeps its bounds when nothing remains")
        << TRect { 0, 0, 10, 10 }
        << std::vector { item(alLeft, 0, 0, 10, 1), item(alClient, 3, 4, 5, 6) } << -1
        << std::vector { rect(0, 0, 10, 10), rect(3, 4, 5, 6) };
    // The hidden child's height of 4 is not taken off, so the client gets the full 10x10. Both
    // idle children still have an entry in the result, with their bounds unchanged.
    QTest::newRow("hidden and unaligned children take no part")
        << TRect { 0, 0, 10, 10 }
        << std::vector { item(alTop, 0, 0, 1, 4, false), item(alNone, 7, 7, 2, 2),
               item(alClient, 0, 0, 1, 1) }
        << -1 << std::vector { rect(0, 0, 1, 4), rect(7, 7, 2, 2), rect(0, 0, 10, 10) };
    // The area is given by its edges, so it runs from -20 to 40 and is 60 high; the child's top is
    // 40 - 60 = -20.
    QTest::newRow("an area moved up, as by a scroll position")
        << TRect { 0, -20, 100, 40 } << std::vector { item(alBottom, 0, 0, 1, 60) } << -1
        << std::vector { rect(0, -20, 100, 60) };
    QTest::newRow("no children") << TRect { 0, 0, 10, 10 } << std::vector<AlignItem> {} << -1
                                 << std::vector<TRect> {};
}

void TestAlign::rule()
{
    QFETCH(TRect, area);
    QFETCH(std::vector<AlignItem>, items);
    QFETCH(int, cause);
    QFETCH(std::vector<TRect>, expected);
    QCOMPARE(describe(AlignBounds(area, items, cause)), describe(expected));
}

// The rule only computes rectangles, so no application object is needed.
QTEST_APPLESS_MAIN(TestAlign)
#include "tst_align.moc"
