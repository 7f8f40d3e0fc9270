// Errors nothing handled: the process's reporter, the catching that every event and every
// thread's body runs inside, and the way a thread's error reaches the main thread.
#pragma once

#include "admin/core/ErrorReport.h"

#include <functional>
#include <string_view>

namespace quillery {

// Not owned; the application installs its reporter while it lives.
void SetUnhandledErrorReporter(TErrorReporter* reporter);

// On the main thread: the report of the message, through the installed reporter (one line on
// stderr while none is installed).
void ReportUnhandledError(std::string_view message);

// Runs the body; an exception it lets out is reported on the main thread. True when none did.
bool RunReportingErrors(const std::function<void()>& body);

// For another thread's entry: runs the body there, and hands an exception it lets out to the
// main thread's event loop, which reports it.
void RunThreadReportingErrors(const std::function<void()>& body);

} // namespace quillery
