#include "dispatch.h"

#include <cstdio>

namespace {

TErrorReport installed = nullptr;
int running = 0;

// Counts a handler as running for the length of its call, thrown out of or not.
class RunningHandler {
public:
    RunningHandler() { ++running; }
    ~RunningHandler() { --running; }
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;
};

} // namespace

bool HandlerRunning()
{
    return running > 0;
}

void SetErrorReport(TErrorReport report)
{
    installed = report;
}

void Dispatch(const TNotifyEvent& handler, TObject* sender, TReport report)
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
        const RunningHandler counted;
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
