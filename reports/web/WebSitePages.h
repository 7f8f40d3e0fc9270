// The texts of the web site's pages and the names they link each other by: computer names go
// into the list page quoted as markup and percent-encoded in links, so that no name can add
// markup to it or point a link elsewhere.
#pragma once

#include "database/departments/Departments.h"
#include "database/records/InventoryData.h"
#include "reports/templates/ParseTemplate.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

inline constexpr std::string_view IndexPageName = "Index.htm";
inline constexpr std::string_view ComputersPageName = "Computers.htm";

// The file of the computer's page: host name + ".htm", except where that is the name of a
// list page in any letter case ("Index" would replace the start page): then
// host name + " (computer).htm".
std::string ComputerPageName(std::string_view hostName);

// The subitem for a computer: each "%COMPUTER%" followed by ".htm" (the link to its page) is
// the page's percent-encoded name, every other "%COMPUTER%" the quoted host name.
std::string ComputerSubitem(std::string_view subitem, std::string_view hostName);

// "Computers.htm" from its cut template: the computers of no department first, then each
// department with its computers, in the order given (the computers in sorted order, the
// departments in list order); a computer belongs to the first department listing it.
std::string ComputersPageText(const TParsedTemplate& parts,
                              const std::vector<TInventoryData*>& computers,
                              const TDepartments& departments);

} // namespace quillery
