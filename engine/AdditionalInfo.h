// The additional-information file of a workstation: its name/value lines become the report's
// "Additional" section.
#pragma once

#include "engine/platform/Machine.h"
#include "util/NameList.h"

#include <string_view>

namespace quillery {

// Adds the pairs of a file's text ("name: value" or "name=value" lines) up to its first zero
// byte.
void ParseAdditionalInfo(std::string_view text, TNameList& names, TNameList& values);
// Reads "C:\Inventory.txt", or else "C:\Inventory.ini", when one exists.
void ReadAdditionalInfo(Machine& machine, TNameList& names, TNameList& values);

} // namespace quillery
