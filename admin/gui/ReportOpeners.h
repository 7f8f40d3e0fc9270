// Where finished reports open: HTML reports in the browser, or in the word processor when
// "Open Reports in Microsoft Word" is checked; filled forms always in the word processor.
#pragma once

#include <string>

namespace quillery {

// The word processor's program, started with an argument list, never through a shell.
inline constexpr const char* WordProcessorProgram = "soffice";

// Installs both openers of the reports; they outlive no window, they only open files.
void InstallReportOpeners();

// Starts "soffice --writer FILE" without waiting for it. When it cannot start (not installed),
// the error box with the system's reason and the program's name; false then.
bool StartWordProcessor(const std::string& path);

} // namespace quillery
