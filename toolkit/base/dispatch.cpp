#include "dispatch.h"

#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

ErrorReport installed = nullptr;

// A handler that runs: its sender, and the one it runs inside.
class RunningHandler;
const RunningHandler* innermost = nullptr;

// Components whose destruction waits for a handler of theirs to return.
std::vector<TComponent*>& held()
{
    static std::vector<TComponent*> components;
    return components;
}

// Hands the held components whose handlers have all returned back to the event loop.
void releaseHeld()
{
    auto& components = held();
    const auto released = std::stable_partition(components.begin(), components.end(),
        [](const TComponent* component) { return HandlerRunningFor(component); });
    const std::vector<TComponent*> due(released, components.end());
    components.erase(released, components.end());
    for (TComponent* component : due)
        component->deleteLater();
}

// Stands for a handler on the stack for the length of its call, thrown out of or not.
class RunningHandler {
public:
    explicit RunningHandler(TObject* sender)
        : m_sender(sender)
        , m_outer(innermost)
    {
        innermost = this;
    }
    ~RunningHandler()
    {
        innermost = m_outer;
        if (!held().empty())
            releaseHeld();
    }
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;

    const QPointer<TObject> m_sender;
    const RunningHandler* const m_outer;
};

} // namespace

bool HandlerRunning()
{
    return innermost != nullptr;
}

bool HandlerRunningFor(const TComponent* component)
{
    for (const RunningHandler* frame = innermost; frame; frame = frame->m_outer) {
        for (const auto* sender = qobject_cast<const TComponent*>(frame->m_sender.data()); sender;
             sender = sender->Owner()) {
            if (sender == component)
                return true;
        }
    }
    return false;
}

void HoldUntilHandlersReturn(TComponent* component)
{
    held().push_back(component);
}

void SetErrorReport(ErrorReport report)
{
    installed = report;
}

void Dispatch(const TNotifyEvent& handler, TObject* sender, ReportWhen report)
{
    if (!handler)
        return;
    // NOTE: a component that is going, or whose owner is, raises no more events.
    if (const auto* component = qobject_cast<const TComponent*>(sender);
        component && component->BeingDestroyed())
        return;
    // NOTE: the handler is a member of its sender, which the handler may free or rebind.
    const TNotifyEvent call = handler;
    QString message;
    try {
        const RunningHandler running(sender);
        call.Invoke(sender);
        return;
    } catch (const Exception& error) {
        message = error.Message();
    } catch (const std::exception& error) {
        message = QString::fromLocal8Bit(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown error");
    }
    if (installed)
        installed(message, report);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}
