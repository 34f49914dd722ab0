#include "application.h"
#include "class_registry.h"
#include "form.h"
#include "panel.h"
#include "shape.h"
#include "toolkit_test_main.h"

#include <QTest>
#include <QWidget>

#include <vector>

// A form with a strip on top, a column at the left and a box in the rest holding a swatch, as
// a description lays them out; it records its events in the order they come.
class TTreeForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TPanel* Strip MEMBER Strip)
    Q_PROPERTY(TPanel* Column MEMBER Column)
    Q_PROPERTY(TPanel* Box MEMBER Box)
    Q_PROPERTY(TShape* Swatch MEMBER Swatch)
public:
    using TForm::TForm;

    TPanel* Strip = nullptr;
    TPanel* Column = nullptr;
    TPanel* Box = nullptr;
    TShape* Swatch = nullptr;

    Q_INVOKABLE void BoxResize(TObject*)
    {
        Events.push_back(QStringLiteral("resize %1x%2").arg(Box->Width()).arg(Box->Height()));
    }
    Q_INVOKABLE void FormShow(TObject*) { Events.push_back(QStringLiteral("show")); }

    QStringList Events;
};

namespace {

const char* const description = R"(object Tree: TTreeForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  OnShow = FormShow
  object Box: TPanel
    Left = 40
    Top = 30
    Width = 100
    Height = 100
    Align = alClient
    OnResize = BoxResize
    object Swatch: TShape
      Left = 5
      Top = 6
      Width = 20
      Height = 10
      Hint = "swatch"
      ShowHint = true
    end
  end
  object Column: TPanel
    Width = 40
    Align = alLeft
  end
  object Strip: TPanel
    Height = 30
    Align = alTop
  end
end
)";

struct Fixture {
    Fixture()
    {
        ReadDescriptions(
            Form, { { QStringLiteral("Tree.form"), QString::fromUtf8(description) } }, FindClass);
    }
    TTreeForm Form { nullptr };
};

TRect rect(int left, int top, int width, int height)
{
    return TRect { left, top, left + width, top + height };
}

} // namespace

class TestControlTree : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlIsInItsParentsList();
    void laidOutOnceLoadedWithoutEvents();
    void resizeEventsFromTheNativeWindowOnBeforeShow();
    void showHandlerWaitsForTheFirstRestore();
    void childChangeRealignsItsSiblings();
    void hiddenChildGivesUpItsRoom();
    void hitTestFindsTheInnermostControl();
};

void TestControlTree::initTestCase()
{
    InitializeApplication("tst_control_tree");
}

// A control that draws only through its canvas is a child like any other.
void TestControlTree::everyControlIsInItsParentsList()
{
    Fixture f;
    QCOMPARE(f.Form.ControlCount(), 3);
    QCOMPARE(f.Form.Controls(0), f.Form.Box);
    QCOMPARE(f.Form.Box->ControlCount(), 1);
    QCOMPARE(f.Form.Box->Controls(0), f.Form.Swatch);
    QCOMPARE(FindControl(f.Form.Swatch->Widget()), f.Form.Swatch);
    QCOMPARE(f.Form.Swatch->Widget()->parentWidget(), f.Form.Box->ClientWidget());
}

void TestControlTree::laidOutOnceLoadedWithoutEvents()
{
    Fixture f;
    const int w = f.Form.ClientWidth();
    const int h = f.Form.ClientHeight();
    QCOMPARE(f.Form.Strip->BoundsRect(), rect(0, 0, w, 30));
    QCOMPARE(f.Form.Column->BoundsRect(), rect(0, 30, 40, h - 30));
    QCOMPARE(f.Form.Box->BoundsRect(), rect(40, 30, w - 40, h - 30));
    QCOMPARE(f.Form.Swatch->BoundsRect(), rect(5, 6, 20, 10));
    QCOMPARE(f.Form.Box->Widget()->geometry(), QRect(40, 30, w - 40, h - 30));
    QVERIFY(f.Form.Events.isEmpty());
}

