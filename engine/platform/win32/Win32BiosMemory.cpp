// The BIOS area of physical memory, which a program of the NT family cannot read; the BIOS is
// described from the registry there instead.
#include "engine/platform/win32/Win32Machine.h"

namespace quillery {

std::optional<std::string> TWin32Machine::ReadBiosMemory(std::uint32_t, std::size_t) {
    return std::nullopt;
}

} // namespace quillery
