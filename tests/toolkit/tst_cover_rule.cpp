// Which pixels a figure covers, row by row, and which of them are its interior: the rule that the
// reference rasterizer paints from and the canvas's fast path is held to.
#include "cover_rule.h"
#include "reference_raster.h"

#include <QTest>

#include <climits>
#include <cstdint>

Q_DECLARE_METATYPE(TRect)

class TestCoverRule : public QObject {
    Q_OBJECT

private slots:
    void squareRoot_data()
    {
        // Qt Test checks a row's values against the column types at run time, so the literals need
        // their quint64 casts; a plain int would not match.
        QTest::addColumn<quint64>("n");
        QTest::addColumn<quint64>("root");
        QTest::newRow("0") << quint64(0) << quint64(0);
        QTest::newRow("1") << quint64(1) << quint64(1);
        QTest::newRow("3") << quint64(3) << quint64(1);
        QTest::newRow("4") << quint64(4) << quint64(2);
        QTest::newRow("99") << quint64(99) << quint64(9);
        // The number is 65535 * 65535 - 1, so the root must round down to 65534 and not to the
        // nearest integer.
        QTest::newRow("a square less one") << quint64(4294836224) << quint64(65534);
        QTest::newRow("2^62") << (quint64(1) << 62) << (quint64(1) << 31);
        // A double rounds this input up to 2^64, whose root is 2^32. The expected 2^32 - 1
        // therefore rules out a plain floating-point root.
        QTest::newRow("the largest") << quint64(UINT64_MAX) << quint64(4294967295);
    }
    void squareRoot()
    {
        QFETCH(quint64, n);
        QFETCH(quint64, root);
        QCOMPARE(Raster::SquareRoot(n), root);
    }

    void ellipseRows_data()
    {
        QTest::addColumn<TRect>("bounds");
        QTest::addColumn<int>("y");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("right");
        const TRect circle5 { 0, 0, 5, 5 };
        // Spans are half-open, so [1, 4) is columns 1 to 3. With coordinates doubled about the
        // centre, this row has v = -4 and leaves u * u <= 25 - 16 = 9; column 0 has u = -4 and
        // falls outside, column 1 has u = -2 and is in.
        QTest::newRow("5x5, top row: the centres of the outer columns lie outside")
            << circle5 << 0 << qint64(1) << qint64(4);
        QTest::newRow("5x5, second row") << circle5 << 1 << qint64(0) << qint64(5);
        QTest::newRow("5x5, middle row") << circle5 << 2 << qint64(0) << qint64(5);
        QTest::newRow("5x5, bottom row") << circle5 << 4 << qint64(1) << qint64(4);
        QTest::newRow("5x5, above it") << circle5 << -1 << qint64(0) << qint64(0);
        QTest::newRow("5x5, below it") << circle5 << 5 << qint64(0) << qint64(0);
        // An even width has no centre column: u runs -3, -1, 1, 3, and u * u <= 16 - 9 = 7 leaves
        // just the two middle pixels.
        QTest::newRow("4x4, top row: the middle pair")
            << TRect { 0, 0, 4, 4 } << 0 << qint64(1) << qint64(3);
        QTest::newRow("4x4, the middle pair of rows")
            << TRect { 0, 0, 4, 4 } << 2 << qint64(0) << qint64(4);
        QTest::newRow("3x3: every pixel") << TRect { 0, 0, 3, 3 } << 0 << qint64(0) << qint64(3);
        QTest::newRow("1x9, top row: the middle pixel kept")
            << TRect { 0, 0, 1, 9 } << 0 << qint64(0) << qint64(1);
        // Neither pixel centre is inside here: u is -1 or 1, and 1 * 81 exceeds 4 * (81 - 64) =
        // 68. The row is covered only because the middle pair is kept, which stops a thin ellipse
        // from losing its tips.
        QTest::newRow("2x9, top row: the middle pair kept")
            << TRect { 0, 0, 2, 9 } << 0 << qint64(0) << qint64(2);
        QTest::newRow("9x1: the middle row spans the width")
            << TRect { 0, 0, 9, 1 } << 0 << qint64(0) << qint64(9);
        // The top row of the 5x5 circle, [1, 4), shifted by -7: the cover depends on the position
        // inside the bounds, not on absolute coordinates.
        QTest::newRow("moved by (-7, 10)")
            << TRect { -7, 10, -2, 15 } << 10 << qint64(-6) << qint64(-3);
        // The width here is 2^32 - 1, too large for int, and its square is too large for a signed
        // 64-bit integer, so the direct formula used in ellipseCoversByTheDefinition would
        // overflow on such bounds.
        QTest::newRow("the ends of int, middle row") << TRect { INT_MIN, INT_MIN, INT_MAX, INT_MAX }
                                                     << -1 << qint64(INT_MIN) << qint64(INT_MAX);
        // In this row h * h - v * v is 2^33 - 3, so u reaches 92681; u = 2 * x + 2 is even, which
        // makes 92680 the last value. That gives x from -46341 to 46339, and the exclusive right
        // end is 46340.
        QTest::newRow("the ends of int, top row") << TRect { INT_MIN, INT_MIN, INT_MAX, INT_MAX }
                                                  << INT_MIN << qint64(-46341) << qint64(46340);
        // Row 6 lies between top and bottom, but the width is zero, so the answer is the same
        // empty span as for a row outside the figure.
        QTest::newRow("empty bounds") << TRect { 5, 5, 5, 9 } << 6 << qint64(0) << qint64(0);
    }
    void ellipseRows()
    {
        QFETCH(TRect, bounds);
        QFETCH(int, y);
        QFETCH(qint64, left);
        QFETCH(qint64, right);
        QCOMPARE(EllipseRowCover(bounds, y), (RowCover { left, right }));
    }

