// The software page without widgets: the order of the software list, which entries are drawn as
// undesirable, and what the detail fields and the "Go" button show for the selected entry.
#pragma once

#include "engine/Inventory.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quillery {

// Positions of the inventory's software entries in list order: by name in the shared
// case-insensitive order, entries of equal names in inventory order.
std::vector<std::size_t> SoftwareListOrder(const std::vector<TSoftware>& software);

struct TSoftwareDetail {
    std::string Name;
    std::string Version;
    std::string Developer;
    std::string HomePage;
    // The home-page label's message: "HomePage", or "ShortCut" for a shortcut file.
    std::string HomePageLabelKey = "HomePage";
    // "Go" stands beside the field for a home page; a shortcut takes the field's full width.
    bool GoVisible = true;
    // The home page comes from an unauthenticated report: only web addresses open.
    bool GoEnabled = false;
};

// The detail of the selected entry, or of none.
TSoftwareDetail SoftwareDetail(const TSoftware* software);

// "http:", "https:" or "www." at the start, ignoring case.
bool OpensAsWebPage(const std::string& homePage);

} // namespace quillery
