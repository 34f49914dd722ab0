#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "canvas.h"
#include "toolkit_test_main.h"
#include "viewer_start.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <stdexcept>
#include <vector>

using Thrower = std::function<void()>;
Q_DECLARE_METATYPE(Thrower)
using Resizes = std::function<void()>;

namespace {

// The rings as the viewer's rule lays them out, drawn with the canvas over the form's colour.
QImage referencePicture(const QSize& size, int count)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(ColorToRGB(clBtnFace)));
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    const int sx = cx / count;
    const int sy = cy / count;
    if (sx == 0 || sy == 0)
        return image;
    TCanvas canvas;
    canvas.BeginPaint(painter);
    for (int i = count; i >= 1; --i)
        canvas.Ellipse(cx - sx * i, cy - sy * i, cx + sx * i, cy + sy * i);
    canvas.EndPaint();
    // NOTE: a reference without rings would match a blank window; the outermost ring must show.
    if (image.pixel(cx - sx * count, cy) != qRgb(0, 0, 0))
        qFatal("the reference picture lacks its outermost ring");
    return image;
}

// What the screen shows of the form's client area.
QImage shownClient()
{
    QWidget* window = Form1->Widget();
    QWidget* client = Form1->ClientWidget();
    const QPoint at = client->mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), client->width(), client->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The picture the form should show now: ten rings over its whole client area.
QImage expectedPicture()
{
    return referencePicture(Form1->ClientWidget()->size(), 10);
}

QMessageBox* shownMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void storedValues();
    void menuStructure();
    void firstPaintDrawsTenRings();
    void resizesCoalesceIntoOneCompleteRepaint_data();
    void resizesCoalesceIntoOneCompleteRepaint();
    void handlerErrorIsReportedAndTheLoopGoesOn_data();
    void handlerErrorIsReportedAndTheLoopGoesOn();
    void paintErrorIsReportedAfterThePaint();
    void countItemOpensTheCountDialog();
    void altSentAgainByAReaderKeepsTheKeyboardOnTheBar();
    void exitEndsTheProgramLoop();
    void cleanupTestCase();

private:
    TNotifyEvent m_formPaint;
    std::vector<int> m_countsAtPaint;
};

void TestForm1::initTestCase()
{
    StartViewerForms();
    QVERIFY(Form1 && InputE);
    QCOMPARE(Application->MainForm(), Form1);

    // NOTE: the form's own paint handler still draws; the wrapper only records the count it sees.
    m_formPaint = Form1->OnPaint;
    QVERIFY(m_formPaint);
    Form1->OnPaint = TNotifyEvent([this](TObject* sender) {
        m_countsAtPaint.push_back(Form1->GetEllipseCount());
        m_formPaint.Invoke(sender);
    });
}

