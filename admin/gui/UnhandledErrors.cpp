/*
 * Turns exceptions that escape a body into reports through one process-wide reporter pointer. Both
 * runners catch by way of CaughtMessage; one reports directly, the other posts the message to the
 * application object, so that the reporter runs in the main thread's event loop.
 */
#include "admin/gui/UnhandledErrors.h"

#include <QCoreApplication>

#include <exception>
#include <iostream>
#include <optional>
#include <string>

namespace quillery {

namespace {

TErrorReporter*& InstalledReporter() {
    static TErrorReporter* reporter = nullptr;
    return reporter;
}

// The message of the exception the body let out, none when it let out none.
std::optional<std::string> CaughtMessage(const std::function<void()>& body) {
    try {
        body();
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string(error.what());
    } catch (...) {
        // A thrown value outside std::exception offers no text to read, so a fixed one is
        // reported.
        return std::string("Unknown exception");
    }
}

} // namespace

void SetUnhandledErrorReporter(TErrorReporter* reporter) {
    InstalledReporter() = reporter;
}

void ReportUnhandledError(std::string_view message) {
    if (TErrorReporter* reporter = InstalledReporter())
        reporter->HandleException(message);
    else
        std::cerr << "Quillery: error report: " << message << std::endl;
}

bool RunReportingErrors(const std::function<void()>& body) {
    const std::optional<std::string> message = CaughtMessage(body);
    if (message)
        ReportUnhandledError(*message);
    return !message;
}

void RunThreadReportingErrors(const std::function<void()>& body) {
    const std::optional<std::string> message = CaughtMessage(body);
    if (!message)
        return;
    // The queued call owns a copy of the message, as this function has returned by the time the
    // loop runs it. Without an application there is no loop to post to.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [text = *message] { ReportUnhandledError(text); }, Qt::QueuedConnection);
    else
        std::cerr << "Quillery: error report: " << *message << std::endl;
}

} // namespace quillery
