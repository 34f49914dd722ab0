#include "form.h"

#include "activation.h"
#include "form_window.h"
#include "forms_host.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QWindow>

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Whether input may reach the widget while the modal window is up: only the modal window's
// own widgets and its own pop-ups take it.
bool takesInputDuringModal(const QWidget* widget, const QWidget* modal)
{
    for (const QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window == modal)
            return true;
        if (!(window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip))
            return false;
    }
    return false;
}

// NOTE: Qt lets input through to a window that a modal one blocks while a pop-up is open, and
// a menu's pop-up may still be open then; so for as long as a form is modal, and until its
// loop has ended, input goes only to the topmost modal window and its pop-ups.
class ModalInputGuard : public QObject {
public:
    explicit ModalInputGuard(QWidget& modal)
        : m_modal(&modal)
    {
        qApp->installEventFilter(this);
    }
    ~ModalInputGuard() override { qApp->removeEventFilter(this); }
    ModalInputGuard(const ModalInputGuard&) = delete;
    ModalInputGuard& operator=(const ModalInputGuard&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isInput(event->type()))
            return false;
        const QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            modal = m_modal;
        return !takesInputDuringModal(qobject_cast<QWidget*>(watched), modal)
            && !qobject_cast<QWindow*>(watched);
    }

private:
    QPointer<QWidget> m_modal;
};

} // namespace

int TForm::ShowModal()
{
    if (m_window->isVisible() || m_modalLoop)
        throw Exception(QStringLiteral("Cannot make a visible window modal"));
    TFormsHost* host = FormsHost();
    TForm* main = host ? host->MainForm() : nullptr;
    const ActivationKeeper activation(main && main != this ? main->Widget() : nullptr);
    m_window->setWindowModality(Qt::ApplicationModal);
    m_modalResult = mrNone;
    const ModalInputGuard guard(*m_window);
    QEventLoop loop;
    m_modalLoop = &loop;
    // NOTE: a handler may hide the form or destroy it while it is shown, and the application's
    // end stops every event loop: each ends this one too, and counts as Cancel.
    const QPointer<TForm> self(this);
    Show();
    // NOTE: the host is asked again on each pass, for the application may go meanwhile.
    while (self && m_modalResult == mrNone && m_window->isVisible()
        && !(FormsHost() && FormsHost()->Terminated()))
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel;
    m_modalLoop = nullptr;
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
    Hide();
    return m_modalResult;
}
