/*
 * Identifies the processor's maker by comparing the text of the vendor leaf with a fixed table,
 * whose rows VendorEntry also gives out by maker. A leaf that cannot be read, or a text that is
 * too short, is reported as "Unknown", which matches no maker's identification and so leads to
 * TCpuVendor::Unknown.
 */
#include "engine/processor/CpuVendors.h"

#include "engine/processor/CpuidAccess.h"

#include <array>

namespace quillery {

namespace {

// VendorEntry uses the enumerator's value as the index, so the rows must stand in the order of
// TCpuVendor.
const std::array<TCpuVendorEntry, 8> Vendors = {{
    {TCpuVendor::Unknown, "", "Unknown ", "Unknown Vendor"},
    {TCpuVendor::Intel, "GenuineIntel", "Intel ", "Intel Corporation"},
    {TCpuVendor::AMD, "AuthenticAMD", "AMD ", "Advanced Micro Devices"},
    {TCpuVendor::Cyrix, "CyrixInstead", "Cyrix ", "Cyrix Corporation"},
    {TCpuVendor::IDT, "CentaurHauls", "IDT ", "IDT/Centaur"},
    {TCpuVendor::NexGen, "NexGenDriven", "NexGen ", "NexGen Inc"},
    {TCpuVendor::UMC, "UMC UMC UMC ", "UMC ", "United Microelectronics Corp"},
    {TCpuVendor::Rise, "RiseRiseRise", "Rise ", "Rise Technology"},
}};

constexpr std::size_t VendorStringLength = 12;

} // namespace

const TCpuVendorEntry& VendorEntry(TCpuVendor vendor) {
    return Vendors[static_cast<std::size_t>(vendor)];
}

std::string GetVendorString(Machine& machine) {
    const TCpuidAnswer answer = QueryCpuid(machine, CpuidVendorLeaf);
    if (answer.Error != CpuidOk)
        return "Unknown";
    std::string text;
    // The text is spread over EBX, EDX and ECX in this order, not the alphabetical one: "Genu",
    // "ineI", "ntel".
    AppendRegisterBytes(text, answer.Registers.EBX);
    AppendRegisterBytes(text, answer.Registers.EDX);
    AppendRegisterBytes(text, answer.Registers.ECX);
    if (const std::size_t end = text.find('\0'); end != std::string::npos)
        text.resize(end);
    return text.size() < VendorStringLength ? "Unknown" : text;
}

TCpuVendor GetVendorIndex(Machine& machine) {
    const std::string vendor = GetVendorString(machine);
    for (const TCpuVendorEntry& entry : Vendors)
        if (entry.Index != TCpuVendor::Unknown && vendor == entry.Identification)
            return entry.Index;
    return TCpuVendor::Unknown;
}

} // namespace quillery
