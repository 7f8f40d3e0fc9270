// The message texts the database modules show without a window. The message registry installs
// its lookup at start-up; until then, and for a key it has no text for, the English text stands.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

using TMessageLookup = std::string (*)(std::string_view key);

void SetMessageLookup(TMessageLookup lookup);
// The installed lookup's text for the key, or the English text.
std::string MessageOr(std::string_view key, std::string_view english);

} // namespace quillery
