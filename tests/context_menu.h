#pragma once

// The entries of the context menu a widget opens on a right click at its centre, as shown
// (without access marks and shortcuts); the menu is closed again.
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <memory>

inline QStringList ContextMenuEntries(QWidget* widget)
{
    const auto entries = std::make_shared<QStringList>();
    const auto read = [entries] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator())
                entries->append(
                    action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
        }
        menu->close();
    };
    // NOTE: some widgets run their menu's own loop, others pop it up and return.
    QTimer::singleShot(0, widget, read);
    const QPoint at = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    read();
    return *entries;
}
