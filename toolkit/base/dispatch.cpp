/*
 * Runs a handler behind a catch for everything and passes the message to the installed report, or
 * to stderr when there is none.
 */
#include "dispatch.h"

#include <cstdio>

namespace {

TErrorReport installed = nullptr;

} // namespace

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
    // Holds the text beyond the catch blocks, so that the report runs once the exception has been
    // dealt with.
    QString message;
    try {
        handler.Invoke(sender);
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
