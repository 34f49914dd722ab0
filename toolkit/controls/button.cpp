/*
 * Shows a button through a QPushButton and leaves the choice of default button to the control host
 * at the root of the parent chain. Focus changes and SetDefault ask that host to choose again, and
 * ShowAsDefault puts a choice on the widget. Qt's clicked signal leads to Click, which sets the
 * modal result and runs the handler.
 */
#include "button.h"

#include "control_host.h"
#include "dispatch.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

class ButtonWidget : public QPushButton {
public:
    explicit ButtonWidget(TButton& button)
        : m_button(button)
    {
        setAutoDefault(false);
    }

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
        if (TControlHost* host = GetControlHost(&m_button))
            host->UpdateDefaultButton();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QPushButton::focusOutEvent(event);
        if (TControlHost* host = GetControlHost(&m_button))
            host->UpdateDefaultButton();
    }

private:
    TButton& m_button;
};

} // namespace

TButton::TButton(TComponent* owner)
    : TWinControl(owner)
{
    auto* widget = new ButtonWidget(*this);
    widget->setFocusPolicy(Qt::StrongFocus);
    connect(widget, &QPushButton::clicked, this, [this] { Click(); });
    SetWidget(widget);
}

void TButton::SetCaption(const String& value)
{
    m_caption = value;
    static_cast<QPushButton*>(Widget())->setText(ShownAsWritten(value));
}

void TButton::SetDefault(bool value)
{
    m_default = value;
    // With no host to choose among the buttons, the button shows its own flag directly.
    if (TControlHost* host = GetControlHost(this))
        host->UpdateDefaultButton();
    else
        ShowAsDefault(value);
}

void TButton::ShowAsDefault(bool value)
{
    static_cast<QPushButton*>(Widget())->setDefault(value);
}

void TButton::Click()
{
    // The result is set before OnClick runs, so what the handler does to it comes last.
    if (TControlHost* host = GetControlHost(this); host && m_modalResult != mrNone)
        host->SetModalResult(m_modalResult);
    Dispatch(OnClick, this);
}
