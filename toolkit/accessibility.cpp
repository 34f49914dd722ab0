#include "accessibility.h"

#include "form_window.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A form's window: otherwise a plain widget, which a screen reader takes for a filler.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    // NOTE: the border style sets the window's type after the window is made, so the role is
    // read when asked.
    QAccessible::Role role() const override
    {
        return widget()->windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.modal = widget()->isModal();
        return state;
    }
};

QAccessibleInterface* formFactory(const QString& className, QObject* object)
{
    // NOTE: a form's window has no meta-object of its own: Qt asks for it by QWidget's name.
    if (className != QLatin1String("QWidget"))
        return nullptr;
    if (auto* window = dynamic_cast<FormWindow*>(object))
        return new FormAccessible(window);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(formFactory);
}
