// The Windows system's error texts: the message for an error number, and a failed call as a
// result's error.
#pragma once

#include "util/Result.h"

#include <cstdint>
#include <string>

namespace quillery {

// The message as the system words it, line ends included; empty for a number it has no text for.
std::string SystemMessage(std::uint32_t code);
// The calling thread's last error, with the system's message on one line after what was being
// done ("open C:\Inventory.ini: Access is denied.").
TError SystemError(const std::string& what);

} // namespace quillery
