/*
 * Checks by table that MulDiv rounds the exact quotient to the nearest integer, with halves going
 * away from zero.
 */
#include "sysutils.h"

#include <QTest>

#include <climits>

class TestMulDiv : public QObject {
    Q_OBJECT

private slots:
    void rounds_data();
    void rounds();
};

void TestMulDiv::rounds_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("expected");
    QTest::newRow("a width at text height 25 for 13") << 446 << 25 << 13 << 858;
    // -11 * 120 / 96 is -13.75, so the nearest integer is -14.
    QTest::newRow("a font height at 120 dpi") << -11 << 120 << 96 << -14;
    QTest::newRow("a half rounds up") << 1 << 1 << 2 << 1;
    QTest::newRow("a negative half rounds down") << -1 << 1 << 2 << -1;
    QTest::newRow("below a half") << 4 << 1 << 10 << 0;
    // The product is three times what an int holds, so it must be formed in a wider type.
    QTest::newRow("no overflow on the way") << INT_MAX << 3 << 3 << INT_MAX;
    QTest::newRow("the smallest int") << INT_MIN << 2 << 2 << INT_MIN;
}

void TestMulDiv::rounds()
{
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(number, numerator, denominator), expected);
}

QTEST_APPLESS_MAIN(TestMulDiv)
#include "tst_muldiv.moc"
