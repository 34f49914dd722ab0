#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

// A call that must not nest: asked again while it runs, as by a handler that resizes its own
// control from its resize event, it runs once more on the next turn of the event loop rather
// than inside itself, so that a feedback loop goes through the event loop, not the stack. The
// context owns it; a run owed when the context goes is dropped.
class CoalescedCall {
public:
    template <typename Call> void Run(QObject* context, Call call)
    {
        if (m_running) {
            if (!m_owed) {
                m_owed = true;
                QMetaObject::invokeMethod(
                    context,
                    [this, context, call] {
                        m_owed = false;
                        Run(context, call);
                    },
                    Qt::QueuedConnection);
            }
            return;
        }
        const QPointer<QObject> alive(context);
        m_running = true;
        call();
        // NOTE: the call may have freed the context, and this with it.
        if (alive)
            m_running = false;
    }

private:
    bool m_running = false;
    bool m_owed = false;
};
