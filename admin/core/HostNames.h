// Host names as the administrator types and compares them: the local computer matches itself
// under its name, its address and "localhost".
#pragma once

#include "engine/platform/Machine.h"

#include <string>
#include <string_view>

namespace quillery {

class THostNames {
public:
    // Starts the socket layer (version 1.1) and learns the local host name and, when that name
    // resolves, the dotted text of its first address.
    void Init(Machine& machine);
    // Forgets the local names at program end; Compare then knows no local computer.
    void Done();

    const std::string& LocalHostName() const { return HostName; }
    const std::string& LocalIPAddress() const { return IPAddress; }

    // A dotted IPv4 address in its canonical form; any other name unchanged.
    static std::string Get(std::string_view name);
    // False when either side is empty. A side naming the local computer (its address, its name
    // or "localhost", names ignoring case) stands for "127.0.0.1"; then the sides are compared
    // ignoring case.
    bool Compare(std::string_view a, std::string_view b) const;

private:
    std::string Canonical(std::string_view name) const;

    std::string HostName;
    std::string IPAddress;
};

// The process-wide instance, initialised at start-up.
THostNames& HostNames();

} // namespace quillery
