// Where finished reports go: a folder of the user's own that nobody else can read or plant
// files in, one new file per report, handed to the viewer the front end installs.
#pragma once

#include "util/Result.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillery {

// $XDG_RUNTIME_DIR/quillery-reports when that variable names an absolute path, else
// "quillery-reports" in the user's cache folder ($XDG_CACHE_HOME, or ~/.cache); made open to
// the user alone, and refused when it exists otherwise.
std::string ReportFolderPath();
Result<std::string> PrepareReportFolder();

// Writes the text as a new file of the report folder, named "<stem>-<random><extension>", and
// gives its path; an existing file or link at that name is never written through.
Result<std::string> WriteReportFile(std::string_view text, std::string_view stem,
                                    std::string_view extension);

// Opens a written report for the user (the browser, or the word processor with OpenInWord).
using TReportOpener = std::function<void(const std::string& path)>;
// Installed by the front end; without one a report is only written.
void SetReportOpener(TReportOpener opener);

// Writes the HTML report and hands it to the opener; when it cannot be written "Unable to
// save" is shown with the path. The written file's path, or none.
std::optional<std::string> ShowReport(std::string_view html);

} // namespace quillery
