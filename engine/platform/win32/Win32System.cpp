// The Windows machine's version queries and the look-up of optional system functions.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32Library.h"

namespace quillery {

TVersionInfo TWin32Machine::GetVersion() {
    OSVERSIONINFOA info{};
    // GetVersionExA tells by this size which structure it was given and fails without it, so it
    // must be set before the call.
    info.dwOSVersionInfoSize = sizeof info;
    if (!::GetVersionExA(&info))
        return {};
    return {true, info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion, info.szCSDVersion};
}

TVersionInfoEx TWin32Machine::GetVersionEx() {
    OSVERSIONINFOEXA info{};
    info.dwOSVersionInfoSize = sizeof info;
    // The longer structure begins with the fields of OSVERSIONINFOA, so its address can be passed
    // as one; the size set above asks for the service pack, suite and product fields too.
    if (!::GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)))
        return {};
    return {true, info.wProductType, info.wSuiteMask, info.wServicePackMajor};
}

bool TWin32Machine::LibraryAvailable(const std::string& library) {
    return FindLibrary(library) != nullptr;
}

bool TWin32Machine::FunctionAvailable(const std::string& library, const std::string& function) {
    return BindFunction<FARPROC>(FindLibrary(library), function.c_str()) != nullptr;
}

} // namespace quillery
