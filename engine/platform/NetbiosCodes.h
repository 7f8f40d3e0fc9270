// The NetBIOS command numbers and completion codes the engine and the machines share, as the
// system numbers them.
#pragma once

#include <cstdint>

namespace quillery {

// Commands.
constexpr std::uint8_t NetbiosReset = 0x32;
constexpr std::uint8_t NetbiosAdapterStatus = 0x33;
constexpr std::uint8_t NetbiosEnumerate = 0x37;

// Completion codes.
constexpr std::uint8_t NetbiosGoodReturn = 0;
constexpr std::uint8_t NetbiosIllegalCommand = 3;
constexpr std::uint8_t NetbiosCommandTimedOut = 5;
constexpr std::uint8_t NetbiosInvalidLana = 35;
constexpr std::uint8_t NetbiosSystemError = 64;

} // namespace quillery
