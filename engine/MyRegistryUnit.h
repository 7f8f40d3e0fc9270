// Reading one string or one 32-bit value from the registry. Any failure (missing key, missing
// value, a value of another type) reads as "not found" with an empty text or 0.
#pragma once

#include "engine/platform/Machine.h"

#include <cstdint>
#include <string>

namespace quillery {

// Accepts string and expandable-string values. The key is relative to the root; a leading
// backslash changes nothing.
bool ReadRegistryString(const Registry& registry, TRegRoot root, const std::string& key,
                        const std::string& name, std::string& text);
// Accepts 32-bit values.
bool ReadRegistryInteger(const Registry& registry, TRegRoot root, const std::string& key,
                         const std::string& name, std::uint32_t& value);

} // namespace quillery
