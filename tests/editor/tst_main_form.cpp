#include "editor_start.h"
#include "toolkit_test_main.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMetaProperty>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

namespace {

QString describe(const TRect& r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.Left).arg(r.Top).arg(r.Width()).arg(r.Height());
}

TRect rect(int left, int top, int width, int height)
{
    return TRect { left, top, left + width, top + height };
}

// Gives the form's client area the size, as a person dragging the frame would.
void resizeClient(int width, int height)
{
    MainForm->SetClientWidth(width);
    MainForm->SetClientHeight(height);
}

} // namespace

class TestMainForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void componentReferences();
    void storedValues();
    void regions_data();
    void regions();
    void bottomStripAndLeftColumn();
    void ownScrollBarBelowTheStrip();
    void fileCommandChangesNothing();
    void exitEndsTheProgram();
    void cleanupTestCase();
};

void TestMainForm::initTestCase()
{
    StartEditorForm();
    QVERIFY(MainForm);
    QCOMPARE(Application->MainForm(), MainForm);
    MainForm->Show();
    QVERIFY(QTest::qWaitForWindowExposed(MainForm->Widget()));
}

// The form holds exactly its components, in the order they were added to the window.
void TestMainForm::componentReferences()
{
    QStringList expected { "ScrollBox1", "Panel1", "Panel2", "MainMenu1", "N1", "CanvasBox",
        "ToolBar2" };
    for (int i = 1; i <= 10; ++i)
        expected << QStringLiteral("ToolButton%1").arg(i);
    expected << "Panel3"
             << "FirstColor"
             << "SecondColor"
             << "N2"
             << "ToolBar3";
    for (int i = 17; i <= 32; ++i)
        expected << QStringLiteral("ToolButton%1").arg(i);
    expected << "ToolBar4";
    for (int i = 33; i <= 40; ++i)
        expected << QStringLiteral("ToolButton%1").arg(i);
    expected << "ToolBar1";
    for (int i = 11; i <= 16; ++i)
        expected << QStringLiteral("ToolButton%1").arg(i);

    const QMetaObject* meta = MainForm->metaObject();
    QStringList fields;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty field = meta->property(i);
        fields << QString::fromLatin1(field.name());
        QObject* component = field.read(MainForm).value<QObject*>();
        QVERIFY2(component && component->objectName() == fields.last(), field.name());
    }
    QCOMPARE(fields, expected);
    QCOMPARE(MainForm->ComponentCount(), 54);
}

