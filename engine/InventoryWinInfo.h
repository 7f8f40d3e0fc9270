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
// The account's full name on this computer, or empty.
std::string GetUserFullName(Machine& machine, const std::string& loginName,
                            const TProgress& progress);
// The computer name, or an error text.
std::string GetHostName(Machine& machine);
void GetWindowsNameAndSP(Machine& machine, std::string& windowsName, std::string& windowsSP);

} // namespace quillery
