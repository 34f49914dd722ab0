#include "cached_scroll_bar.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <functional>

using Change = std::function<void(QScrollBar&)>;
Q_DECLARE_METATYPE(Change)

// The bar that keeps its picture looks as the style's own bar does in the same state, after
// each kind of change: a stale picture would show the old state.
class TestCachedScrollBar : public QObject {
    Q_OBJECT

private slots:
    void looksAsTheStyleDraws_data();
    void looksAsTheStyleDraws();
    void verticalBarOfEveryLengthLooksAsTheStyleDraws();
};

void TestCachedScrollBar::looksAsTheStyleDraws_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<Change>("change");
    const std::pair<const char*, Change> changes[] = {
        { "as made", [](QScrollBar&) {} },
        { "value", [](QScrollBar& bar) { bar.setValue(40); } },
        { "range", [](QScrollBar& bar) { bar.setRange(0, 1000); } },
        { "page", [](QScrollBar& bar) { bar.setPageStep(90); } },
        { "size",
            [](QScrollBar& bar) {
                bar.resize(bar.orientation() == Qt::Horizontal ? QSize(300, 16) : QSize(16, 300));
            } },
        // NOTE: a long bar is drawn in many bands, its thumb across the seams of some.
        { "long, thumb in the middle",
            [](QScrollBar& bar) {
                bar.resize(bar.orientation() == Qt::Horizontal ? QSize(1000, 16) : QSize(16, 1000));
                bar.setValue(50);
            } },
        { "disabled", [](QScrollBar& bar) { bar.setEnabled(false); } },
        { "thumb held",
            [](QScrollBar& bar) {
                QStyleOptionSlider option;
                option.initFrom(&bar);
                option.orientation = bar.orientation();
                option.minimum = bar.minimum();
                option.maximum = bar.maximum();
                option.pageStep = bar.pageStep();
                option.sliderPosition = bar.sliderPosition();
                option.sliderValue = bar.value();
                const QRect thumb = bar.style()->subControlRect(
                    QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
                QTest::mousePress(&bar, Qt::LeftButton, {}, thumb.center());
            } },
        { "value, then back",
            [](QScrollBar& bar) {
                bar.setValue(70);
                bar.grab();
                bar.setValue(0);
            } },
        { "value, then page",
            [](QScrollBar& bar) {
                bar.setValue(70);
                bar.grab();
                bar.setPageStep(5);
            } },
        { "value to either end",
            [](QScrollBar& bar) {
                bar.setValue(bar.maximum());
                bar.grab();
                bar.setValue(bar.minimum());
            } },
    };
    for (const Qt::Orientation orientation : { Qt::Horizontal, Qt::Vertical }) {
        for (const auto& [name, change] : changes) {
            QTest::addRow("%s, %s", orientation == Qt::Horizontal ? "horizontal" : "vertical", name)
                << orientation << change;
        }
    }
}

void TestCachedScrollBar::looksAsTheStyleDraws()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(Change, change);
    CachedScrollBar cached(orientation);
    QScrollBar plain(orientation);
    for (QScrollBar* bar : { static_cast<QScrollBar*>(&cached), &plain }) {
        bar->setRange(0, 100);
        bar->setPageStep(20);
        bar->resize(orientation == Qt::Horizontal ? QSize(200, 16) : QSize(16, 200));
    }
    // NOTE: the first picture is kept before the change, as a shown bar's would be.
    cached.grab();
    change(cached);
    change(plain);
    QCOMPARE(cached.grab().toImage(), plain.grab().toImage());
}

// A vertical bar is drawn in bands of rows: its picture must not show where they meet, whatever
// the bar's length and wherever its thumb.
void TestCachedScrollBar::verticalBarOfEveryLengthLooksAsTheStyleDraws()
{
    for (int length = 1; length <= 400; ++length) {
        for (const int value : { 0, 37, 100 }) {
            CachedScrollBar cached(Qt::Vertical);
            QScrollBar plain(Qt::Vertical);
            for (QScrollBar* bar : { static_cast<QScrollBar*>(&cached), &plain }) {
                bar->setRange(0, 100);
                bar->setPageStep(std::max(1, length / 3));
                bar->resize(16, length);
                bar->setValue(value);
            }
            if (cached.grab().toImage() != plain.grab().toImage())
                QFAIL(qPrintable(QStringLiteral("length %1, value %2").arg(length).arg(value)));
        }
    }
}

QTEST_MAIN(TestCachedScrollBar)
#include "tst_cached_scroll_bar.moc"
