// How the text of a document to open is read: environment variables in it, and whether it is
// a web address.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillery {

// The value of an environment variable of this process; none when it is not set.
std::optional<std::string> EnvironmentVariable(const std::string& name);

using TEnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Scanning from the left, each pair of "%" encloses a name; "%name%" is replaced by the
// variable's value when it is set and not empty, and scanning goes on after the value (or
// after the pair when it stays).
std::string ExpandEnvironment(std::string_view text,
                              const TEnvironmentLookup& lookup = EnvironmentVariable);

// Begins, ignoring case, with "http:", "shttp:" or "www.".
bool IsWebAddress(std::string_view text);

} // namespace quillery
