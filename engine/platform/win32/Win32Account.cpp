// The account query of "netapi32.dll", bound at run time: the full name of a local account.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32Library.h"

#include <lm.h>

namespace quillery {

namespace {

using TNetUserGetInfo = NET_API_STATUS(WINAPI*)(LPCWSTR, LPCWSTR, DWORD, LPBYTE*);
using TNetApiBufferFree = NET_API_STATUS(WINAPI*)(LPVOID);

// The level picks the structure the query fills, so it must change together with the USER_INFO_10
// cast in NetUserGetInfo.
constexpr DWORD AccountLevel = 10;

// Converts in two calls: the first, given no buffer, returns the length needed and the second
// fills a string of that length. A failed measurement gives an empty text.
std::wstring WideText(const std::string& text) {
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    if (length <= 0)
        return L"";
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    // A source length of -1 makes the count include the terminator: "Bob" measures 4, and the text
    // is cut back to 3.
    wide.resize(static_cast<std::size_t>(length) - 1);
    return wide;
}

std::string AnsiText(const wchar_t* text) {
    if (text == nullptr)
        return "";
    const int length = ::WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return "";
    std::string ansi(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, -1, ansi.data(), length, nullptr, nullptr);
    ansi.resize(static_cast<std::size_t>(length) - 1);
    return ansi;
}

} // namespace

// The status goes back to the caller as it is, and the full name stays empty unless it is
// NERR_Success.
TAccountInfo TWin32Machine::NetUserGetInfo(const std::string& loginName) {
    const HMODULE library = FindLibrary("netapi32.dll");
    if (library == nullptr)
        return {ERROR_MOD_NOT_FOUND, ""};
    const auto query = BindFunction<TNetUserGetInfo>(library, "NetUserGetInfo");
    const auto release = BindFunction<TNetApiBufferFree>(library, "NetApiBufferFree");
    // Both functions are required before the query runs, since its buffer can only be given back
    // through the second.
    if (query == nullptr || release == nullptr)
        return {ERROR_PROC_NOT_FOUND, ""};
    const std::wstring login = WideText(loginName);
    LPBYTE buffer = nullptr;
    const NET_API_STATUS status = query(nullptr, login.c_str(), AccountLevel, &buffer);
    TAccountInfo account{static_cast<std::uint32_t>(status), ""};
    // The buffer is released whatever the status, after the name has been copied out of it.
    if (buffer != nullptr) {
        if (status == NERR_Success)
            account.FullName =
                AnsiText(reinterpret_cast<const USER_INFO_10*>(buffer)->usri10_full_name);
        release(buffer);
    }
    return account;
}

} // namespace quillery