void TestForm1::storedValues()
{
    QCOMPARE(Form1->Name(), QStringLiteral("Form1"));
    QCOMPARE(Form1->Left(), 200);
    QCOMPARE(Form1->Top(), 108);
    QCOMPARE(Form1->Width(), 544);
    QCOMPARE(Form1->Height(), 375);
    QCOMPARE(Form1->Caption(), QStringLiteral("Form1"));
    QCOMPARE(Form1->Widget()->windowTitle(), QStringLiteral("Form1"));
    QCOMPARE(Form1->Font()->Name(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(Form1->Font()->Height(), -11);
    QCOMPARE(Form1->Widget()->font().pixelSize(), 11);
    QCOMPARE(Form1->Color(), clBtnFace);
    QCOMPARE(Form1->Menu(), Form1->MainMenu1);
    QCOMPARE(Form1->GetEllipseCount(), 10);
    // The main form's native window exists from CreateForm on, hidden until Run shows it.
    QVERIFY(Form1->Widget()->testAttribute(Qt::WA_WState_Created));
    QVERIFY(!Form1->Widget()->isVisible());
}

void TestForm1::menuStructure()
{
    QVERIFY(Form1->MainMenu1 && Form1->N1 && Form1->N2 && Form1->N3);
    const QList<QAction*> bar = Form1->MainMenu1->MenuBar()->actions();
    QCOMPARE(bar.size(), 2);

    QCOMPARE(bar[0], Form1->N1->Action());
    QCOMPARE(bar[0]->text(), QStringLiteral("Свойства"));
    QVERIFY(bar[0]->menu());
    const QList<QAction*> drop = bar[0]->menu()->actions();
    QCOMPARE(drop.size(), 1);
    QCOMPARE(drop[0], Form1->N3->Action());
    QCOMPARE(drop[0]->text(), QStringLiteral("Количество эллипсов"));

    QCOMPARE(bar[1], Form1->N2->Action());
    QCOMPARE(bar[1]->text(), QStringLiteral("Выход"));
    QVERIFY(!bar[1]->menu());

    for (const QAction* action : { bar[0], bar[1], drop[0] }) {
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(QKeySequence::mnemonic(action->text()).isEmpty());
    }

    // N3's click opens the count dialog, below; N2's ends the program, last.
    QVERIFY(!Form1->N1->OnClick);
}

void TestForm1::firstPaintDrawsTenRings()
{
    Form1->Show();
    QTRY_VERIFY(!m_countsAtPaint.empty());
    QCOMPARE(m_countsAtPaint.front(), 10);
    // The stored bounds are the outer frame, whatever frame the platform draws.
    QTRY_COMPARE(Form1->Widget()->frameGeometry(), QRect(200, 108, 544, 375));
    QCOMPARE(Form1->ClientWidth(), Form1->ClientWidget()->width());
    QCOMPARE(Form1->ClientHeight(), Form1->ClientWidget()->height());
    QTRY_COMPARE(shownClient(), expectedPicture());
}

void TestForm1::resizesCoalesceIntoOneCompleteRepaint_data()
{
    QTest::addColumn<Resizes>("resizes");
    QTest::addColumn<QSize>("outer");

    QTest::newRow("by the program") << Resizes([] {
        Form1->SetBounds(200, 108, 640, 480);
        Form1->SetWidth(420);
        Form1->SetHeight(300);
        Form1->SetBounds(200, 108, 500, 360);
    }) << QSize(500, 360);
    // The frame is the platform's: 2 pixels on each side offscreen.
    QTest::newRow("by the window system") << Resizes([] {
        QWindow* window = Form1->Widget()->windowHandle();
        window->resize(700, 500);
        window->resize(300, 200);
        window->resize(446, 316);
    }) << QSize(450, 320);
    QTest::newRow("too small for rings")
        << Resizes([] { Form1->SetBounds(200, 108, 120, 40); }) << QSize(120, 40);
    QTest::newRow("back to the stored size") << Resizes([] {
        Form1->SetWidth(300);
        Form1->SetBounds(200, 108, 544, 375);
    }) << QSize(544, 375);
}

// Several size changes before the loop runs give one paint, of the whole client area at its
// last size.
void TestForm1::resizesCoalesceIntoOneCompleteRepaint()
{
    QFETCH(Resizes, resizes);
    QFETCH(QSize, outer);

    QTRY_COMPARE(shownClient(), expectedPicture());
    m_countsAtPaint.clear();
    resizes();
    QVERIFY(m_countsAtPaint.empty());
    QTRY_VERIFY(!m_countsAtPaint.empty());
    // NOTE: a second paint would follow within a frame or two; this waits several.
    QTest::qWait(100);
    QCOMPARE(m_countsAtPaint.size(), std::size_t(1));
    QCOMPARE(QSize(Form1->Width(), Form1->Height()), outer);
    QCOMPARE(Form1->Widget()->frameGeometry().size(), outer);
    QCOMPARE(shownClient(), expectedPicture());
}

void TestForm1::handlerErrorIsReportedAndTheLoopGoesOn_data()
{
    QTest::addColumn<Thrower>("thrower");
    QTest::addColumn<QString>("message");

    QTest::newRow("toolkit error")
        << Thrower([] { throw EConvertError(QStringLiteral("'абв' не число")); })
        << QStringLiteral("'абв' не число");
    QTest::newRow("standard error")
        << Thrower([] { throw std::runtime_error("disk full"); }) << QStringLiteral("disk full");
    QTest::newRow("anything else") << Thrower([] { throw 42; }) << QStringLiteral("Unknown error");
}

void TestForm1::handlerErrorIsReportedAndTheLoopGoesOn()
{
    QFETCH(Thrower, thrower);
    QFETCH(QString, message);

    const TNotifyEvent own = Form1->N3->OnClick;
    Form1->N3->OnClick = TNotifyEvent([thrower](TObject*) { thrower(); });

    // The message box runs its own loop; this watcher runs inside it, reads it and closes it.
    QString shownText;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QTimer watcher;
    watcher.setSingleShot(true);
    connect(&watcher, &QTimer::timeout, this, [&] {
        QTRY_VERIFY(shownMessageBox());
        QMessageBox* box = shownMessageBox();
        shownText = box->text();
        shownIcon = box->icon();
        box->close();
    });
    watcher.start(0);
    Form1->N3->Action()->trigger();
    Form1->N3->OnClick = own;

    QCOMPARE(shownText, message);
    QCOMPARE(shownIcon, QMessageBox::Critical);
    QTRY_VERIFY(!shownMessageBox());
    QVERIFY(!Application->Terminated());
    QVERIFY(Form1->Widget()->isVisible());
    m_countsAtPaint.clear();
    Form1->Invalidate();
    QTRY_VERIFY(!m_countsAtPaint.empty());
    QCOMPARE(shownClient(), expectedPicture());
}

// A paint must not run the message box's loop: the report waits until the paint is over.
void TestForm1::paintErrorIsReportedAfterThePaint()
{
    const TNotifyEvent own = Form1->OnPaint;
    bool thrown = false;
    Form1->OnPaint = TNotifyEvent([&](TObject*) {
        if (!thrown) {
            thrown = true;
            throw Exception(QStringLiteral("cannot paint"));
        }
    });
    bool paintingWhileShown = true;
    QString shownText;
    QTimer watcher;
    connect(&watcher, &QTimer::timeout, this, [&] {
        if (QMessageBox* box = shownMessageBox()) {
            watcher.stop();
            paintingWhileShown = Form1->Canvas()->Painting();
            shownText = box->text();
            box->close();
        }
    });
    watcher.start(10);
    Form1->Invalidate();
    QTRY_COMPARE(shownText, QStringLiteral("cannot paint"));
    Form1->OnPaint = own;
    QVERIFY(!paintingWhileShown);
    m_countsAtPaint.clear();
    Form1->Invalidate();
    QTRY_VERIFY(!m_countsAtPaint.empty());
}

// N3's handler asks for the count in the dialog; cancelling it keeps the count and the picture.
void TestForm1::countItemOpensTheCountDialog()
{
    bool shownModally = false;
    QTimer watcher;
    watcher.setSingleShot(true);
    connect(&watcher, &QTimer::timeout, this, [&] {
        QTRY_VERIFY(InputE->Widget()->isVisible());
        shownModally = QApplication::activeModalWidget() == InputE->Widget();
        InputE->SetModalResult(mrCancel);
    });
    watcher.start(0);
    Form1->N3->Action()->trigger();

    QVERIFY(shownModally);
    QTRY_VERIFY(!InputE->Widget()->isVisible());
    QCOMPARE(Form1->GetEllipseCount(), 10);
    QTRY_COMPARE(shownClient(), expectedPicture());
}

// While a screen reader listens to keys, Qt holds each key back and sends it again once the
// reader lets it pass: the Alt sent again leaves the keyboard on the menu bar, where the first
// Alt put it, and Right then moves along the bar.
void TestForm1::altSentAgainByAReaderKeepsTheKeyboardOnTheBar()
{
    Form1->Show();
    QWidget* window = Form1->Widget();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QMenuBar* bar = Form1->MainMenu1->MenuBar();
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt);
    QTRY_COMPARE(bar->activeAction(), Form1->N1->Action());
    QCoreApplication::postEvent(
        window->windowHandle(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    QCoreApplication::postEvent(
        window->windowHandle(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier));
    QCoreApplication::processEvents();
    QCOMPARE(bar->activeAction(), Form1->N1->Action());
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), Form1->N2->Action());
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction());
}

// "Выход", clicked on the menu bar, ends Run, which then destroys the forms.
void TestForm1::exitEndsTheProgramLoop()
{
    bool stuck = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, this, [&] {
        stuck = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(10000);

    QPointer<QWidget> window = Form1->Widget();
    QTimer::singleShot(0, this, [] {
        QMenuBar* bar = Form1->MainMenu1->MenuBar();
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, bar->actionGeometry(Form1->N2->Action()).center());
    });
    Application->Run();

    QVERIFY(!stuck);
    QVERIFY(Application->Terminated());
    QVERIFY(!Application->MainForm());
    QVERIFY(!window);
}

// NOTE: the forms must go before the test's QApplication does. Run destroys them, but a run of
// selected test functions may not reach it.
void TestForm1::cleanupTestCase()
{
    EndViewerForms();
}

TK_TEST_MAIN(TestForm1)
#include "tst_form1.moc"
