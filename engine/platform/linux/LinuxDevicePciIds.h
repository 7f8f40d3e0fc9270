// Vendor and device names of PCI ids from the pci.ids list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace quillery {

struct TPciNames {
    std::map<std::uint32_t, std::string> Vendors;
    // By vendor id in the high and device id in the low 16 bits.
    std::map<std::uint32_t, std::string> Devices;

    // "<vendor> <device>" as far as the list knows them, the missing parts by their ids.
    std::string Name(std::uint32_t vendor, std::uint32_t device) const;
};

// The names of the given vendors and of their devices; empty when the list cannot be read.
TPciNames ReadPciNames(const std::filesystem::path& file, const std::set<std::uint32_t>& vendors);

} // namespace quillery
