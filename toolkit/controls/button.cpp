/*
 * Joins a Qt push button to the form's dialog logic. A click in the widget reaches Click, which
 * hands the modal result to the host and then raises OnClick, while focus changes make the host
 * choose the default button again.
 */
#include "button.h"

#include "control_host.h"
#include "dispatch.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class ButtonWidget : public QPushButton {
public:
    // An auto-default button in a dialog would make itself the default on gaining focus, a choice
    // left to the host here.
    ButtonWidget() { setAutoDefault(false); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // NOTE: a default QPushButton would click itself on Enter with any modifier held; the
        // form decides what Enter presses.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // An ignored key event goes on to the parent widget.
            event->ignore();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QPushButton::focusInEvent(event);
        FocusChanged();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QPushButton::focusOutEvent(event);
        FocusChanged();
    }

private:
    void FocusChanged()
    {
        // Without a host there is no default button to update.
        if (TControlHost* host = GetControlHost(ShownControl<TButton>(this)))
            host->UpdateDefaultButton();
    }
};

} // namespace

TButton::TButton(TComponent* owner)
    : TWinControl(owner)
    , m_pushButton(new ButtonWidget)
{
    m_pushButton->setFocusPolicy(Qt::StrongFocus);
    connect(m_pushButton, &QPushButton::clicked, this, [this] { Click(); });
    SetWidget(m_pushButton);
}

void TButton::SetCaption(const String& value)
{
    m_caption = value;
    // The guarded pointer is null once the widget is gone; the caption is stored regardless.
    if (m_pushButton)
        m_pushButton->setText(ShownAsWritten(value));
}

void TButton::SetDefault(bool value)
{
    m_default = value;
    // A host decides which button looks default; without one the button shows its own flag.
    if (TControlHost* host = GetControlHost(this))
        host->UpdateDefaultButton();
    else
        ShowAsDefault(value);
}

void TButton::ShowAsDefault(bool value)
{
    if (m_pushButton)
        m_pushButton->setDefault(value);
}

void TButton::Click()
{
    // The result is set before OnClick, so the handler runs with it in place.
    if (TControlHost* host = GetControlHost(this); host && m_modalResult != mrNone)
        host->SetModalResult(m_modalResult);
    Dispatch(OnClick, this);
}