    // Every pixel of every small ellipse against the definition, pixel by pixel: its centre
    // inside, or the middle pixel or pair of its row, or on the middle row or pair.
    void ellipseCoversByTheDefinition()
    {
        // Sizes up to 14 bring in odd and even widths and heights in combination, hence both the
        // single middle pixel and the middle pair.
        for (int width = 1; width <= 14; ++width) {
            for (int height = 1; height <= 14; ++height) {
                // The offset origin puts some rows at negative y, where halving or rounding
                // mistakes would show that a figure at (0, 0) hides.
                const TRect bounds { 2, -3, 2 + width, -3 + height };
                const std::int64_t w2 = std::int64_t(width) * width;
                const std::int64_t h2 = std::int64_t(height) * height;
                for (int y = bounds.Top; y < bounds.Bottom; ++y) {
                    const RowCover row = EllipseRowCover(bounds, y);
                    // Twice the distance from the row's centre to the figure's centre; doubling
                    // keeps it whole for even heights too. A height of 4 gives -3, -1, 1, 3 and a
                    // height of 5 gives -4, -2, 0, 2, 4.
                    const std::int64_t v = 2 * y - (bounds.Top + bounds.Bottom - 1);
                    for (int x = bounds.Left; x < bounds.Right; ++x) {
                        const std::int64_t u = 2 * x - (bounds.Left + bounds.Right - 1);
                        // This is (u / w)^2 + (v / h)^2 <= 1 multiplied out by both squares, so
                        // the test is exact in integers and a centre right on the curve counts as
                        // inside.
                        const bool covered = u * u * h2 <= w2 * (h2 - v * v) || std::abs(u) <= 1
                            || std::abs(v) <= 1;
                        QVERIFY2((x >= row.Left && x < row.Right) == covered,
                            qPrintable(QStringLiteral("%1x%2, pixel (%3, %4)")
                                           .arg(width)
                                           .arg(height)
                                           .arg(x)
                                           .arg(y)));
                    }
                }
            }
        }
    }

    void rectangleRows()
    {
        const TRect bounds { -2, 3, 7, 5 };
        QCOMPARE(RectangleRowCover(bounds, 3), (RowCover { -2, 7 }));
        QCOMPARE(RectangleRowCover(bounds, 4), (RowCover { -2, 7 }));
        // Bottom is exclusive: rows 3 and 4 belong to the figure and row 5 does not.
        QCOMPARE(RectangleRowCover(bounds, 5), RowCover {});
        QCOMPARE(RectangleRowCover(bounds, 2), RowCover {});
        // Left and right are swapped; such bounds cover nothing and are not normalised.
        QCOMPARE(RectangleRowCover(TRect { 7, 3, -2, 5 }, 4), RowCover {});
    }

    void interiors_data()
    {
        QTest::addColumn<bool>("ellipse");
        QTest::addColumn<TRect>("bounds");
        QTest::addColumn<int>("y");
        QTest::addColumn<qint64>("interiorLeft");
        QTest::addColumn<qint64>("interiorRight");
        // The row covers [1, 4) with nothing above it. The empty interior sits at 4, so the
        // outline left of it is [1, 4) and the part right of it is empty.
        QTest::newRow("5x5 ellipse, top row: all outline")
            << true << TRect { 0, 0, 5, 5 } << 0 << qint64(4) << qint64(4);
        // The row itself is [0, 5), but the one above covers only [1, 4), so columns 0 and 4 lack
        // an upper neighbour as well as a side one.
        QTest::newRow("5x5 ellipse, second row: below the top row's span")
            << true << TRect { 0, 0, 5, 5 } << 1 << qint64(1) << qint64(4);
        QTest::newRow("5x5 ellipse, middle row: the row's ends left out")
            << true << TRect { 0, 0, 5, 5 } << 2 << qint64(1) << qint64(4);
        // Each of the two pixels lacks a neighbour on one side, so the interior is empty and is
        // placed at the right end, 2.
        QTest::newRow("2x5 ellipse: all outline")
            << true << TRect { 0, 0, 2, 5 } << 2 << qint64(2) << qint64(2);
        QTest::newRow("rectangle, top row")
            << false << TRect { 0, 0, 6, 4 } << 0 << qint64(6) << qint64(6);
        QTest::newRow("rectangle, inner row")
            << false << TRect { 0, 0, 6, 4 } << 1 << qint64(1) << qint64(5);
        QTest::newRow("rectangle 2 wide")
            << false << TRect { 0, 0, 2, 4 } << 1 << qint64(2) << qint64(2);
    }
    // A row's interior is the pixels whose four side neighbours the figure covers; an empty one
    // lies at the row's right end, so that the outline is the whole row.
    void interiors()
    {
        QFETCH(bool, ellipse);
        QFETCH(TRect, bounds);
        QFETCH(int, y);
        QFETCH(qint64, interiorLeft);
        QFETCH(qint64, interiorRight);
        const ReferenceRow row
            = ReferenceRowOf(ellipse ? CanvasShape::Ellipse : CanvasShape::Rectangle, bounds, y);
        QCOMPARE(row.Interior, (RowCover { interiorLeft, interiorRight }));
    }
};

// The rules are plain integer functions, so the tests run without any application object.
QTEST_APPLESS_MAIN(TestCoverRule)
#include "tst_cover_rule.moc"
