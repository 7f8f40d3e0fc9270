// The wave-output devices of the multimedia system.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"

#include <mmsystem.h>

namespace quillery {

std::uint32_t TWin32Machine::WaveOutCount() {
    return ::waveOutGetNumDevs();
}

std::optional<std::string> TWin32Machine::WaveOutProductName(std::uint32_t device) {
    WAVEOUTCAPSA capabilities{};
    if (::waveOutGetDevCapsA(device, &capabilities, sizeof capabilities) != MMSYSERR_NOERROR)
        return std::nullopt;
    std::size_t length = 0;
    // The scan stops at the array's end as well as at a zero, so a name that fills all MAXPNAMELEN
    // characters is not read past the buffer and comes back whole.
    while (length < MAXPNAMELEN && capabilities.szPname[length] != '\0')
        ++length;
    return std::string(capabilities.szPname, length);
}

} // namespace quillery
