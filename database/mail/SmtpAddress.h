// The configured SMTP server address: "host" or "host:port".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillery {

inline constexpr std::uint16_t SmtpDefaultPort = 25;

struct TSmtpAddress {
    std::string Host;
    std::uint16_t Port = SmtpDefaultPort;
};

// Split at the first ":", both parts trimmed of blanks; a port that is missing or not a number
// is 25. Nothing for an empty host or a port outside 1 to 65535.
std::optional<TSmtpAddress> ParseSmtpAddress(std::string_view text);

} // namespace quillery
