/*
 * Answers the engine's questions about the machine with Linux system calls, and fills the registry
 * view once, when the object is constructed. Failures come back as results, with errno values as
 * codes where the result has room for one.
 */
#include "engine/platform/linux/LinuxMachine.h"

#include "engine/platform/HostMachine.h"
#include "engine/platform/io/Paths.h"
#include "engine/platform/linux/LinuxRegistryView.h"
#include "engine/platform/linux/LinuxResolver.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysinfo.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace quillery {

std::unique_ptr<Machine> NewHostMachine() {
    return std::make_unique<TLinuxMachine>();
}

TLinuxMachine::TLinuxMachine() : Names(std::make_shared<TLinuxResolver>()) {
    AddIdentityKeys(RegistryView);
    AddProcessorKeys(RegistryView);
    AddDeviceKeys(RegistryView);
    AddHardwareKeys(RegistryView);
    AddSoftwareKeys(RegistryView);
}

bool TLinuxMachine::StartSocketLayer(int, int) {
    // Linux sockets need no start-up call, so both arguments are ignored.
    return true;
}

TNamedResult TLinuxMachine::UserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The strings in entry point into buffer, so buffer must live until the name has been read.
    const int status = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found);
    // A status of 0 with no entry means the user is unknown; ENOENT stands in so that the failure
    // has a non-zero code.
    if (status != 0 || found == nullptr)
        return {false, "", static_cast<std::uint32_t>(status != 0 ? status : ENOENT)};
    return {true, found->pw_name, 0};
}

TNamedResult TLinuxMachine::ComputerName() {
    char name[256] = {};
    // Holding back one byte keeps the final zero, so even a truncated name is terminated.
    if (::gethostname(name, sizeof name - 1) != 0)
        return {false, "", static_cast<std::uint32_t>(errno)};
    return {true, name, 0};
}

std::string TLinuxMachine::SystemErrorMessage(std::uint32_t code) {
    return std::strerror(static_cast<int>(code));
}

std::uint64_t TLinuxMachine::PhysicalMemory() {
    struct sysinfo info {};
    if (::sysinfo(&info) != 0)
        return 0;
    // totalram counts units of mem_unit bytes. Widening first matters where long has 32 bits:
    // 1048576 units of 4096 bytes are 4294967296, which needs 33.
    return static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
}

bool TLinuxMachine::FileExists(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts, while a folder or device
    // does not.
    return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::string> TLinuxMachine::ReadFile(const std::string& path) {
    std::ifstream in(NativePath(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file gives an empty string; nullopt means only that opening failed.
    return content.str();
}

void TLinuxMachine::Sleep(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace quillery
