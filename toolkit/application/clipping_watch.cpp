/*
 * Gathers move and resize events into one deferred check per form window. The application-wide
 * filter notes the window and queues Look, which compares each control's clipping with the mark
 * kept on its widget and sends an accessibility event only on a change. The filter never consumes
 * an event.
 */
#include "clipping_watch.h"

#include "control.h"
#include "form_window.h"
#include "shown_part.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

// Whether a reader last heard that the widget's parents clip it away; it goes with the widget.
constexpr char clippedAwayProperty[] = "_tk_clipped_away";

} // namespace

ClippingWatch::ClippingWatch(QObject* parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool ClippingWatch::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Move && type != QEvent::Resize) || !watched->isWidgetType()
        || !QAccessible::isActive())
        return false;
    QWidget* window = static_cast<QWidget*>(watched)->window();
    if (!dynamic_cast<FormWindow*>(window)
        || std::find(m_owed.begin(), m_owed.end(), window) != m_owed.end())
        return false;
    // An empty list means no Look is pending, so a burst of events posts a single call.
    if (m_owed.empty())
        QMetaObject::invokeMethod(this, &ClippingWatch::Look, Qt::QueuedConnection);
    m_owed.emplace_back(window);
    return false;
}

void ClippingWatch::Look()
{
    // Emptied before the loop, so that a move during it queues a fresh Look and leaves this list
    // unchanged.
    const std::vector<QPointer<QWidget>> windows = std::exchange(m_owed, {});
    for (const QPointer<QWidget>& window : windows) {
        if (!window || !window->isVisible())
            continue;
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!FindControl(widget) || !widget->isVisibleTo(window))
                continue;
            const bool clippedAway = ShownPart(*widget).isEmpty();
            // An unset mark reads as false: a control first found clipped is told as hidden, one
            // first found showing is not told.
            if (widget->property(clippedAwayProperty).toBool() == clippedAway)
                continue;
            widget->setProperty(clippedAwayProperty, clippedAway);
            QAccessibleEvent told(
                widget, clippedAway ? QAccessible::ObjectHide : QAccessible::ObjectShow);
            QAccessible::updateAccessibility(&told);
        }
    }
}
