#include "application.h"
#include "button.h"
#include "form.h"
#include "menus.h"
#include "paint_box.h"
#include "panel.h"
#include "tool_button.h"
#include "toolbar.h"
#include "toolkit_test_main.h"

#include <QAction>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// What raises the handler.
enum class Event {
    ButtonClick,
    ToolButtonClick,
    MenuItemClick,
    PanelResize,
    FormResize,
    PaintBoxPaint,
    FormPaint,
    FormShow,
    TimerResize,
};

// What the handler does before it goes on.
enum class Deed {
    // Frees the control that raised it; for a form's own events, the form's active control.
    FreesItsControl,
    FreesItsForm,
    // Binds another handler to the event that runs it.
    RebindsItself,
};

// A shown form with one control of each kind whose events a handler may free it from.
struct Scene {
    Scene()
        : form(new TForm(nullptr))
        , button(new TButton(form))
        , bar(new TToolBar(form))
        , tool(new TToolButton(form))
        , menu(new TMainMenu(form))
        , item(new TMenuItem(form))
        , panel(new TPanel(form))
        , inner(new TPanel(form))
        , box(new TPaintBox(form))
    {
        form->SetBounds(0, 0, 300, 240);
        button->SetParent(form);
        button->SetBounds(10, 10, 80, 25);
        bar->SetParent(form);
        tool->SetParent(bar);
        menu->Items()->Add(item);
        item->SetCaption(QStringLiteral("Item"));
        form->SetMenu(menu);
        panel->SetParent(form);
        panel->SetBounds(10, 80, 100, 50);
        inner->SetParent(panel);
        inner->SetBounds(0, 0, 40, 20);
        inner->SetAlign(alTop);
        box->SetParent(form);
        box->SetBounds(150, 80, 100, 50);
        form->SetActiveControl(button);
        form->Show();
    }

    TNotifyEvent& EventOf(Event event)
    {
        switch (event) {
        case Event::ButtonClick:
            return button->OnClick;
        case Event::ToolButtonClick:
            return tool->OnClick;
        case Event::MenuItemClick:
            return item->OnClick;
        case Event::PanelResize:
        case Event::TimerResize:
            return panel->OnResize;
        case Event::FormResize:
            return form->OnResize;
        case Event::PaintBoxPaint:
            return box->OnPaint;
        case Event::FormPaint:
            return form->OnPaint;
        case Event::FormShow:
            return form->OnShow;
        }
        Q_UNREACHABLE();
    }

    TControl* ControlOf(Event event)
    {
        switch (event) {
        case Event::ButtonClick:
            return button;
        case Event::ToolButtonClick:
            return tool;
        case Event::MenuItemClick:
            return nullptr;
        case Event::PanelResize:
        case Event::TimerResize:
            return panel;
        case Event::PaintBoxPaint:
            return box;
        case Event::FormResize:
        case Event::FormPaint:
        case Event::FormShow:
            return button;
        }
        Q_UNREACHABLE();
    }

    void Raise(Event event)
    {
        switch (event) {
        case Event::ButtonClick:
            QTest::mouseClick(button->Widget(), Qt::LeftButton);
            break;
        case Event::ToolButtonClick:
            QTest::mouseClick(tool->Widget(), Qt::LeftButton, {}, tool->Widget()->rect().center());
            break;
        case Event::MenuItemClick:
            item->Action()->trigger();
            break;
        case Event::PanelResize:
            panel->SetWidth(panel->Width() + 10);
            break;
        case Event::FormResize:
            form->SetWidth(form->Width() + 10);
            break;
        case Event::PaintBoxPaint:
            box->Widget()->repaint();
            break;
        case Event::FormPaint:
            form->ClientWidget()->repaint();
            break;
        case Event::FormShow:
            form->Hide();
            form->Show();
            break;
        case Event::TimerResize:
            QTimer::singleShot(0, panel, [this] { panel->SetWidth(panel->Width() + 10); });
            break;
        }
    }

    TForm* form;
    TButton* button;
    TToolBar* bar;
    TToolButton* tool;
    TMainMenu* menu;
    TMenuItem* item;
    TPanel* panel;
    TPanel* inner;
    TPaintBox* box;
};

