#include "reports/templates/HtmlQuote.h"

namespace quillery {

std::string HtmlQuote(std::string_view text) {
    // One pass gives what the replacements one after another give: an entity's own "&" is
    // never quoted again, because the "&" replacement comes first.
    std::string quoted;
    quoted.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        switch (c) {
        case '&':
            quoted += "&amp;";
            break;
        case '<':
            quoted += "&lt;";
            break;
        case '>':
            quoted += "&gt;";
            break;
        case '"':
            quoted += "&quot;";
            break;
        case '\r':
            break;
        case '\n':
            quoted += "<br>";
            break;
        default:
            quoted += c;
        }
    }
    return quoted;
}

} // namespace quillery
