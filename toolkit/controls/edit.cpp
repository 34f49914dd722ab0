#include "edit.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace {

class EditWidget : public QLineEdit {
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
        const TEdit* edit = ShownControl<TEdit>(this);
        if (edit && edit->AutoSelect() && !m_keepSelection
            && event->reason() != Qt::MouseFocusReason)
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
    bool m_keepSelection = false;
};

} // namespace

TEdit::TEdit(TComponent* owner)
    : TWinControl(owner)
    , m_lineEdit(new EditWidget)
{
    m_lineEdit->setFocusPolicy(Qt::StrongFocus);
    SetWidget(m_lineEdit);
}

String TEdit::Text() const
{
    return m_lineEdit ? m_lineEdit->text() : String();
}

void TEdit::SetText(const String& value)
{
    if (m_lineEdit)
        m_lineEdit->setText(value);
}
