// Bytes from the operating system's cryptographic random source, for key material.
#pragma once

#include <cstddef>

namespace quillery {

// Fills the whole buffer; false when the source cannot be read.
bool ReadSecureRandom(unsigned char* buffer, std::size_t count);

} // namespace quillery