// The first resize comes as the native window is made, with the bounds the box has then, and
// before the show handler; later ones follow the box's bounds.
void TestControlTree::resizeEventsFromTheNativeWindowOnBeforeShow()
{
    Fixture f;
    f.Form.HandleNeeded();
    f.Form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.Widget()));
    // NOTE: once shown, the window manager's frame may shrink the client area, which gives a
    // resize of its own.
    QVERIFY2(f.Form.Events.size() >= 2, qPrintable(f.Form.Events.join(QLatin1Char(','))));
    QVERIFY(f.Form.Events[0].startsWith(QStringLiteral("resize ")));
    QCOMPARE(f.Form.Events[1], QStringLiteral("show"));
    const qsizetype before = f.Form.Events.size();
    f.Form.SetClientWidth(f.Form.ClientWidth() + 10);
    QCOMPARE(f.Form.Events.size(), before + 1);
    QCOMPARE(f.Form.Events.last(),
        QStringLiteral("resize %1x%2").arg(f.Form.Box->Width()).arg(f.Form.Box->Height()));
    f.Form.Box->SetLeft(f.Form.Box->Left());
    QCOMPARE(f.Form.Events.size(), before + 1);
}

// A form made visible minimised is not yet shown to the user; its show handler runs when it is
// first restored, and not again on later restores.
void TestControlTree::showHandlerWaitsForTheFirstRestore()
{
    Fixture f;
    f.Form.SetWindowState(wsMinimized);
    f.Form.SetVisible(true);
    QCOMPARE(f.Form.Events.count(QStringLiteral("show")), 0);
    f.Form.SetWindowState(wsNormal);
    QTRY_COMPARE(f.Form.Events.count(QStringLiteral("show")), 1);
    f.Form.SetWindowState(wsMinimized);
    f.Form.SetWindowState(wsNormal);
    QCoreApplication::processEvents();
    QCOMPARE(f.Form.Events.count(QStringLiteral("show")), 1);
}

void TestControlTree::childChangeRealignsItsSiblings()
{
    Fixture f;
    f.Form.Strip->SetHeight(50);
    QCOMPARE(f.Form.Column->Top(), 50);
    QCOMPARE(f.Form.Box->Top(), 50);
    QCOMPARE(f.Form.Box->Height(), f.Form.ClientHeight() - 50);
    f.Form.Column->SetWidth(70);
    QCOMPARE(f.Form.Box->Left(), 70);
}

void TestControlTree::hiddenChildGivesUpItsRoom()
{
    Fixture f;
    f.Form.Column->SetVisible(false);
    QCOMPARE(f.Form.Box->Left(), 0);
    QCOMPARE(f.Form.Box->Width(), f.Form.ClientWidth());
    f.Form.Column->SetVisible(true);
    QCOMPARE(f.Form.Box->Left(), 40);
}

void TestControlTree::hitTestFindsTheInnermostControl()
{
    Fixture f;
    f.Form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(f.Form.Widget()));
    QWidget* client = f.Form.ClientWidget();
    const auto at
        = [&](int x, int y) { return f.Form.ControlAtGlobal(client->mapToGlobal(QPoint(x, y))); };
    QCOMPARE(at(40 + 5, 30 + 6), f.Form.Swatch);
    QCOMPARE(at(40 + 24, 30 + 15), f.Form.Swatch);
    QCOMPARE(at(40 + 25, 30 + 6), f.Form.Box);
    QCOMPARE(at(10, 100), f.Form.Column);
    QCOMPARE(at(10, 10), f.Form.Strip);
    QCOMPARE(f.Form.ControlAtGlobal(client->mapToGlobal(QPoint(5, -3))), nullptr);
}

TK_TEST_MAIN(TestControlTree)
#include "tst_control_tree.moc"
