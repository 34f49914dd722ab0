#pragma once

#include "component.h"

// When the report of a handler's error shows: at once, or once the event being handled is
// done, as for a paint, which must not run a message loop of its own.
enum class ReportWhen { Now, AfterEvent };

// Shows the message of an error that escaped a handler.
using ErrorReport = void (*)(const String& message, ReportWhen report);

// The report that Dispatch uses; the application installs its own while it lives. Without
// one, the message goes to the standard error.
void SetErrorReport(ErrorReport report);

// The one way a handler is called: whatever it throws ends in the error report. A sender that
// is being destroyed, or whose owner is, calls none. The binding lives until the handler
// returns, even when the handler frees its sender or binds another.
void Dispatch(const TNotifyEvent& handler, TObject* sender, ReportWhen report = ReportWhen::Now);

// Whether a handler is running, here or further down the stack.
bool HandlerRunning();
// Whether a handler of the component, or of a component it owns, is running.
bool HandlerRunningFor(const TComponent* component);
// Hands the component to deleteLater again once no handler of it or of what it owns runs.
void HoldUntilHandlersReturn(TComponent* component);
