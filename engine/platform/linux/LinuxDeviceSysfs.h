// Reading sysfs for the device tree: attributes as text and numbers, folder listings in a
// stable order, where a device sits, and texts made fit for registry key names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quillery {

// The first line of an attribute without surrounding white space; empty when unreadable.
std::string ReadAttribute(const std::filesystem::path& file);
// A hexadecimal attribute, with or without "0x"; 0 when unreadable.
std::uint32_t ReadHexAttribute(const std::filesystem::path& file);
// The whole attribute as bytes; empty when unreadable.
std::string ReadBinaryAttribute(const std::filesystem::path& file);

// The entries of a folder, ordered by name with digit runs compared as numbers ("input2"
// before "input10"); empty when the folder cannot be read.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder);

// A device folder with its links resolved; empty when it does not exist.
std::filesystem::path DeviceFolder(const std::filesystem::path& path);
// Whether the device is one the kernel made up (it sits under "devices/virtual").
bool IsVirtualDevice(const std::filesystem::path& sysfs, const std::filesystem::path& device);
// The name of the bus or class a device belongs to, from its "subsystem" link; empty if none.
std::string SubsystemOf(const std::filesystem::path& device);

// A key name: backslashes become "#", blanks and control characters "_".
std::string KeyName(const std::string& text);
// The number as upper-case hexadecimal digits, zero-padded to the width.
std::string Hex(std::uint32_t value, int width);
// The texts that are not empty, joined by one blank.
std::string JoinNames(const std::string& first, const std::string& second);

} // namespace quillery
