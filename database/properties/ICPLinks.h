// Which texts of a property value are shown as links in view mode: web and e-mail addresses.
#pragma once

#include <string_view>

namespace quillery {

// Exactly one "@", a "." somewhere after it, and otherwise only letters, digits, "-", "." and
// "_". Such a text is opened as a "MailTo:" address.
bool IsEMailAddress(std::string_view text);
// A web address (beginning with "http:", "shttp:" or "www.", ignoring case) or an e-mail
// address.
bool CanOpen(std::string_view text);

} // namespace quillery
