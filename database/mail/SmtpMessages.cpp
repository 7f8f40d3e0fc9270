/*
 * Looks up the text for a message key and puts the argument into it. The English text from the
 * table is handed to MessageOr as the fallback for the registry's.
 */
#include "database/mail/SmtpMessages.h"

#include "util/MessageLookup.h"

#include <array>
#include <utility>

namespace quillery {

namespace {
// The size is part of the type and must grow with a new entry.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> EnglishTexts = {{
    {"EmailTimeOut", "Unable to send email (timeout)"},
    {"SMTPServerErrorCode", "SMTP server error. Code:"},
    {"IncorrectSMTPAddress", "Incorrect address of SMTP server: %s"},
    {"TCPSocketError", "Unable to create TCP/IP socket for email notification"},
    {"UnableToConnectToSMTP", "Unable to connect to SMTP server: %s"},
    {"SMTPNoStartTLS", "The SMTP server %s does not offer STARTTLS, and the settings require an "
                       "encrypted connection"},
    {"SMTPTLSFailed", "Unable to set up an encrypted connection to the SMTP server: %s"},
    {"SMTPPlainLogin", "The login is not sent to the SMTP server %s: the connection is not "
                       "encrypted (\"AllowPlainAuth\" in section \"EMail\" allows it)"},
}};
} // namespace

// A key that is not in the table has an empty fallback. A text without "%s" is returned unchanged
// and the argument is not used, so a translation may leave it out.
std::string SmtpMessage(std::string_view key, std::string_view argument) {
    std::string_view english;
    for (const auto& [name, text] : EnglishTexts)
        if (name == key)
            english = text;
    std::string text = MessageOr(key, english);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, argument);
    return text;
}

} // namespace quillery
