#include "context_menu.h"
#include "editor_start.h"
#include "toolkit_test_main.h"

#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>

namespace {

// Gives the form's client area the size, as a person dragging the frame would.
void resizeClient(int width, int height)
{
    MainForm->SetClientWidth(width);
    MainForm->SetClientHeight(height);
}

ControlScrollBar* horz()
{
    return MainForm->ScrollBox1->HorzScrollBar();
}

ControlScrollBar* vert()
{
    return MainForm->ScrollBox1->VertScrollBar();
}

// What holds after every change of size: the canvas at least the box's outer size, both bars,
// ranges from the canvas less the client, the canvas at minus the positions.
void verifyInvariants()
{
    const TScrollBox* box = MainForm->ScrollBox1;
    const TPaintBox* canvas = MainForm->CanvasBox;
    QVERIFY(canvas->Width() >= box->Width());
    QVERIFY(canvas->Height() >= box->Height());
    QVERIFY(horz()->Visible());
    QVERIFY(vert()->Visible());
    const TRect client = box->ClientRect();
    QCOMPARE(horz()->Bar()->maximum(), canvas->Width() - client.Width());
    QCOMPARE(vert()->Bar()->maximum(), canvas->Height() - client.Height());
    QCOMPARE(canvas->Left(), -horz()->Position());
    QCOMPARE(canvas->Top(), -vert()->Position());
}

// The pixels of the client area that are not black, as the window system would show them.
int nonBlackPixels()
{
    const QImage image = MainForm->ScrollBox1->ClientWidget()->grab().toImage().convertToFormat(
        QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += qRgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x])) != qRgb(0, 0, 0);
    }
    return count;
}

} // namespace

class TestCanvasArea : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startState();
    void growth_data();
    void growth();
    void maximisedThenRestored();
    void clampsWhenEnlargedWhileScrolled();
    void blackAtTheFarEnd();
    void scrollBarMenusInRussian();
    void scrollHerePutsTheThumbUnderThePointer_data();
    void scrollHerePutsTheThumbUnderThePointer();
    void cleanupTestCase();
};

void TestCanvasArea::initTestCase()
{
    StartEditorForm();
    QVERIFY(MainForm);
}

// The first resize event, as the native window is made, grows the stored 446 x 308 canvas only
// where the box is larger (on a real desktop its stored 372 x 285, so not at all). At the stored
// client size both bars show: the canvas is higher than the client, and then too wide beside
// the vertical bar.
void TestCanvasArea::startState()
{
    const TScrollBox* box = MainForm->ScrollBox1;
    QSize atShow;
    const TNotifyEvent formShow = MainForm->OnShow;
    MainForm->OnShow = TNotifyEvent([&](TObject* sender) {
        atShow = QSize(box->Width(), box->Height());
        formShow.Invoke(sender);
    });
    MainForm->Show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm->Widget()));
    MainForm->OnShow = formShow;
    const QSize canvas = QSize(446, 308).expandedTo(atShow);
    QCOMPARE(MainForm->CanvasBox->BoundsRect(), (TRect { 0, 0, canvas.width(), canvas.height() }));
    resizeClient(438, 345);
    QCOMPARE(box->BoundsRect(), (TRect { 66, 0, 66 + 372, 285 }));
    const int bar = vert()->Thickness();
    QCOMPARE(box->ClientRect(), (TRect { 0, 0, 368 - bar, 281 - bar }));
    QCOMPARE(horz()->Bar()->maximum(), canvas.width() - 368 + bar);
    QCOMPARE(vert()->Bar()->maximum(), canvas.height() - 281 + bar);
    QCOMPARE(horz()->Position(), 0);
    QCOMPARE(vert()->Position(), 0);
    verifyInvariants();
}

void TestCanvasArea::growth_data()
{
    QTest::addColumn<QSize>("client");
    // Rows run in order on one form: the canvas keeps what the earlier rows grew.
    QTest::newRow("wider, within the canvas") << QSize(438 + 74, 345);
    QTest::newRow("wider, past the canvas") << QSize(438 + 100, 345);
    QTest::newRow("higher, within the canvas") << QSize(438 + 100, 345 + 23);
    QTest::newRow("higher, past the canvas") << QSize(438 + 100, 345 + 60);
    QTest::newRow("shrunk") << QSize(300, 200);
    QTest::newRow("shrunk below the strip") << QSize(100, 40);
    QTest::newRow("back to the stored size") << QSize(438, 345);
}

void TestCanvasArea::growth()
{
    QFETCH(QSize, client);
    const TPaintBox* canvas = MainForm->CanvasBox;
    const QSize before(canvas->Width(), canvas->Height());
    resizeClient(client.width(), client.height());
    const TScrollBox* box = MainForm->ScrollBox1;
    QCOMPARE(QSize(canvas->Width(), canvas->Height()),
        before.expandedTo(QSize(box->Width(), box->Height())));
    verifyInvariants();
}

void TestCanvasArea::maximisedThenRestored()
{
    resizeClient(438, 345);
    const QSize before(MainForm->CanvasBox->Width(), MainForm->CanvasBox->Height());
    MainForm->SetWindowState(wsMaximized);
    QTRY_VERIFY(MainForm->ScrollBox1->Width() > before.width());
    QTRY_VERIFY(MainForm->ScrollBox1->Height() > before.height());
    const QSize maximised(MainForm->ScrollBox1->Width(), MainForm->ScrollBox1->Height());
    QCOMPARE(QSize(MainForm->CanvasBox->Width(), MainForm->CanvasBox->Height()), maximised);
    verifyInvariants();
    MainForm->SetWindowState(wsNormal);
    QTRY_VERIFY(MainForm->ScrollBox1->Width() < maximised.width());
    QCOMPARE(QSize(MainForm->CanvasBox->Width(), MainForm->CanvasBox->Height()), maximised);
    verifyInvariants();
    QVERIFY(horz()->Bar()->maximum() > 446 - MainForm->ScrollBox1->ClientRect().Width());
}

