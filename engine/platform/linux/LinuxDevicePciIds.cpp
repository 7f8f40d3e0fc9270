/*
 * Turns PCI ids into readable names with a pci.ids list. One pass over the list stores the names
 * of just the requested vendors and their devices in two maps, which the name lookup reads later
 * without touching the file. A device line does not tell its vendor, so the pass remembers the
 * last vendor line and files devices under it.
 */
#include "engine/platform/linux/LinuxDevicePciIds.h"

#include "util/StringUtils.h"

#include <cstdio>
#include <fstream>

namespace quillery {

namespace {

// A line "<four hex digits>  <name>" after the given indentation; false for anything else.
bool ParseEntry(const std::string& line, std::size_t indent, std::uint32_t& id, std::string& name) {
    // Four digits and two blanks need six characters past the indentation; the length test comes
    // first because compare throws when its start lies beyond the end.
    if (line.size() < indent + 6 || line.compare(indent + 4, 2, "  ") != 0)
        return false;
    id = 0;
    for (std::size_t i = indent; i < indent + 4; ++i) {
        const int digit = HexDigitValue(line[i]);
        if (digit < 0)
            return false;
        id = id * 16 + static_cast<std::uint32_t>(digit);
    }
    name = TrimRightOf(std::string_view(line).substr(indent + 6), AsciiSpace);
    return true;
}

// An id as lspci shows one: four lower-case hexadecimal digits.
std::string IdText(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(id));
    return text;
}

} // namespace

std::string TPciNames::Name(std::uint32_t vendor, std::uint32_t device) const {
    const auto vendorName = Vendors.find(vendor);
    if (vendorName == Vendors.end())
        return "Device " + IdText(vendor) + ":" + IdText(device);
    // Vendor 0x8086 and device 0x1237 give the key 0x80861237, the same packing the reader stores
    // under.
    const auto deviceName = Devices.find(vendor << 16 | device);
    return vendorName->second + " " +
           (deviceName == Devices.end() ? "Device " + IdText(device) : deviceName->second);
}

TPciNames ReadPciNames(const std::filesystem::path& file, const std::set<std::uint32_t>& vendors) {
    TPciNames names;
    std::ifstream in(file);
    std::string line;
    bool inWantedVendor = false;
    std::uint32_t vendor = 0;
    while (std::getline(in, line)) {
        // The device classes follow the vendors; nothing after them names a device.
        if (line.rfind("C ", 0) == 0)
            break;
        std::uint32_t id = 0;
        std::string name;
        if (ParseEntry(line, 0, id, name)) {
            vendor = id;
            // Decided anew at each vendor line, so the devices of an unwanted vendor are skipped.
            inWantedVendor = vendors.count(id) > 0;
            if (inWantedVendor)
                names.Vendors[id] = name;
        } else if (inWantedVendor && line.size() > 1 && line[0] == '\t' && line[1] != '\t' &&
                   ParseEntry(line, 1, id, name)) {
            names.Devices[vendor << 16 | id] = name;
        }
    }
    return names;
}

} // namespace quillery
