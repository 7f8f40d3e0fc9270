// Identifiers of property editors, list entries and journals: one program-wide counter shared by
// the three kinds, so that an identifier names one definition only.
#pragma once

#include <cstdint>

namespace quillery {

// The counter's next value; the first call gives 1.
std::int32_t NextID();
// Raises the counter to at least the identifier, so that it is never handed out again; called
// for every identifier read from the configuration.
void RaiseNextID(std::int32_t id);

} // namespace quillery
