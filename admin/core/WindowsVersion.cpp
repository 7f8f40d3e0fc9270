/*
 * Picks one of two registry keys by the platform and assembles the version text from the values
 * found there.
 */
#include "admin/core/WindowsVersion.h"

#include "engine/MyRegistryUnit.h"

namespace quillery {

namespace {

constexpr std::uint32_t PlatformNT = 2;

std::string Read(const Registry& registry, const char* key, const char* name) {
    std::string text;
    ReadRegistryString(registry, TRegRoot::LocalMachine, key, name, text);
    return text;
}

} // namespace

TWindowsVersion GetWindowsVersion(Machine& machine) {
    const Registry& registry = machine.GetRegistry();
    const TVersionInfo version = machine.GetVersion();
    TWindowsVersion result;
    // A failed version query also takes the second branch, not just another platform.
    if (version.Ok && version.Platform == PlatformNT) {
        const char* key = "Software\\Microsoft\\Windows NT\\CurrentVersion";
        result.ProductName = Read(registry, key, "ProductName");
        result.Version = Read(registry, key, "CurrentVersion");
        const std::string build = Read(registry, key, "CurrentBuildNumber");
        // "5.1" and "2600" give "5.1 build 2600"; without a version the text is "2600", and
        // without a build the version stays alone.
        if (!build.empty())
            result.Version += result.Version.empty() ? build : " build " + build;
        result.ServicePack = Read(registry, key, "CSDVersion");
    } else {
        const char* key = "Software\\Microsoft\\Windows\\CurrentVersion";
        result.ProductName = Read(registry, key, "ProductName");
        // Joined without a separator: "4.10" and "b" give "4.10b".
        result.Version =
            Read(registry, key, "VersionNumber") + Read(registry, key, "SubVersionNumber");
    }
    return result;
}

} // namespace quillery
