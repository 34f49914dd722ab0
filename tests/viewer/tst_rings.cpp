/*
 * Checks the ring geometry that LayOutRings works out from a client rectangle and a ring count.
 * One table holds sizes and counts that give rings, with each expected rectangle written out; the
 * other holds those for which DrawsAnything must be false, with the expected steps. In the
 * expected values a step is the client size divided by twice the count, rounded down, and the
 * rings share the client's centre. Ring 1 is the innermost and the ring numbered `count` the
 * outermost.
 */
#include "Rings.h"

#include <QTest>

#include <climits>
#include <vector>

namespace {

// Rings listed outermost first, as the viewer draws them.
using RingList = std::vector<TRect>;

QString describe(const TRect& r)
{
    return QStringLiteral("(%1,%2,%3,%4)").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

} // namespace

// Lets the list be a column type for addColumn and QFETCH. The macro has to stand outside any
// namespace, hence its place after the unnamed one.
Q_DECLARE_METATYPE(RingList)

class TestRings : public QObject {
    Q_OBJECT

private slots:
    void drawnRings_data();
    void drawnRings();
    void nothingDrawn_data();
    void nothingDrawn();
};

void TestRings::drawnRings_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<RingList>("rings");

    // The steps are 536 / 20 = 26 and 321 / 20 = 16, the centre (268, 160). The outermost ring
    // reaches 10 steps each way: 268 - 260 = 8 to 528 across, and 0 to 320 down.
    QTest::newRow("536x321 count 10") << 536 << 321 << 10
                                      << RingList {
                                             { 8, 0, 528, 320 },
                                             { 34, 16, 502, 304 },
                                             { 60, 32, 476, 288 },
                                             { 86, 48, 450, 272 },
                                             { 112, 64, 424, 256 },
                                             { 138, 80, 398, 240 },
                                             { 164, 96, 372, 224 },
                                             { 190, 112, 346, 208 },
                                             { 216, 128, 320, 192 },
                                             { 242, 144, 294, 176 },
                                         };
    // The centre rounds down to 267 while the step stays 26, so every ring lies one pixel further
    // left than at width 536.
    QTest::newRow("odd width 535x320 count 10") << 535 << 320 << 10
                                                << RingList {
                                                       { 7, 0, 527, 320 },
                                                       { 33, 16, 501, 304 },
                                                       { 59, 32, 475, 288 },
                                                       { 85, 48, 449, 272 },
                                                       { 111, 64, 423, 256 },
                                                       { 137, 80, 397, 240 },
                                                       { 163, 96, 371, 224 },
                                                       { 189, 112, 345, 208 },
                                                       { 215, 128, 319, 192 },
                                                       { 241, 144, 293, 176 },
                                                   };
    QTest::newRow("536x321 count 1") << 536 << 321 << 1 << RingList { { 0, 0, 536, 320 } };
    // Both steps are 2 / 2 = 1, the least that still draws.
    QTest::newRow("smallest drawn, 2x2 count 1") << 2 << 2 << 1 << RingList { { 0, 0, 2, 2 } };
}

void TestRings::drawnRings()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(RingList, rings);
    // Checks the row itself first: a list shorter than the count would be read past its end below.
    QCOMPARE(int(rings.size()), count);

    const RingLayout layout = LayOutRings(TRect { 0, 0, width, height }, count);
    QVERIFY(layout.DrawsAnything());
    for (int i = count; i >= 1; --i) {
        // The list starts with the outermost ring: with a count of 10, ring 10 is entry 0 and ring
        // 1 is entry 9.
        const TRect expected = rings[std::size_t(count - i)];
        QVERIFY2(layout.Ring(i) == expected,
            qPrintable(QStringLiteral("ring %1 is %2, expected %3")
                           .arg(i)
                           .arg(describe(layout.Ring(i)), describe(expected))));
    }
}

void TestRings::nothingDrawn_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("stepX");
    QTest::addColumn<int>("stepY");

    // One zero step is enough for nothing to be drawn: 536 / 400 gives 1, but 321 / 400 gives 0.
    QTest::newRow("count 200: sy 0, sx 1") << 536 << 321 << 200 << 1 << 0;
    QTest::newRow("count 300: both steps 0") << 536 << 321 << 300 << 0 << 0;
    // For counts below 1 the two step columns are only fillers, which the test does not compare.
    QTest::newRow("count 0") << 536 << 321 << 0 << 0 << 0;
    QTest::newRow("count -1") << 536 << 321 << -1 << 0 << 0;
    QTest::newRow("count INT_MIN") << 536 << 321 << INT_MIN << 0 << 0;
    // Twice this count does not fit in an int, yet both steps must still come out as 0.
    QTest::newRow("count INT_MAX") << 536 << 321 << INT_MAX << 0 << 0;
    QTest::newRow("client 0x0") << 0 << 0 << 10 << 0 << 0;
    QTest::newRow("client 1x1") << 1 << 1 << 10 << 0 << 0;
    QTest::newRow("client 1x1 count 1") << 1 << 1 << 1 << 0 << 0;
    QTest::newRow("client 0x321") << 0 << 321 << 10 << 0 << 16;
    QTest::newRow("client 536x1") << 536 << 1 << 10 << 26 << 0;
    // Even a single ring needs a height of 2: 1 / 2 rounds down to 0, though the step across is
    // 268.
    QTest::newRow("client 536x1 count 1") << 536 << 1 << 1 << 268 << 0;
}

void TestRings::nothingDrawn()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(int, stepX);
    QFETCH(int, stepY);

    const RingLayout layout = LayOutRings(TRect { 0, 0, width, height }, count);
    QVERIFY(!layout.DrawsAnything());
    // The steps are defined for a count of 1 or more only.
    if (count >= 1) {
        QCOMPARE(layout.StepX, stepX);
        QCOMPARE(layout.StepY, stepY);
    }
}

// Only arithmetic is tested, so no application object is created.
QTEST_APPLESS_MAIN(TestRings)
#include "tst_rings.moc"
