/*
 * Turns a socket error number into its shown name by a linear search of the shared table.
 */
#include "engine/platform/SocketErrors.h"

namespace quillery {

std::string SocketErrorName(int code) {
    if (code == 0)
        return "WSA_NOERRORS";
    for (const TSocketErrorName& entry : SocketErrorNames)
        if (entry.Code == code)
            return "WSA_" + std::string(entry.Name);
    return "WSA_" + std::to_string(code);
}

} // namespace quillery
