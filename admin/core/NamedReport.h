// Reports made without a window, by name, over every record: what "Quillbox /report:NAME
// OUTPUT" writes.
#pragma once

#include "util/Result.h"

#include <string>
#include <string_view>

namespace quillery {

// NAME is a device class identifier (the class's report with owners), "licenses", "owners" or
// "undesirable" (the software reports), a value list's name ("username" ... "general"), or
// "computer:HOST:TEMPLATE" with a template file of the "Templates" folder (an HTML report or a
// flat ODF form). Names compare ignoring case. Every loaded record is in the report set. The
// report's text, or why there is none: an unknown name, host or template, or a failed
// template (whose message has been shown already).
Result<std::string> NamedReportText(std::string_view name);

// The names the switch takes, for its usage text.
std::string NamedReportUsage();

} // namespace quillery
