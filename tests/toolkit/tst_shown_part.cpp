#include "shown_part.h"
#include "toolkit_test_main.h"

#include <QTest>
#include <QWidget>

// What of a widget its parents leave on the screen.
class TestShownPart : public QObject {
    Q_OBJECT

private slots:
    void shownPart_data();
    void shownPart();
};

void TestShownPart::shownPart_data()
{
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QRect>("child");
    QTest::addColumn<QRect>("expected");
    // A window of 200 x 100 holds the panel, which holds the child.
    const QRect panel(20, 10, 100, 60);
    QTest::newRow("wholly inside") << panel << QRect(5, 5, 30, 20) << QRect(0, 0, 30, 20);
    QTest::newRow("past the panel's right edge")
        << panel << QRect(90, 5, 30, 20) << QRect(0, 0, 10, 20);
    QTest::newRow("past the panel's top left")
        << panel << QRect(-5, -8, 30, 20) << QRect(5, 8, 25, 12);
    QTest::newRow("beyond the panel") << panel << QRect(100, 5, 30, 20) << QRect();
    QTest::newRow("inside the panel, past the window")
        << QRect(150, 10, 100, 60) << QRect(40, 5, 30, 20) << QRect(0, 0, 10, 20);
    QTest::newRow("panel beyond the window")
        << QRect(210, 10, 100, 60) << QRect(5, 5, 30, 20) << QRect();
}

// Children of the widget cover it, and Qt's visible region leaves their place out: a window
// filled by its panels would then seem to hold only the strip they leave, and a screen reader
// would find nothing of its controls inside it.
void TestShownPart::shownPart()
{
    QFETCH(QRect, panel);
    QFETCH(QRect, child);
    QFETCH(QRect, expected);
    QWidget window;
    window.resize(200, 100);
    auto* holder = new QWidget(&window);
    holder->setGeometry(panel);
    auto* widget = new QWidget(holder);
    widget->setGeometry(child);
    auto* cover = new QWidget(widget);
    cover->setGeometry(widget->rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(ShownPart(*widget), expected);
    QCOMPARE(ShownPart(window), window.rect());
}

TK_TEST_MAIN(TestShownPart)
#include "tst_shown_part.moc"
