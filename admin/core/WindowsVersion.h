// The Windows product name, version and service pack as the error report names the system.
#pragma once

#include "engine/platform/Machine.h"

#include <string>

namespace quillery {

struct TWindowsVersion {
    std::string ProductName;
    std::string Version;
    std::string ServicePack;
};

// Read from the local machine's registry: on the NT family "ProductName", "CurrentVersion"
// with " build " and "CurrentBuildNumber" (the build alone without a version) and
// "CSDVersion"; elsewhere "ProductName" and "VersionNumber" followed by "SubVersionNumber".
// What is missing reads as empty.
TWindowsVersion GetWindowsVersion(Machine& machine);

} // namespace quillery
