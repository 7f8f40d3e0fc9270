// Model names by maker, family and model number, for processors that do not name themselves;
// a processor of an unknown maker is named by the system's processor type.
#pragma once

#include "engine/platform/Machine.h"
#include "engine/processor/CpuVendors.h"

#include <string>

namespace quillery {

// Empty for a family the maker's table does not list.
std::string GetModelName(Machine& machine, TCpuVendor vendor);

} // namespace quillery
