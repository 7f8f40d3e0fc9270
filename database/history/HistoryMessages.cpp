/*
 * Looks up a message text by its key, with the built-in English text as the fallback, and can fill
 * one argument into it.
 */
#include "database/history/HistoryMessages.h"

#include "util/MessageLookup.h"

#include <array>
#include <utility>

namespace quillery {

namespace {
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> EnglishTexts = {{
    {"TXTUserName", "User name"},
    {"TXTWindowsName", "Windows name"},
    {"TXTIPAddresses", "IP Addresses"},
    {"TXTMACAddresses", "MAC addresses"},
    {"TXTDiskTotal", "Disk total space"},
    {"TXTSoftware", "Software:"},
    {"Gb", "Gb"},
    {"Added", "Added"},
    {"Removed", "Removed"},
    {"Changed", "Changed"},
    {"InvSubject", "Inventory Notification: %s"},
}};
} // namespace

std::string HistoryMessage(std::string_view key) {
    for (const auto& [name, text] : EnglishTexts)
        if (name == key)
            return MessageOr(key, text);
    // A key outside the English table still goes to the lookup, with an empty fallback.
    return MessageOr(key, "");
}

std::string HistoryMessage(std::string_view key, std::string_view argument) {
    std::string text = HistoryMessage(key);
    // The search runs once, before the insertion, so a "%s" inside the argument stays as it is.
    const std::size_t at = text.find("%s");
    if (at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

} // namespace quillery
