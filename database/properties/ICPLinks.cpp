/*
 * Decides by spelling alone whether a text counts as a link; nothing is looked up or opened here.
 */
#include "database/properties/ICPLinks.h"

#include "util/StringUtils.h"

#include <array>

namespace quillery {

namespace {

bool IsWebAddressText(std::string_view text) {
    static constexpr std::array<std::string_view, 3> Prefixes = {"http:", "shttp:", "www."};
    for (const std::string_view prefix : Prefixes)
        if (SameText(text.substr(0, prefix.size()), prefix))
            return true;
    return false;
}

// Plain ASCII ranges, independent of the locale, so accented letters do not count.
bool IsAddressCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

} // namespace

bool IsEMailAddress(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos ||
        text.find('.', at + 1) == std::string_view::npos)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != at && !IsAddressCharacter(text[i]))
            return false;
    return true;
}

bool CanOpen(std::string_view text) {
    return IsWebAddressText(text) || IsEMailAddress(text);
}

} // namespace quillery
