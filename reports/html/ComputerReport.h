// The computer report: one computer's full description from a template of the "Templates"
// folder, as an HTML page or, from a flat ODF form, as a word-processor document.
#pragma once

#include "reports/html/ComputerFields.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

inline constexpr std::string_view SoftwareItemBegin = "<!--SOFTWARE_ITEM_BEGIN-->";
inline constexpr std::string_view SoftwareItemEnd = "<!--SOFTWARE_ITEM_END-->";

// The HTML form from the template's text (its encoding already replaced): every field filled
// in order with its blocks, then the part between the first software item markers repeated
// once per software name with "%SOFTWARE_ITEM%" the quoted name, the copies joined by CR LF in
// place of the markers and what they enclose. Without both markers in that order the text
// stays as it is there. Every token of the template takes its value once: what values bring in
// is never filled again.
std::string RenderComputerReport(std::string text, const std::vector<TComputerField>& fields,
                                 const std::vector<std::string>& software);

// Which form a template file gives, by its extension in any letter case.
enum class TComputerTemplateKind { Html, FlatOdf, WordTemplate, Unknown };
TComputerTemplateKind ComputerTemplateKind(std::string_view templatePath);

// The report of the record from the template: a "*.dot" fails with "Unable to open template
// file" saying why Word templates cannot be filled here; a "*.fodt" is filled and opened in
// the word processor; any other is the HTML form, shown in the browser. Without show the text
// (the HTML or the filled form) is only given back. A failure is shown and gives none; success
// with show the HTML text or the written form's path.
std::optional<std::string> GenerateComputerReport(const TInventoryData& record,
                                                  std::string_view templatePath, bool show);

// Today as the report's DATE: the locale's short date.
std::string ComputerReportDate();

} // namespace quillery
