/*
 * Words Windows error numbers through the system's message table and joins them to a description
 * of the failed call.
 */
#include "engine/platform/io/win32/Win32SystemError.h"

#include "engine/platform/win32/Win32Api.h"
#include "util/StringUtils.h"

namespace quillery {

std::string SystemMessage(std::uint32_t code) {
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // Still null when FormatMessageA failed, so there is nothing to free.
    if (text == nullptr)
        return "";
    const std::string message(text, length);
    ::LocalFree(text);
    return message;
}

TError SystemError(const std::string& what) {
    // Read first, because the calls below may replace it.
    const DWORD code = ::GetLastError();
    return {static_cast<int>(code), what + ": " + TrimControls(SystemMessage(code))};
}

} // namespace quillery
