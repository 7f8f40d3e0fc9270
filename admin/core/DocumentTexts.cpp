/*
 * Turns the text of a document to open into its final form by putting variable values in place of
 * names between percent signs, and tells web addresses by their prefix.
 */
#include "admin/core/DocumentTexts.h"

#include "util/StringUtils.h"

#include <cstdlib>

namespace quillery {

std::optional<std::string> EnvironmentVariable(const std::string& name) {
    if (const char* value = std::getenv(name.c_str()))
        return std::string(value);
    return std::nullopt;
}

std::string ExpandEnvironment(std::string_view text, const TEnvironmentLookup& lookup) {
    std::string result(text);
    std::size_t position = 0;
    for (;;) {
        const std::size_t open = result.find('%', position);
        if (open == std::string::npos)
            break;
        const std::size_t close = result.find('%', open + 1);
        if (close == std::string::npos)
            break;
        const std::optional<std::string> value = lookup(result.substr(open + 1, close - open - 1));
        if (value && !value->empty()) {
            result.replace(open, close - open + 1, *value);
            // The inserted value is not scanned again, so a percent sign inside it starts no new
            // name and a variable that mentions itself cannot loop.
            position = open + value->size();
        } else {
            position = close + 1;
        }
    }
    return result;
}

bool IsWebAddress(std::string_view text) {
    // substr stops at the end of a shorter text, so no length check is needed.
    for (const std::string_view prefix : {"http:", "shttp:", "www."})
        if (SameText(text.substr(0, prefix.size()), prefix))
            return true;
    return false;
}

} // namespace quillery
