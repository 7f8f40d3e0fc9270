// The texts of the notification mail's failures by message key: the message registry's, or the
// English ones before it is installed.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// The text of an SMTP message key with its first "%s" replaced by the argument.
std::string SmtpMessage(std::string_view key, std::string_view argument = {});

} // namespace quillery
