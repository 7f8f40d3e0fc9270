// The processor makers the naming rules know: identification string of leaf 0, the prefix of
// the processor's name and the maker's name.
#pragma once

#include "engine/platform/Machine.h"

#include <string>

namespace quillery {

enum class TCpuVendor { Unknown = 0, Intel, AMD, Cyrix, IDT, NexGen, UMC, Rise };

struct TCpuVendorEntry {
    TCpuVendor Index;
    const char* Identification; // empty for the unknown maker
    const char* Prefix;
    const char* Name;
};

const TCpuVendorEntry& VendorEntry(TCpuVendor vendor);

// The 12 characters of EBX, EDX and ECX of leaf 0; "Unknown" when the leaf cannot be read or
// the text (which ends at a zero byte) is shorter.
std::string GetVendorString(Machine& machine);
// The maker whose identification string equals the vendor string exactly; Unknown otherwise.
TCpuVendor GetVendorIndex(Machine& machine);

} // namespace quillery
