// The message text the property definitions take without a window: new editors and journals
// are captioned with the message "Name". The message registry installs its lookup; until then,
// and when the lookup has no text, the English text stands.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

using TMessageLookup = std::string (*)(std::string_view key);

void SetICPMessageLookup(TMessageLookup lookup);
// The current text of the message "Name".
std::string NameMessage();

} // namespace quillery