void TestMainForm::storedValues()
{
    QCOMPARE(MainForm->Caption(), QStringLiteral("Векторный графический редактор"));
    QCOMPARE(MainForm->BoundsRect(), rect(208, 118, 446, 391));
    QCOMPARE(MainForm->Font()->Height(), -11);
    QVERIFY(!MainForm->ShowHint());
    QCOMPARE(Application->Title(), QStringLiteral("dravel"));
    QCOMPARE(MainForm->Widget()->windowIconText(), QStringLiteral("dravel"));

    // The menu bar holds two commands of their own: "Файл" first, then "Выход".
    const QList<QAction*> actions = MainForm->Menu()->MenuBar()->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QStringLiteral("Файл"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Выход"));
    for (QAction* action : actions) {
        QVERIFY(!action->menu());
        QVERIFY(action->shortcut().isEmpty());
    }
}

void TestMainForm::regions_data()
{
    QTest::addColumn<QSize>("client");
    QTest::newRow("stored") << QSize(438, 345);
    QTest::newRow("wider") << QSize(900, 345);
    QTest::newRow("narrower") << QSize(200, 345);
    QTest::newRow("taller") << QSize(438, 700);
    QTest::newRow("strip high") << QSize(438, 60);
    QTest::newRow("narrower than the column") << QSize(40, 200);
}

// The bottom strip takes the full width, the left column the height above it, the canvas area
// the rest.
void TestMainForm::regions()
{
    QFETCH(QSize, client);
    resizeClient(client.width(), client.height());
    const int w = MainForm->ClientWidth();
    const int h = MainForm->ClientHeight();
    QCOMPARE(QSize(w, h), client);
    QCOMPARE(describe(MainForm->Panel2->BoundsRect()), describe(rect(0, h - 60, w, 60)));
    QCOMPARE(describe(MainForm->Panel1->BoundsRect()), describe(rect(0, 0, 66, h - 60)));
    const TRect canvasArea
        = w > 66 && h > 60 ? rect(66, 0, w - 66, h - 60) : MainForm->ScrollBox1->BoundsRect();
    QCOMPARE(describe(MainForm->ScrollBox1->BoundsRect()), describe(canvasArea));
    QVERIFY(!MainForm->VertScrollBar()->Visible());
}

// Inside the strip the three parts keep their widths side by side; inside the column the
// primitive palette keeps its height on top and the instrument palette takes the rest.
void TestMainForm::bottomStripAndLeftColumn()
{
    resizeClient(438, 345);
    QCOMPARE(describe(MainForm->Panel3->BoundsRect()), describe(rect(0, 0, 65, 60)));
    QCOMPARE(describe(MainForm->ToolBar3->BoundsRect()), describe(rect(65, 0, 256, 60)));
    QCOMPARE(describe(MainForm->ToolBar4->BoundsRect()), describe(rect(321, 0, 144, 60)));
    QCOMPARE(describe(MainForm->ToolBar2->BoundsRect()), describe(rect(0, 0, 66, 177)));
    QCOMPARE(describe(MainForm->ToolBar1->BoundsRect()), describe(rect(0, 177, 66, 108)));
    QCOMPARE(describe(MainForm->FirstColor->BoundsRect()), describe(rect(17, 2, 32, 28)));
    QCOMPARE(describe(MainForm->SecondColor->BoundsRect()), describe(rect(17, 32, 32, 27)));

    resizeClient(600, 500);
    QCOMPARE(describe(MainForm->ToolBar4->BoundsRect()), describe(rect(321, 0, 144, 60)));
    QCOMPARE(describe(MainForm->ToolBar1->BoundsRect()), describe(rect(0, 177, 66, 263)));
}

// A client area lower than the strip scrolls over the strip's 60 pixels with the form's own
// vertical bar; the left column has no height then, and nothing scrolls sideways.
void TestMainForm::ownScrollBarBelowTheStrip()
{
    resizeClient(438, 40);
    ControlScrollBar* bar = MainForm->VertScrollBar();
    QVERIFY(bar->Visible());
    QVERIFY(bar->Bar()->isVisibleTo(MainForm->Widget()));
    const int w = MainForm->ClientWidth();
    QCOMPARE(w, 438 - bar->Thickness());
    QCOMPARE(MainForm->ClientHeight(), 40);
    QCOMPARE(bar->Bar()->maximum(), 20);
    QCOMPARE(describe(MainForm->Panel2->BoundsRect()), describe(rect(0, 0, w, 60)));
    QCOMPARE(MainForm->Panel1->Height(), 0);

    bar->SetPosition(100);
    QCOMPARE(bar->Position(), 20);
    QCOMPARE(describe(MainForm->Panel2->BoundsRect()), describe(rect(0, -20, w, 60)));
    QCOMPARE(MainForm->Panel2->Widget()->geometry(), QRect(0, -20, w, 60));

    // Growing back takes the bar away and puts the strip at the bottom again.
    resizeClient(438, 345);
    QVERIFY(!bar->Visible());
    QCOMPARE(MainForm->ClientWidth(), 438);
    QCOMPARE(describe(MainForm->Panel2->BoundsRect()), describe(rect(0, 285, 438, 60)));
}

void TestMainForm::fileCommandChangesNothing()
{
    resizeClient(438, 345);
    const QImage before = MainForm->Widget()->grab().toImage();
    MainForm->N2->Click();
    QCoreApplication::processEvents();
    QCOMPARE(MainForm->Widget()->grab().toImage(), before);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(!Application->Terminated());
}

void TestMainForm::exitEndsTheProgram()
{
    MainForm->N1->Click();
    QVERIFY(Application->Terminated());
}

void TestMainForm::cleanupTestCase()
{
    EndEditorForm();
}

TK_TEST_MAIN(TestMainForm)
#include "tst_main_form.moc"
