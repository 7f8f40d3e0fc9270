// A failed system call as a result's error: errno, and the system's text for it after what was
// being done ("open /home/clerk/Inventory.ini: Permission denied").
#pragma once

#include "util/Result.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace quillery {

inline TError SystemError(const std::string& what) {
    const int code = errno;
    return {code, what + ": " + std::generic_category().message(code)};
}

} // namespace quillery
