/*
 * Splits the configured server text into host and port: "mail:587" gives port 587, "mail:abc"
 * keeps 25 and "mail:0" gives nothing.
 */
#include "database/mail/SmtpAddress.h"

#include "util/StringUtils.h"

namespace quillery {

std::optional<TSmtpAddress> ParseSmtpAddress(std::string_view text) {
    TSmtpAddress address;
    const std::size_t colon = text.find(':');
    // Without a colon the length is npos, which takes the whole text.
    address.Host = TrimBlanks(text.substr(0, colon));
    if (colon != std::string_view::npos) {
        std::int32_t port = 0;
        if (TryParseInt(TrimBlanks(text.substr(colon + 1)), port)) {
            if (port < 1 || port > 65535)
                return std::nullopt;
            address.Port = static_cast<std::uint16_t>(port);
        }
    }
    if (address.Host.empty())
        return std::nullopt;
    return address;
}

} // namespace quillery