void TestCanvasArea::clampsWhenEnlargedWhileScrolled()
{
    resizeClient(438, 345);
    horz()->SetPosition(INT_MAX);
    vert()->SetPosition(INT_MAX);
    QCOMPARE(horz()->Position(), horz()->Bar()->maximum());
    resizeClient(438 + 150, 345 + 120);
    verifyInvariants();
    QCOMPARE(horz()->Position(), horz()->Bar()->maximum());
    QCOMPARE(vert()->Position(), vert()->Bar()->maximum());
    const TRect client = MainForm->ScrollBox1->ClientRect();
    QCOMPARE(MainForm->CanvasBox->BoundsRect().Right, client.Right);
    QCOMPARE(MainForm->CanvasBox->BoundsRect().Bottom, client.Bottom);
    QCOMPARE(nonBlackPixels(), 0);
}

void TestCanvasArea::blackAtTheFarEnd()
{
    resizeClient(438, 345);
    horz()->SetPosition(INT_MAX);
    vert()->SetPosition(INT_MAX);
    const TRect client = MainForm->ScrollBox1->ClientRect();
    QCOMPARE(MainForm->CanvasBox->Left(), -horz()->Bar()->maximum());
    QCOMPARE(MainForm->CanvasBox->BoundsRect().Right, client.Right);
    QCOMPARE(MainForm->CanvasBox->BoundsRect().Bottom, client.Bottom);
    QCOMPARE(nonBlackPixels(), 0);
    horz()->SetPosition(0);
    vert()->SetPosition(0);
    QCOMPARE(nonBlackPixels(), 0);
}

// Qt's own menu on a scroll bar speaks the interface's language, whatever the locale.
void TestCanvasArea::scrollBarMenusInRussian()
{
    QCOMPARE(ContextMenuEntries(horz()->Bar()),
        (QStringList { "Прокрутить сюда", "К левой границе", "К правой границе",
            "На страницу влево", "На страницу вправо", "Прокрутить влево", "Прокрутить вправо" }));
    QCOMPARE(ContextMenuEntries(vert()->Bar()),
        (QStringList { "Прокрутить сюда", "Вверх", "Вниз", "На страницу вверх", "На страницу вниз",
            "Прокрутить вверх", "Прокрутить вниз" }));
}

void TestCanvasArea::scrollHerePutsTheThumbUnderThePointer_data()
{
    QTest::addColumn<bool>("horizontal");
    // Where along the bar the menu opens, as a share of the bar's length.
    QTest::addColumn<double>("along");
    // Where the thumb ends: "under" the point, or at the "start" or the "end" of the range.
    QTest::addColumn<QString>("expected");
    QTest::newRow("vertical, at its first pixel") << false << 0.0 << "start";
    QTest::newRow("vertical, a third down") << false << 0.33 << "under";
    QTest::newRow("vertical, in the middle") << false << 0.5 << "under";
    QTest::newRow("vertical, at its last pixel") << false << 0.999 << "end";
    QTest::newRow("horizontal, in the middle") << true << 0.5 << "under";
}

// "Scroll here" puts the middle of the thumb, as the style draws it, under the pointer, as far
// as the range lets it.
void TestCanvasArea::scrollHerePutsTheThumbUnderThePointer()
{
    QFETCH(bool, horizontal);
    QFETCH(double, along);
    QFETCH(QString, expected);
    resizeClient(300, 260);
    QScrollBar* bar = (horizontal ? horz() : vert())->Bar();
    QVERIFY(bar->isVisible() && bar->maximum() > 0);
    const int length = horizontal ? bar->width() : bar->height();
    const int point = int(along * length);
    const QPoint at
        = horizontal ? QPoint(point, bar->height() / 2) : QPoint(bar->width() / 2, point);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    menu->actions().front()->trigger();
    menu->close();

    QStyleOptionSlider look;
    look.initFrom(bar);
    look.orientation = bar->orientation();
    if (horizontal)
        look.state |= QStyle::State_Horizontal;
    look.minimum = bar->minimum();
    look.maximum = bar->maximum();
    look.sliderPosition = bar->value();
    look.sliderValue = bar->value();
    look.singleStep = bar->singleStep();
    look.pageStep = bar->pageStep();
    const QRect thumb = bar->style()->subControlRect(
        QStyle::CC_ScrollBar, &look, QStyle::SC_ScrollBarSlider, bar);
    const int middle = horizontal ? thumb.center().x() : thumb.center().y();
    if (expected == QLatin1String("start"))
        QCOMPARE(bar->value(), bar->minimum());
    else if (expected == QLatin1String("end"))
        QCOMPARE(bar->value(), bar->maximum());
    else
        QVERIFY2(std::abs(middle - point) <= 1,
            qPrintable(
                QStringLiteral("thumb's middle at %1, pointer at %2").arg(middle).arg(point)));
}

void TestCanvasArea::cleanupTestCase()
{
    EndEditorForm();
}

TK_TEST_MAIN(TestCanvasArea)
#include "tst_canvas_area.moc"
