// Base64 of bytes (the standard alphabet with "=" padding), as the SMTP login and the stored
// password use it.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

std::string EncodeBase64(std::string_view bytes);

} // namespace quillery
