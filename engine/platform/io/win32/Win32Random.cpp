// Random bytes on Windows from the system's generator, RtlGenRandom of advapi32.
#include "engine/platform/io/Random.h"

#include "engine/platform/win32/Win32Api.h"

#include <ntsecapi.h>

#include <algorithm>

namespace quillery {

Result<void> ReadSecureRandom(unsigned char* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ULONG chunk = static_cast<ULONG>(std::min<std::size_t>(count - done, 1u << 20));
        if (!::RtlGenRandom(buffer + done, chunk))
            return TError{ERROR_GEN_FAILURE, "RtlGenRandom: the system gave no random bytes"};
        done += chunk;
    }
    return {};
}

} // namespace quillery
