// The Windows machine's identity answers: user and computer names, system messages, memory,
// the tick count and sleeping.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/HostMachine.h"
#include "engine/platform/io/win32/Win32SystemError.h"
#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32Resolver.h"

namespace quillery {

namespace {

// Room for a name of 260 characters and its terminator.
constexpr DWORD UserNameBuffer = 261;
// ComputerName offers the system one byte less than this, so the last byte stays zero and ends the
// text.
constexpr DWORD ComputerNameBuffer = 256;

} // namespace

std::unique_ptr<Machine> NewHostMachine() {
    return std::make_unique<TWin32Machine>();
}

TWin32Machine::TWin32Machine() : Names(std::make_shared<TWin32Resolver>()) {}

// The third field carries the system's error code on failure and 0 on success.
TNamedResult TWin32Machine::UserName() {
    char name[UserNameBuffer] = {};
    DWORD size = UserNameBuffer;
    if (!::GetUserNameA(name, &size))
        return {false, "", ::GetLastError()};
    return {true, name, 0};
}

TNamedResult TWin32Machine::ComputerName() {
    char name[ComputerNameBuffer] = {};
    DWORD size = ComputerNameBuffer - 1;
    if (!::GetComputerNameA(name, &size))
        return {false, "", ::GetLastError()};
    return {true, name, 0};
}

std::string TWin32Machine::SystemErrorMessage(std::uint32_t code) {
    return SystemMessage(code);
}

std::uint64_t TWin32Machine::PhysicalMemory() {
    MEMORYSTATUSEX status{};
    // The system checks this size and refuses the call if it is not set first.
    status.dwLength = sizeof status;
    // A total of 0 means the query failed.
    if (!::GlobalMemoryStatusEx(&status))
        return 0;
    return status.ullTotalPhys;
}

// The milliseconds wrap to 0 after 2^32, about 49.7 days, so intervals should be taken as unsigned
// differences.
std::uint32_t TWin32Machine::TickCount() {
    return ::GetTickCount();
}

// The call below needs its leading "::", as the plain name would find this method again and
// recurse without end.
void TWin32Machine::Sleep(std::uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

} // namespace quillery
