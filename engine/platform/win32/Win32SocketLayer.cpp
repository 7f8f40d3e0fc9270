// The Windows machine's socket layer: starting it and the local host name.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"

namespace quillery {

bool TWin32Machine::StartSocketLayer(int major, int minor) {
    WSADATA data{};
    const WORD version = MAKEWORD(static_cast<BYTE>(major), static_cast<BYTE>(minor));
    return ::WSAStartup(version, &data) == 0;
}

TNamedResult TWin32Machine::LocalHostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {false, name, static_cast<std::uint32_t>(::WSAGetLastError())};
    return {true, name, 0};
}

} // namespace quillery
