// Quillbox as a service of the system's service manager: the unit file "QSService.service"
// that starts it with "/asservice", written by INSTALL and removed by UNINSTALL.
#pragma once

#include <string>

namespace quillery {

inline constexpr const char* ServiceName = "QSService";
inline constexpr const char* ServiceDisplayName = "Quillery";

// The folder the unit goes into: QUILLERY_UNIT_DIR when set (tests), else the system's.
std::string ServiceUnitFolder();
// The unit's text; its command line is the executable's full path and " /asservice".
std::string ServiceUnitText(const std::string& executablePath);

// Writes the unit and, in the system's folder, enables it. A line for the user in message.
bool InstallService(const std::string& executablePath, std::string& message);
// Disables the unit (in the system's folder) and removes it.
bool UninstallService(std::string& message);

} // namespace quillery