// What a resize handler resizes again.
enum class Feedback { PanelWidensItself, FormFlipsClientWidth, ChildWidensContainer };

// A form whose own destructor frees an aligned control, which would lay out its siblings.
class TFreeingForm : public TForm {
public:
    using TForm::TForm;
    ~TFreeingForm() override { delete m_first; }

    TPanel* m_first = nullptr;
};

} // namespace

class TestReentry : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void handlerFreesWhatRaisedIt_data();
    void handlerFreesWhatRaisedIt();
    void freedInsideAModalLoopOfItsHandler_data();
    void freedInsideAModalLoopOfItsHandler();
    void activeControlFreedThenShownAgain();
    void formDestructorRunsNoHandler();
    void resizeFeedbackLoopsThroughTheEventLoop_data();
    void resizeFeedbackLoopsThroughTheEventLoop();
};

void TestReentry::initTestCase()
{
    InitializeApplication("tst_reentry");
}

void TestReentry::handlerFreesWhatRaisedIt_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<Deed>("deed");
    const std::pair<const char*, Event> events[] = {
        { "button click", Event::ButtonClick },
        { "tool button click", Event::ToolButtonClick },
        { "menu item click", Event::MenuItemClick },
        { "panel resize", Event::PanelResize },
        { "form resize", Event::FormResize },
        { "paint box paint", Event::PaintBoxPaint },
        { "form paint", Event::FormPaint },
        { "form show", Event::FormShow },
        { "resize from a timer", Event::TimerResize },
    };
    const std::pair<const char*, Deed> deeds[] = {
        { "frees its control", Deed::FreesItsControl },
        { "frees its form", Deed::FreesItsForm },
        { "rebinds itself", Deed::RebindsItself },
    };
    for (const auto& [eventName, event] : events) {
        for (const auto& [deedName, deed] : deeds) {
            if (event == Event::MenuItemClick && deed == Deed::FreesItsControl)
                continue;
            QTest::addRow("%s, %s", eventName, deedName) << event << deed;
        }
    }
}

// The handler goes on to the end with its closure whole; afterwards nothing touches what it
// freed, which is gone once the event loop has turned.
void TestReentry::handlerFreesWhatRaisedIt()
{
    QFETCH(Event, event);
    QFETCH(Deed, deed);
    Scene scene;
    QTRY_VERIFY(scene.form->Widget()->isVisible());
    const QPointer<TForm> form(scene.form);
    const QPointer<TControl> control(scene.ControlOf(event));
    const bool active = control && control == scene.form->ActiveControl();
    TNotifyEvent& slot = scene.EventOf(event);
    const auto note = std::make_shared<QString>(QStringLiteral("whole"));
    QString seen;
    slot = TNotifyEvent([&, note](TObject*) {
        if (!seen.isEmpty())
            return;
        if (deed == Deed::FreesItsControl)
            delete control.data();
        else if (deed == Deed::FreesItsForm)
            delete form.data();
        else
            slot = TNotifyEvent();
        seen = *note;
    });
    scene.Raise(event);
    QTRY_COMPARE(seen, QStringLiteral("whole"));
    if (deed == Deed::FreesItsControl) {
        QTRY_VERIFY(!control);
        QVERIFY(form);
        QCOMPARE(form->ActiveControl(), active ? nullptr : scene.button);
    } else if (deed == Deed::FreesItsForm) {
        QTRY_VERIFY(!form);
    }
    delete form.data();
}

void TestReentry::freedInsideAModalLoopOfItsHandler_data()
{
    QTest::addColumn<Event>("event");
    QTest::newRow("button click") << Event::ButtonClick;
    QTest::newRow("panel resize") << Event::PanelResize;
    QTest::newRow("form show") << Event::FormShow;
}

