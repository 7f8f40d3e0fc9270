// The main window's computer tree as data: the computers outside every department, the
// department nodes with their computers, and the node a refresh selects.
#pragma once

#include "database/departments/Departments.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// What a refresh looks for: a text (a host name or an address), or a department kept selected
// by its place in the department list.
struct TTreeFindTarget {
    std::string Text;
    int Department = -1;
};

// One record's host name and its "IPAddresses" text.
struct TRecordAddresses {
    std::string HostName;
    std::string IPAddresses;
};

struct TComputerTreeInput {
    // The host names in list order.
    std::vector<std::string> Names;
    TTreeFindTarget Find;
    // This computer's host name; empty when it is not collected.
    std::string LocalHostName;
    // Whether a node's text or an address names the computer looked for.
    std::function<bool(std::string_view, std::string_view)> SameHost;
    // The records in list order; asked only when no node's text matches.
    std::function<std::vector<TRecordAddresses>()> Records;
};

struct TDepartmentNode {
    // The department's place in the department list.
    int Department = 0;
    // "Name (n)".
    std::string Caption;
    bool Expanded = true;
    std::vector<std::string> Hosts;
};

struct TComputerTreeLayout {
    std::vector<std::string> Computers;
    std::vector<TDepartmentNode> Departments;
    // The selected node by its place in tree order (each department node followed by its
    // computers); -1 for none.
    int Selected = -1;
    // Something was looked for and nothing matched.
    bool Beep = false;

    // The node texts in tree order.
    std::vector<std::string> NodeTexts() const;
};

TComputerTreeLayout BuildComputerTree(const TComputerTreeInput& input,
                                      const TDepartments& departments);

} // namespace quillery
