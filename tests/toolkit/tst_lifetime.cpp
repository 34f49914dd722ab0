#include "application.h"
#include "button.h"
#include "edit.h"
#include "form.h"
#include "menus.h"
#include "panel.h"
#include "tool_button.h"
#include "toolbar.h"
#include "toolkit_test_main.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

// A form that says when its own destructor has run, before the toolkit's part of it goes.
class TTeardownForm : public TForm {
public:
    explicit TTeardownForm(bool& gone)
        : TForm(nullptr)
        , m_gone(gone)
    {
    }
    ~TTeardownForm() override { m_gone = true; }

private:
    // Bound to the test's own variable, which must outlive the form: the destructor writes through
    // it.
    bool& m_gone;
};

// The form is passed as the owner while parent is where the panel is placed, which may be the form
// or a panel on it. Alignment comes last, so it starts from the 40 x 30 size.
TPanel* alignedPanel(TForm& form, TWinControl* parent, TAlign align)
{
    auto* panel = new TPanel(&form);
    panel->SetParent(parent);
    panel->SetBounds(0, 0, 40, 30);
    panel->SetAlign(align);
    return panel;
}

} // namespace

class TestLifetime : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noResizeHandlerRunsInTeardown();
    void resizeHandlerFreesOrAddsASibling_data();
    void resizeHandlerFreesOrAddsASibling();
    void showModalEndsWhenItsFormGoes_data();
    void showModalEndsWhenItsFormGoes();
    void itemFreedAloneLeavesItsDropDown();
    void toolButtonsOutlivingTheirToolbarKeepTheirFaces();
    void widgetsLeftToTheirWindowReachNoFreedControl_data();
    void widgetsLeftToTheirWindowReachNoFreedControl();
};

void TestLifetime::initTestCase()
{
    InitializeApplication("tst_lifetime");
}

// Each aligned control that goes asks for a layout that would resize its siblings; none of
// their handlers runs once the form's destruction has begun.
void TestLifetime::noResizeHandlerRunsInTeardown()
{
    bool gone = false;
    int late = 0;
    auto* form = new TTeardownForm(gone);
    form->SetBounds(0, 0, 300, 200);
    for (TAlign align : { alTop, alLeft, alClient, alBottom, alRight }) {
        TPanel* panel = alignedPanel(*form, form, align);
        // Layouts while the form is alive add 0; only a call made after the flag is raised counts.
        // Both captured variables are declared before the form and outlast it.
        panel->OnResize = TNotifyEvent([&](TObject*) { late += gone ? 1 : 0; });
    }
    form->HandleNeeded();
    delete form;
    // Without the flag set, a count of 0 would prove nothing, as the handler counts only once it
    // is raised.
    QVERIFY(gone);
    QCOMPARE(late, 0);
}

void TestLifetime::resizeHandlerFreesOrAddsASibling_data()
{
    // An index into the test's panels array; -1 frees none.
    QTest::addColumn<int>("freed");
    QTest::addColumn<bool>("adds");
    QTest::newRow("frees the next sibling") << 1 << false;
    QTest::newRow("frees the last sibling") << 2 << false;
    QTest::newRow("adds a sibling") << -1 << true;
}

// A layout whose first resize handler frees or adds a child places what is left.
void TestLifetime::resizeHandlerFreesOrAddsASibling()
{
    QFETCH(int, freed);
    QFETCH(bool, adds);
    TForm form(nullptr);
    auto* box = new TPanel(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 200, 100);
    TPanel* panels[] = { alignedPanel(form, box, alTop), alignedPanel(form, box, alTop),
        alignedPanel(form, box, alClient) };
    form.HandleNeeded();
    // The pointer clears itself once the panel is deleted, so a handler that runs again deletes
    // null, which does nothing. For -1 it is null from the start.
    QPointer<TPanel> victim = freed >= 0 ? panels[freed] : nullptr;
    panels[0]->OnResize = TNotifyEvent([&](TObject*) {
        delete victim.data();
        // The handler can run again for the layout that the new panel causes. The count is then 4,
        // so only one panel is added.
        if (adds && box->ControlCount() == 3)
            alignedPanel(form, box, alTop);
    });
    // Widening the box from 200 to 300 resizes the first top panel, which calls its handler while
    // the layout is under way.
    box->SetWidth(300);
    QCOMPARE(box->ControlCount(), adds ? 4 : 2);
    // The layout ran again for the children the handler left: laying them out once more
    // changes nothing.
    std::vector<TRect> placed;
    for (int i = 0; i < box->ControlCount(); ++i)
        placed.push_back(box->Controls(i)->BoundsRect());
    // The handler is taken off first, so that Realign shows the layout's own result.
    panels[0]->OnResize = TNotifyEvent();
    box->Realign();
    for (int i = 0; i < box->ControlCount(); ++i) {
        QCOMPARE(box->Controls(i)->BoundsRect(), placed[std::size_t(i)]);
        // The children are aligned to the top or to the client, so each spans the box's width less
        // the inset on both sides.
        QCOMPARE(box->Controls(i)->Width(), 300 - 2 * box->Inset());
    }
}

