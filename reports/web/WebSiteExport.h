// The static web site of the inventory: a start page, the computers by department, one page
// per computer.
#pragma once

#include <string>

namespace quillery {

class TInventoryData;

// With full also the start page and the list page; with a computer only its page, without one
// every computer's. A failure has been shown through ShowInventoryError; false then.
bool ExportToWebSite(const std::string& folder, bool full, TInventoryData* computer);

} // namespace quillery
