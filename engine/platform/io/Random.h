// Bytes from the operating system's cryptographic random source, for key material.
#pragma once

#include "util/Result.h"

#include <cstddef>

namespace quillery {

// Fills the whole buffer, or fails.
Result<void> ReadSecureRandom(unsigned char* buffer, std::size_t count);

} // namespace quillery
