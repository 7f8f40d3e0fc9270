// Values made safe to show inside report HTML: markup characters as entities, line breaks as
// "<br>".
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// "&", "<", ">" and the double quote become entities, in that order; then every CR goes and
// every LF becomes "<br>".
std::string HtmlQuote(std::string_view text);

} // namespace quillery
