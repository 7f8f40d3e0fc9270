// What the collection engine asks of an operating system. The collection steps never call the
// system themselves; they ask the machine chosen at start-up (this host, or a simulated one).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillery {

// Registry roots the engine reads from.
enum class TRegRoot { LocalMachine, CurrentUser, ClassesRoot, Users, CurrentConfig };

// Registry value types, numbered as the system numbers them.
enum class TRegType : std::uint32_t {
    None = 0,
    String = 1,
    ExpandString = 2,
    Binary = 3,
    DWord = 4,
    DWordBigEndian = 5,
    Link = 6,
    MultiString = 7,
    ResourceList = 8,
    FullResourceDescriptor = 9,
    ResourceRequirements = 10,
    QWord = 11,
};

// A registry value as type and raw bytes. Strings are held as text bytes without terminator;
// a multi-string holds its items separated by zero bytes; numbers are little-endian.
struct TRegValue {
    TRegType Type = TRegType::None;
    std::string Data;
};

// A read-only registry view. Every failure reads as "not found".
class Registry {
public:
    virtual ~Registry() = default;
    // Key paths are relative to the root; separators are backslashes; case is ignored.
    virtual bool KeyExists(TRegRoot root, const std::string& key) const = 0;
    // Names of the subkeys in enumeration order; empty when the key is missing.
    virtual std::vector<std::string> SubKeys(TRegRoot root, const std::string& key) const = 0;
    virtual std::optional<TRegValue> Value(TRegRoot root, const std::string& key,
                                           const std::string& name) const = 0;
};

// A name and the system error code that came with it (0 on success).
struct TNamedResult {
    bool Ok = false;
    std::string Name;
    std::uint32_t Error = 0;
};

// Outcome of a host-name lookup: the IPv4 addresses in network order, or the socket error
// code (a Windows socket error number on every platform).
struct TResolveResult {
    std::vector<std::uint32_t> Addresses;
    int Error = 0;
};

// The name service. Shared with worker threads that may outlive the caller's wait, so it is
// held by shared ownership and must not refer back to the machine.
class HostResolver {
public:
    virtual ~HostResolver() = default;
    // May block as long as the name service does.
    virtual TResolveResult Resolve(const std::string& host) = 0;
};

class Machine {
public:
    virtual ~Machine() = default;

    virtual const Registry& GetRegistry() const = 0;

    // Starts the socket layer at the given version; false when it cannot be started.
    virtual bool StartSocketLayer(int major, int minor) = 0;
    // Name of the user the program runs as.
    virtual TNamedResult UserName() = 0;
    // The computer name.
    virtual TNamedResult ComputerName() = 0;
    // The system's message text for an error code (may span several lines).
    virtual std::string SystemErrorMessage(std::uint32_t code) = 0;
    // Total physical memory in bytes.
    virtual std::uint64_t PhysicalMemory() = 0;
    virtual std::shared_ptr<HostResolver> Resolver() = 0;

    // Files of the machine named by their Windows-style path ("C:\Inventory.txt").
    virtual bool FileExists(const std::string& path) = 0;
    // The whole file; none when it cannot be read.
    virtual std::optional<std::string> ReadFile(const std::string& path) = 0;

    virtual void Sleep(std::uint32_t milliseconds) = 0;
};

} // namespace quillery
