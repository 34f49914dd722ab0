// Four outlines walked together in lanes write the pixels that their strokes write one by one,
// band by band, with either kernel, whatever their shapes around the one middle row.
#include "ellipse_stroke.h"
#include "lane_walk.h"
#include "row_lanes.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <array>
#include <vector>

Q_DECLARE_METATYPE(std::vector<TRect>)

// A lane's Below, LimitStep, ReachStep, LimitDecrease and ReachIncrease.
using StartSums = std::array<std::int64_t, LaneSums::Left>;
Q_DECLARE_METATYPE(StartSums)

namespace {

using Strokes = std::array<EllipseStroke, RowLanes::Count>;

constexpr std::uint32_t pen = 0xFF000000;

SpanWriter::Pixels pixelsOf(QImage& image)
{
    return SpanWriter::Pixels { reinterpret_cast<std::uint32_t*>(image.bits()),
        image.bytesPerLine() / 4, 0, 0 };
}

std::int64_t firstRows(const Strokes& strokes)
{
    std::int64_t first = -1;
    for (const EllipseStroke& stroke : strokes)
        first = std::max(first, stroke.Next());
    return first;
}

// Walks the strokes band by band as a paint does, handing them to lanes as soon as they may go
// on together when `kernel` is given; gives whether the lanes ever took them.
bool walk(Strokes& strokes, QImage& image, std::int64_t pairs, LaneKernel kernel)
{
    const SpanWriter::Pixels pixels = pixelsOf(image);
    std::vector<RowLanes> lanes;
    for (std::int64_t band = firstRows(strokes); band >= 0; band -= 2 * pairs) {
        const std::int64_t last = band - 2 * (pairs - 1);
        if (kernel && lanes.empty()) {
            const std::int64_t next = strokes[0].Next();
            if (std::all_of(strokes.begin(), strokes.end(), [next](const EllipseStroke& stroke) {
                    return RowLanes::MayJoin(stroke, next);
                })) {
                lanes.emplace_back(
                    std::array { &strokes[0], &strokes[1], &strokes[2], &strokes[3] }, pixels,
                    kernel);
            }
        }
        if (!lanes.empty()) {
            lanes.front().StrokeTo(last, pixels, pen);
            continue;
        }
        for (EllipseStroke& stroke : strokes)
            stroke.StrokeTo(last, pixels, pen);
    }
    return !lanes.empty();
}

Strokes strokesOf(const std::vector<TRect>& bounds)
{
    return Strokes { EllipseStroke(bounds[0]), EllipseStroke(bounds[1]), EllipseStroke(bounds[2]),
        EllipseStroke(bounds[3]) };
}

} // namespace

