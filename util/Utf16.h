// UTF-16LE text, as Windows files store it, turned into the UTF-8 text of this system.
#pragma once

#include <string>
#include <string_view>

namespace quillery {

// Surrogates without their partner and a last odd byte other than zero become U+FFFD.
std::string Utf16LeToUtf8(std::string_view bytes);

} // namespace quillery