// A handler shows a dialog, whose own handler frees the first handler's form: the form waits
// until the first handler has returned, and goes then.
void TestReentry::freedInsideAModalLoopOfItsHandler()
{
    QFETCH(Event, event);
    Scene scene;
    QTRY_VERIFY(scene.form->Widget()->isVisible());
    const QPointer<TForm> form(scene.form);
    TForm dialog(nullptr);
    dialog.SetBounds(0, 0, 200, 100);
    auto* close = new TButton(&dialog);
    close->SetParent(&dialog);
    close->SetBounds(10, 10, 80, 25);
    // NOTE: the dialog stays up for a turn of its loop after the freeing, as when a person goes
    // on using it, and that turn frees what is due.
    close->OnClick = TNotifyEvent([&](TObject*) {
        delete form.data();
        QTimer::singleShot(0, &dialog, [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            dialog.SetModalResult(mrOk);
        });
    });
    const auto note = std::make_shared<QString>(QStringLiteral("whole"));
    bool entered = false;
    QString seen;
    scene.EventOf(event) = TNotifyEvent([&, note](TObject*) {
        if (entered)
            return;
        entered = true;
        QTimer::singleShot(0, close, [&] { QTest::mouseClick(close->Widget(), Qt::LeftButton); });
        dialog.ShowModal();
        seen = *note;
    });
    scene.Raise(event);
    QTRY_COMPARE(seen, QStringLiteral("whole"));
    QTRY_VERIFY(!form);
}

void TestReentry::activeControlFreedThenShownAgain()
{
    Scene scene;
    QCOMPARE(scene.form->ActiveControl(), scene.button);
    scene.form->Hide();
    delete scene.button;
    QCOMPARE(scene.form->ActiveControl(), nullptr);
    scene.form->Show();
    QVERIFY(scene.form->Widget()->isVisible());
    delete scene.form;
}

// The form is marked as going before its class's own destructor frees anything, so a sibling
// laid out anew runs no handler on the half-destroyed form.
void TestReentry::formDestructorRunsNoHandler()
{
    auto* form = new TFreeingForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    form->m_first = new TPanel(form);
    form->m_first->SetParent(form);
    form->m_first->SetBounds(0, 0, 40, 30);
    form->m_first->SetAlign(alTop);
    auto* sibling = new TPanel(form);
    sibling->SetParent(form);
    sibling->SetAlign(alClient);
    int late = 0;
    sibling->OnResize = TNotifyEvent([&](TObject*) { ++late; });
    form->HandleNeeded();
    late = 0;
    delete form;
    QCOMPARE(late, 0);
}

void TestReentry::resizeFeedbackLoopsThroughTheEventLoop_data()
{
    QTest::addColumn<Feedback>("feedback");
    QTest::newRow("a panel widens itself") << Feedback::PanelWidensItself;
    QTest::newRow("a form flips its client width") << Feedback::FormFlipsClientWidth;
    QTest::newRow("a child widens its container") << Feedback::ChildWidensContainer;
}

// A resize handler that resizes its own control, or the container laying it out, again is
// raised anew on the next turn of the event loop: the stack stays flat, timers go on firing
// meanwhile, and once the handler stops the layout fits what it left.
void TestReentry::resizeFeedbackLoopsThroughTheEventLoop()
{
    QFETCH(Feedback, feedback);
    Scene scene;
    QTRY_VERIFY(scene.form->Widget()->isVisible());
    TPanel* child = scene.inner;
    int runs = 0;
    TNotifyEvent& slot = feedback == Feedback::FormFlipsClientWidth ? scene.form->OnResize
        : feedback == Feedback::PanelWidensItself                   ? scene.panel->OnResize
                                                                    : child->OnResize;
    slot = TNotifyEvent([&](TObject*) {
        ++runs;
        if (feedback == Feedback::FormFlipsClientWidth)
            scene.form->SetClientWidth(scene.form->ClientWidth() == 250 ? 260 : 250);
        else
            scene.panel->SetWidth(scene.panel->Width() + 1);
    });
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(0);
    if (feedback == Feedback::FormFlipsClientWidth)
        scene.form->SetClientWidth(250);
    else
        scene.panel->SetWidth(120);
    QTRY_VERIFY(runs > 200 && ticks > 20);
    slot = TNotifyEvent();
    QTRY_COMPARE(child->Width(), scene.panel->Width() - 2 * scene.panel->Inset());
    delete scene.form;
}

TK_TEST_MAIN(TestReentry)
#include "tst_reentry.moc"
