// The report of an error that nothing else handled: its one-line text (the error, the system,
// the recent trail), the rule of one report at a time, and the mail that sends it to the maker.
#pragma once

#include "admin/core/WindowsVersion.h"
#include "engine/platform/Machine.h"
#include "util/Trace.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

inline constexpr std::size_t ErrorMessageLength = 200;
inline constexpr std::string_view ErrorReportSubject = "Quillbox 1.0.1 Error Report";

// The first 200 characters of the message on one line (carriage returns dropped, line feeds
// as blanks), ". System: " with product name, version and service pack, and ". Stack: " with
// the labels (given oldest first) from the newest to the oldest, each followed by "; ".
std::string ComposeErrorReport(std::string_view message, const TWindowsVersion& system,
                               const std::vector<std::string>& labels);

// The maker's support address, set when the program is built.
std::string_view SupportAddress();
// The longest "MailTo:" address handed to the mail program. Mail programs, browsers and the
// desktop's opener cut or refuse addresses past about 2000 bytes (a common URL limit), so the
// report is shortened to keep the whole encoded address within it.
inline constexpr std::size_t MailAddressLimit = 2000;

// The "MailTo:" address that opens a new message with the report to the support address: the
// subject and the body each in double quotes, percent-encoded, the report cut at a character
// boundary so that the address stays within MailAddressLimit with its closing quote.
std::string ErrorReportMailAddress(std::string_view supportAddress, std::string_view report);

// The window that shows a report; the front end's apology window, a recorder in tests.
class TErrorReportWindow {
public:
    virtual ~TErrorReportWindow() = default;
    // Shows the report modally and returns when the window is closed.
    virtual void Show(const std::string& report) = 0;
};

// The service's window: one line "Quillery: error report: <report>" on the log stream (the
// journal).
class TStreamErrorReportWindow : public TErrorReportWindow {
public:
    explicit TStreamErrorReportWindow(std::ostream& log) : Log(log) {}
    void Show(const std::string& report) override;

private:
    std::ostream& Log;
};

// The application's handler of unhandled exceptions, on the main thread.
class TErrorReporter {
public:
    TErrorReporter(Machine& machine, const TTraceList& trail, TErrorReportWindow& window)
        : System(machine), Trail(trail), Window(window) {}

    // Composes the report of the exception's message and shows it.
    void HandleException(std::string_view message);
    // Shows the report unless one is shown already: errors meanwhile are dropped.
    void ShowErrorReport(const std::string& report);

private:
    Machine& System;
    const TTraceList& Trail;
    TErrorReportWindow& Window;
    bool Showing = false;
};

} // namespace quillery
