/*
 * Keeps one lookup function for the whole program; an empty text from it counts as no text, so the
 * English one is returned.
 */
#include "util/MessageLookup.h"

namespace quillery {

namespace {
TMessageLookup InstalledLookup = nullptr;
}

void SetMessageLookup(TMessageLookup lookup) {
    InstalledLookup = lookup;
}

std::string MessageOr(std::string_view key, std::string_view english) {
    std::string text = InstalledLookup ? InstalledLookup(key) : std::string();
    return text.empty() ? std::string(english) : text;
}

} // namespace quillery
