// Who is logged on, what the computer is called and which Windows it runs.
#pragma once

#include "engine/Console.h"
#include "engine/platform/Machine.h"

#include <cstdint>
#include <string>

namespace quillery {

// The system's message for the code on one line, then ". Error code: " and the code.
std::string ErrorText(Machine& machine, std::uint32_t code);
// The login name, or an error text. With wait, retries every 250 ms while no user is logged on.
std::string GetUserLoginName(Machine& machine, bool wait);
// The account's full name on this computer, or empty. Only the NT family has one.
std::string GetUserFullName(Machine& machine, const std::string& loginName,
                            const TProgress& progress);
// The computer name, or an error text.
std::string GetHostName(Machine& machine);

// Windows versions by code: 1 "Windows 95" ... 12 "Windows 2003"; 0 for any other version,
// which is then named by its own registry entry.
int GetWindowsVersionCode(Machine& machine);
// Product type: 1 Workstation, 2 Server, 3 Advanced Server, 4 Home Edition, 5 Professional,
// 6 Datacenter Server; 0 for none.
int GetProductType(Machine& machine, int code);
// The service pack number, 0 for none.
int GetServicePack(Machine& machine, int code);
// The edition, e.g. "Windows XP Professional", and "SP" with the service pack number (or empty).
void GetWindowsNameAndSP(Machine& machine, std::string& windowsName, std::string& windowsSP);

} // namespace quillery
