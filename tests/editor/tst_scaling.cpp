#include "editor_start.h"
#include "toolkit_test_main.h"

#include <QFontMetrics>
#include <QScreen>
#include <QTest>

namespace {

// value * m / d rounded to the nearest pixel.
int scaled(int value, int m, int d)
{
    return int(std::lround(double(value) * m / d));
}

} // namespace

// The form is stored for 96 pixels per inch and a font 13 pixels high; on the screen this test
// runs on, the font follows the screen and the controls the font.
class TestScaling : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void fontFollowsTheScreen();
    void controlsFollowTheFont();
    void outerSizeStaysAsStored();
    void cleanupTestCase();

private:
    int m_ppi = 96;
    int m_textHeight = 13;
};

void TestScaling::initTestCase()
{
    m_ppi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    StartEditorForm();
    m_textHeight = QFontMetrics(MainForm->Font()->ToQFont()).height();
    qInfo("%d pixels per inch: font \"%s\" %d pixels, text height %d", m_ppi,
        qPrintable(QFontInfo(MainForm->Font()->ToQFont()).family()), -MainForm->Font()->Height(),
        m_textHeight);
}

void TestScaling::fontFollowsTheScreen()
{
    QCOMPARE(MainForm->Font()->Height(), -scaled(11, m_ppi, 96));
    QCOMPARE(MainForm->PixelsPerInch(), m_ppi);
    // NOTE: the face standing in for the stored one is as high as it at the stored size, so that
    // nothing scales on a screen like the one the form was made on.
    if (m_ppi == 96)
        QCOMPARE(m_textHeight, 13);
}

void TestScaling::controlsFollowTheFont()
{
    const auto size = [&](int value) { return scaled(value, m_textHeight, 13); };
    QCOMPARE(MainForm->Panel2->Height(), size(60));
    QCOMPARE(MainForm->Panel1->Width(), size(66));
    QCOMPARE(MainForm->Panel3->Width(), size(65));
    QCOMPARE(MainForm->ToolBar3->Width(), size(256));
    QCOMPARE(MainForm->ToolBar2->Height(), size(177));
    QCOMPARE(MainForm->ToolBar2->ButtonWidth(), size(32));
    QCOMPARE(MainForm->ToolBar3->ButtonHeight(), size(29));
    // The canvas grows to its scroll box when the form is first laid out, but never below its own.
    QCOMPARE(MainForm->CanvasBox->Width(), std::max(size(446), MainForm->ScrollBox1->Width()));
    QCOMPARE(MainForm->CanvasBox->Height(), std::max(size(308), MainForm->ScrollBox1->Height()));
    QCOMPARE(MainForm->FirstColor->Left(), size(17));
    QCOMPARE(MainForm->SecondColor->Top(), size(32));
}

void TestScaling::outerSizeStaysAsStored()
{
    QCOMPARE(MainForm->Width(), 446);
    QCOMPARE(MainForm->Height(), 391);
}

void TestScaling::cleanupTestCase()
{
    EndEditorForm();
}

TK_TEST_MAIN(TestScaling)
#include "tst_scaling.moc"
