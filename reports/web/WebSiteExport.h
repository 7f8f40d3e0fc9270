// The static web site of the inventory: a start page, the computers by department, one page
// per computer.
#pragma once

#include "util/Result.h"

#include <string>

namespace quillery {

class TInventoryData;

// With full also the start page and the list page; with a computer only its page, without one
// every computer's. Every template is read before anything is written. Every page is tried;
// the error is the first failure's text ("Unable to open template file", "Unable to parse
// template file", "Unable to create file" with the file's path). Nothing is shown.
Result<void> WriteWebSite(const std::string& folder, bool full, TInventoryData* computer);

// Only the start page and the list page, the same way.
Result<void> WriteWebListPages(const std::string& folder);

// WriteWebSite with a failure shown through ShowInventoryError; false then.
bool ExportToWebSite(const std::string& folder, bool full, TInventoryData* computer);

} // namespace quillery