class TestRowLanes : public QObject {
    Q_OBJECT

private slots:
    void lanesWriteWhatTheStrokesWriteAlone_data()
    {
        QTest::addColumn<std::vector<TRect>>("bounds");
        QTest::addColumn<std::int64_t>("pairs");
        QTest::addColumn<bool>("vector");
        // NOTE: each set shares its middle row; the sizes mix odd and even widths and heights,
        // circles and ellipses of other proportions, and lanes whose rows hold longer runs.
        const std::pair<const char*, std::vector<TRect>> sets[] = {
            { "rings",
                { { 0, 0, 801, 801 }, { 1, 1, 800, 800 }, { 2, 2, 799, 799 },
                    { 3, 3, 798, 798 } } },
            { "even and odd",
                { { 0, 0, 800, 600 }, { 1, 1, 798, 599 }, { 3, 2, 797, 598 },
                    { 4, 4, 795, 596 } } },
            { "flat and tall",
                { { 0, 150, 1200, 450 }, { 590, 0, 610, 600 }, { 100, 200, 1100, 400 },
                    { 500, 1, 700, 599 } } },
            { "one tiny",
                { { 0, 0, 900, 700 }, { 440, 340, 460, 360 }, { 10, 10, 890, 690 },
                    { 20, 30, 880, 670 } } },
        };
        const auto addRows = [](const char* name, const std::vector<TRect>& bounds) {
            for (const std::int64_t pairs : { 1, 2, 3, 8 }) {
                QTest::addRow("%s, %lld pairs a band, one by one", name, qlonglong(pairs))
                    << bounds << pairs << false;
                if (VectorLanes())
                    QTest::addRow("%s, %lld pairs a band, in a vector", name, qlonglong(pairs))
                        << bounds << pairs << true;
            }
        };
        for (const auto& [name, bounds] : sets)
            addRows(name, bounds);
        // Sizes drawn at random around one middle row, none more than twice as wide as high or
        // high as wide, so that the lanes begin, and some where a row still holds a longer run.
        QRandomGenerator random(18);
        for (int set = 0; set < 24; ++set) {
            std::vector<TRect> bounds;
            while (bounds.size() < RowLanes::Count) {
                const int width = random.bounded(30, 1000);
                const int height
                    = random.bounded(std::max(30, width / 2), std::min(1000, 2 * width));
                const TRect r { 500 - width / 2, 500 - height / 2, 500 - width / 2 + width,
                    500 - height / 2 + height };
                if (r.Top + r.Bottom == 1000 && EllipseStroke::SuitsEllipse(r))
                    bounds.push_back(r);
            }
            addRows(qPrintable(QStringLiteral("random %1").arg(set)), bounds);
            // NOTE: four of one size go into lanes in the band where they begin to walk rows,
            // which, a band being a pair of rows, is where a row may still hold a longer run.
            addRows(qPrintable(QStringLiteral("random %1, the first four times").arg(set)),
                std::vector<TRect>(RowLanes::Count, bounds.front()));
        }
    }
    void lanesWriteWhatTheStrokesWriteAlone()
    {
        QFETCH(std::vector<TRect>, bounds);
        QFETCH(std::int64_t, pairs);
        QFETCH(bool, vector);
        int width = 0;
        int height = 0;
        for (const TRect& r : bounds) {
            width = std::max(width, r.Right + 1);
            height = std::max(height, r.Bottom + 1);
        }
        for (const TRect& r : bounds)
            QVERIFY(EllipseStroke::SuitsEllipse(r));
        QImage expected(width, height, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QImage actual = expected.copy();

        Strokes alone = strokesOf(bounds);
        QVERIFY(!walk(alone, expected, pairs, nullptr));
        Strokes together = strokesOf(bounds);
        QVERIFY(walk(together, actual, pairs, vector ? WalkLanesVector : WalkLanesPlain));
        QCOMPARE(actual, expected);
        for (std::size_t i = 0; i < RowLanes::Count; ++i)
            QCOMPARE(together[i].Next(), -1);
    }

    // The kernels agree on any sums, also where rows hold runs of several columns, which the
    // strokes' own rows did not in any walk tried: a lane walks them alone while the others
    // stand.
    void vectorLanesAgreeWithPlainOnes_data()
    {
        QTest::addColumn<StartSums>("start");
        QTest::addColumn<int>("rows");
        QTest::newRow("a step or none") << StartSums { 2, 3, 6, -1, 1 } << 6;
        QTest::newRow("a run at once") << StartSums { -10, 0, 3, 0, 1 } << 5;
        QTest::newRow("runs later") << StartSums { 8, 9, 5, -2, 1 } << 7;
    }
    void vectorLanesAgreeWithPlainOnes()
    {
        if (!VectorLanes())
            QSKIP("the processor has no vector lanes");
        QFETCH(StartSums, start);
        QFETCH(int, rows);
        constexpr int width = 256;
        constexpr int height = 32;
        LaneSums plain;
        for (int lane = 0; lane < LaneSums::Lanes; ++lane) {
            for (int sum = 0; sum < LaneSums::Left; ++sum)
                plain.Sums[sum][lane] = start[std::size_t(sum)] + (sum == 0 ? 3 * lane : lane % 2);
            plain.Sums[LaneSums::Left][lane] = 100 - 20 * lane;
            plain.Sums[LaneSums::Right][lane] = 140 + 20 * lane;
        }
        LaneSums vector = plain;
        QImage expected(width, height, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QImage actual = expected.copy();
        const auto run = [&](LaneKernel kernel, LaneSums& lanes, QImage& image) {
            auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
            kernel(lanes, rows, bits, bits + (height - 1) * width, width, pen);
        };
        run(WalkLanesPlain, plain, expected);
        run(WalkLanesVector, vector, actual);
        QCOMPARE(actual, expected);
        for (int sum = 0; sum < LaneSums::Count; ++sum) {
            for (int lane = 0; lane < LaneSums::Lanes; ++lane)
                QCOMPARE(vector.Sums[sum][lane], plain.Sums[sum][lane]);
        }
    }
};

QTEST_GUILESS_MAIN(TestRowLanes)
#include "tst_row_lanes.moc"
