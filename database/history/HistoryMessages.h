// The texts of the history's messages by message key: the message registry's, or the English
// ones before it is installed.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// The text of a history message key; empty for an unknown key.
std::string HistoryMessage(std::string_view key);

// The message with its first "%s" replaced by the argument.
std::string HistoryMessage(std::string_view key, std::string_view argument);

} // namespace quillery
