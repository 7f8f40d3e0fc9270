// The product details of a program file from its version resource: company, product name and
// product version in the file's first language.
#pragma once

#include "engine/platform/Machine.h"

#include <string>

namespace quillery {

struct TFileVersionInfo {
    std::string CompanyName;
    std::string ProductName;
    std::string ProductVersion;
};

// False when the file has no version resource or translation, or neither a product name nor an
// internal name (which stands in for a missing product name).
bool ReadVersionInfo(Machine& machine, const std::string& file, TFileVersionInfo& info);

} // namespace quillery
