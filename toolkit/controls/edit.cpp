#include "edit.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {

class EditWidget : public QLineEdit {
public:
    explicit EditWidget(TEdit& edit)
        : m_edit(edit)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QLineEdit::showEvent(event);
        // A dialog's caption says what its box asks for; a screen reader names the box by it
        // when nothing else names it.
        // FIXME: a caption changed while the box is shown is not followed.
        if (accessibleName().isEmpty() && window()->windowType() == Qt::Dialog)
            setAccessibleName(window()->windowTitle());
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (m_edit.AutoSelect() && !m_keepSelection && event->reason() != Qt::MouseFocusReason)
            selectAll();
        m_keepSelection = false;
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        // Leaving with the window keeps the state for the focus's return; leaving for another
        // control does not.
        m_keepSelection = event->reason() == Qt::ActiveWindowFocusReason
            || event->reason() == Qt::PopupFocusReason;
        QLineEdit::focusOutEvent(event);
    }

private:
    TEdit& m_edit;
    bool m_keepSelection = false;
};

} // namespace

TEdit::TEdit(TComponent* owner)
    : TWinControl(owner)
{
    auto* widget = new EditWidget(*this);
    widget->setFocusPolicy(Qt::StrongFocus);
    SetWidget(widget);
}

QLineEdit* TEdit::LineEdit() const
{
    return static_cast<QLineEdit*>(Widget());
}

String TEdit::Text() const
{
    return LineEdit()->text();
}

void TEdit::SetText(const String& value)
{
    LineEdit()->setText(value);
}