void TestLifetime::showModalEndsWhenItsFormGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("destroyed") << QStringLiteral("delete");
    QTest::newRow("destroyed later") << QStringLiteral("deleteLater");
    QTest::newRow("hidden") << QStringLiteral("hide");
}

void TestLifetime::showModalEndsWhenItsFormGoes()
{
    QFETCH(QString, how);
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 200, 100);
    const QPointer<TForm> guard(form);
    // A timer of 0 fires only once an event loop runs, and here that is ShowModal's own, so the
    // form goes while the call is still in progress.
    QTimer::singleShot(0, [&] {
        if (how == QLatin1String("delete"))
            delete form;
        else if (how == QLatin1String("deleteLater"))
            form->deleteLater();
        else
            form->Hide();
    });
    // The form may already be destroyed when this returns, so only the returned value is looked
    // at; form is used again in the hidden case alone.
    QCOMPARE(form->ShowModal(), int(mrCancel));
    if (how == QLatin1String("hide")) {
        QVERIFY(guard);
        QVERIFY(!form->Widget()->isVisible());
        QCOMPARE(form->ModalResult(), int(mrCancel));
        delete form;
    } else {
        // After deleteLater the deletion may still be waiting as an event, and this round lets it
        // happen before the guard is checked.
        QCoreApplication::processEvents();
        QVERIFY(!guard);
    }
}

// An item freed while its menu stays leaves its parent's drop-down, which may be open, where it
// is: only an item that goes with its menu takes the drop-down along.
void TestLifetime::itemFreedAloneLeavesItsDropDown()
{
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    auto* file = new TMenuItem(&form);
    menu->Items()->Add(file);
    auto* first = new TMenuItem(&form);
    auto* second = new TMenuItem(&form);
    file->Add(first);
    file->Add(second);
    QTRY_COMPARE(menu->MenuBar()->actions().size(), 1);
    const QPointer<QMenu> dropDown = menu->MenuBar()->actions().at(0)->menu();
    QVERIFY(dropDown);
    QCOMPARE(dropDown->actions().size(), 2);
    delete second;
    QVERIFY2(dropDown, "The drop-down went with one of its items");
    QCOMPARE(dropDown->actions().size(), 1);
}

// Buttons that their form owns outlive a toolbar freed alone, as the children of any container
// do: they keep their widgets and go on working.
void TestLifetime::toolButtonsOutlivingTheirToolbarKeepTheirFaces()
{
    TForm form(nullptr);
    auto* bar = new TToolBar(&form);
    bar->SetParent(&form);
    auto* button = new TToolButton(&form);
    button->SetStyle(tbsCheck);
    button->SetParent(bar);
    int clicks = 0;
    button->OnClick = TNotifyEvent([&](TObject*) { ++clicks; });
    delete bar;
    QVERIFY(!button->Parent());
    QVERIFY(button->Widget());
    button->SetDown(true);
    QVERIFY(button->Down());
    button->Click();
    QCOMPARE(clicks, 1);
    QVERIFY(!button->Down());
}

void TestLifetime::widgetsLeftToTheirWindowReachNoFreedControl_data()
{
    QTest::addColumn<QString>("focused");
    QTest::newRow("button") << QStringLiteral("button");
    QTest::newRow("edit box") << QStringLiteral("edit");
    QTest::newRow("tool button") << QStringLiteral("tool");
}

// The controls of a form that goes leave their widgets to the form's window, which frees them
// last: the focus leaving and the hiding as the window goes reach none of the freed controls.
void TestLifetime::widgetsLeftToTheirWindowReachNoFreedControl()
{
    QFETCH(QString, focused);
    auto* form = new TForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    auto* panel = alignedPanel(*form, form, alClient);
    auto* bar = new TToolBar(form);
    bar->SetParent(panel);
    auto* tool = new TToolButton(form);
    tool->SetParent(bar);
    auto* button = new TButton(form);
    button->SetParent(panel);
    button->SetBounds(10, 40, 80, 25);
    button->SetDefault(true);
    auto* edit = new TEdit(form);
    edit->SetParent(panel);
    edit->SetBounds(10, 70, 80, 25);
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form->Widget()));
    QWidget* target = focused == QLatin1String("button") ? button->Widget()
        : focused == QLatin1String("edit")               ? edit->Widget()
                                                         : tool->Widget();
    target->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(target->hasFocus());
    if (focused == QLatin1String("tool"))
        QTest::keyPress(target, Qt::Key_Space);
    const QPointer<QWidget> widget(target);
    delete form;
    QVERIFY(!widget);
}

TK_TEST_MAIN(TestLifetime)
#include "tst_lifetime.moc"
