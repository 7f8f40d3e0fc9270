// A simulated machine loaded from a folder: every "*.reg" export there is its registry,
// "machine.ini" its other answers, and "files/<drive letter>/..." its files.
//
// machine.ini sections and keys:
//   [Identity]  ComputerName, ComputerNameError, UserName, UserNameError (error codes)
//   [System]    SocketLayer (0 when it cannot start), PhysicalMemory (bytes)
//   [Errors]    <code>=<system message>
//   [Hosts]     <host>=<address>;<address>...  or  <host>=hang (never answers)
//   [Libraries] <library>=<function>,<function>... (the optional system functions offered)
//   [Folders]   <special folder id>=<path> (11 the Start menu, 16 the desktop)
// It is read as the system's sectioned text, except that every header starts a section however
// it is indented, equally named sections count as one, and lines beginning with ";" are comments.
#pragma once

#include "engine/platform/simulated/SimulatedMachine.h"

#include <memory>
#include <string>

namespace quillery {

// None, with the reason in error, when the folder cannot be read as a machine.
std::unique_ptr<TSimulatedMachine> LoadMachineFolder(const std::string& folder, std::string& error);

} // namespace quillery
