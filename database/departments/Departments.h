// Departments: named sets of host names by which computers are grouped for browsing, reports
// and exports. A computer belongs to the first department that lists its host name.
#pragma once

#include "util/SortedNames.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TDepartment {
public:
    std::string Name;
    // Sorted and searched ignoring case; a name already present is not added again.
    TSortedNames Hosts;
    // Whether the department's node is shown expanded in the computer tree.
    bool Expanded = true;

    void Assign(const TDepartment& other);
    std::unique_ptr<TDepartment> NewCopy() const;
};

class TDepartments {
public:
    std::size_t Count() const { return Items.size(); }
    TDepartment& Get(std::size_t index) { return *Items.at(index); }
    const TDepartment& Get(std::size_t index) const { return *Items.at(index); }
    TDepartment& Add(std::unique_ptr<TDepartment> department);
    // Index of this very department, or -1.
    int IndexOf(const TDepartment* department) const;
    void Clear() { Items.clear(); }
    // Replaces the list with copies of the other's departments.
    void Assign(const TDepartments& other);

    // The first department in list order whose hosts hold the name (ignoring case), or none.
    TDepartment* FindByHostName(std::string_view hostName) const;
    // The 1-based position of that department, 0 when none holds the host; the department
    // number of the database exports.
    int GetSQL_ID(std::string_view hostName) const;

    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

private:
    std::vector<std::unique_ptr<TDepartment>> Items;
};

// The process-wide list, loaded with the configuration.
TDepartments& Departments();

} // namespace quillery
