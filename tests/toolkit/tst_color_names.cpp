/*
 * Checks the text ColorName gives for a colour: a Russian word for the five constants tried, and a
 * hexadecimal value for a colour without a name.
 */
#include "color_names.h"

#include <QTest>

class TestColorNames : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
};

void TestColorNames::names_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QString>("name");
    QTest::newRow("white") << clWhite << QStringLiteral("белый");
    QTest::newRow("black") << clBlack << QStringLiteral("чёрный");
    QTest::newRow("green") << clGreen << QStringLiteral("зелёный");
    QTest::newRow("red, stored as blue green red") << clRed << QStringLiteral("красный");
    QTest::newRow("blue") << clBlue << QStringLiteral("синий");
    // Red is the lowest byte, 56, then green 34 and blue 12, so the text reverses the bytes of the
    // number.
    QTest::newRow("no name: its value, red first") << TColor(0x123456) << QStringLiteral("#563412");
}

void TestColorNames::names()
{
    QFETCH(TColor, color);
    QFETCH(QString, name);
    QCOMPARE(ColorName(color), name);
}

QTEST_APPLESS_MAIN(TestColorNames)
#include "tst_color_names.moc"
