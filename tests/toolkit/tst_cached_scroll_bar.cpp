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
};

void TestCachedScrollBar::looksAsTheStyleDraws_data()
{
    QTest::addColumn<Change>("change");
    QTest::newRow("as made") << Change([](QScrollBar&) {});
    QTest::newRow("value") << Change([](QScrollBar& bar) { bar.setValue(40); });
    QTest::newRow("range") << Change([](QScrollBar& bar) { bar.setRange(0, 1000); });
    QTest::newRow("page") << Change([](QScrollBar& bar) { bar.setPageStep(90); });
    QTest::newRow("size") << Change([](QScrollBar& bar) { bar.resize(300, bar.height()); });
    QTest::newRow("disabled") << Change([](QScrollBar& bar) { bar.setEnabled(false); });
    QTest::newRow("thumb held") << Change([](QScrollBar& bar) {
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
    });
    QTest::newRow("value, then back") << Change([](QScrollBar& bar) {
        bar.setValue(70);
        bar.grab();
        bar.setValue(0);
    });
}

void TestCachedScrollBar::looksAsTheStyleDraws()
{
    QFETCH(Change, change);
    CachedScrollBar cached(Qt::Horizontal);
    QScrollBar plain(Qt::Horizontal);
    for (QScrollBar* bar : { static_cast<QScrollBar*>(&cached), &plain }) {
        bar->setRange(0, 100);
        bar->setPageStep(20);
        bar->resize(200, 16);
    }
    // NOTE: the first picture is kept before the change, as a shown bar's would be.
    cached.grab();
    change(cached);
    change(plain);
    QCOMPARE(cached.grab().toImage(), plain.grab().toImage());
}

QTEST_MAIN(TestCachedScrollBar)
#include "tst_cached_scroll_bar.moc"
