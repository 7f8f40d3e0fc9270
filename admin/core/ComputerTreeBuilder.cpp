/*
 * Sorts the host names into department nodes and a list of computers outside them, then picks the
 * node to select. Places count every node in tree order: the loose computers first, then each
 * department followed by its hosts. The selection is tried by department, by node text, by record
 * address and finally by this computer's own name.
 */
#include "admin/core/ComputerTreeBuilder.h"

#include "database/departments/Addresses.h"
#include "util/Trace.h"

#include <algorithm>
#include <unordered_map>

namespace quillery {

namespace {

// The place of the department node in tree order.
int DepartmentPlace(const TComputerTreeLayout& layout, int department) {
    // With 3 loose computers and a first department of 2 hosts, the first department is at place 3
    // and the second at 3 + 1 + 2 = 6.
    int place = static_cast<int>(layout.Computers.size());
    for (const TDepartmentNode& node : layout.Departments) {
        if (node.Department == department)
            return place;
        place += 1 + static_cast<int>(node.Hosts.size());
    }
    return -1;
}

int FindText(const std::vector<std::string>& texts,
             const std::function<bool(std::string_view)>& matches) {
    const auto at = std::find_if(texts.begin(), texts.end(), matches);
    return at == texts.end() ? -1 : static_cast<int>(at - texts.begin());
}

// The node of the first record with an address that names the computer looked for.
int FindByAddress(const TComputerTreeInput& input, const std::vector<std::string>& texts) {
    if (!input.Records)
        return -1;
    for (const TRecordAddresses& record : input.Records()) {
        const TNameList addresses = SplitList(record.IPAddresses);
        const bool named =
            std::any_of(addresses.begin(), addresses.end(), [&](const std::string& address) {
                return input.SameHost(address, input.Find.Text);
            });
        // The first record with a matching address decides: if its host name is not in the tree
        // the result is -1, and later records are not tried.
        if (named)
            return FindText(texts, [&](std::string_view text) { return text == record.HostName; });
    }
    return -1;
}

} // namespace

std::vector<std::string> TComputerTreeLayout::NodeTexts() const {
    std::vector<std::string> texts = Computers;
    for (const TDepartmentNode& node : Departments) {
        texts.push_back(node.Caption);
        texts.insert(texts.end(), node.Hosts.begin(), node.Hosts.end());
    }
    return texts;
}

TComputerTreeLayout BuildComputerTree(const TComputerTreeInput& input,
                                      const TDepartments& departments) {
    Trace("CTB.BCTBuildComputerTree");
    TComputerTreeLayout layout;
    // Keyed by the object's address, so FindByHostName must return a pointer to the same object
    // that Get refers to.
    std::unordered_map<const TDepartment*, int> places;
    for (std::size_t i = 0; i < departments.Count(); ++i) {
        const TDepartment& department = departments.Get(i);
        places[&department] = static_cast<int>(i);
        layout.Departments.push_back(
            {static_cast<int>(i), department.Name, department.Expanded, {}});
    }
    for (const std::string& name : input.Names) {
        if (const TDepartment* department = departments.FindByHostName(name))
            layout.Departments[static_cast<std::size_t>(places[department])].Hosts.push_back(name);
        else
            layout.Computers.push_back(name);
    }
    // The counts are known only once all names are handed out, and the captions must be final
    // before NodeTexts copies them for the search.
    for (TDepartmentNode& node : layout.Departments)
        node.Caption += " (" + std::to_string(node.Hosts.size()) + ")";

    const std::vector<std::string> texts = layout.NodeTexts();
    const TTreeFindTarget& find = input.Find;
    // A department takes precedence over a text. One that is no longer in the list leaves -1 and
    // falls through to the local computer without a beep.
    if (find.Department >= 0) {
        layout.Selected = DepartmentPlace(layout, find.Department);
    } else if (!find.Text.empty()) {
        layout.Selected =
            FindText(texts, [&](std::string_view text) { return input.SameHost(text, find.Text); });
        if (layout.Selected < 0)
            layout.Selected = FindByAddress(input, texts);
        // Set before the fallback below, so a failed search still beeps when the local computer
        // gets selected instead.
        layout.Beep = layout.Selected < 0;
    }
    if (layout.Selected < 0 && !input.LocalHostName.empty())
        layout.Selected =
            FindText(texts, [&](std::string_view text) { return text == input.LocalHostName; });
    return layout;
}

} // namespace quillery
