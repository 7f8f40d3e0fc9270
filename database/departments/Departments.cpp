/*
 * Keeps the ordered list of departments and finds the one a host belongs to. List order matters:
 * it decides which department wins when several list the same host, and it gives the exported
 * numbers.
 */
#include "database/departments/Departments.h"

namespace quillery {

void TDepartment::Assign(const TDepartment& other) {
    Name = other.Name;
    Hosts = other.Hosts;
    Expanded = other.Expanded;
}

std::unique_ptr<TDepartment> TDepartment::NewCopy() const {
    auto copy = std::make_unique<TDepartment>();
    copy->Assign(*this);
    return copy;
}

TDepartment& TDepartments::Add(std::unique_ptr<TDepartment> department) {
    Items.push_back(std::move(department));
    return *Items.back();
}

int TDepartments::IndexOf(const TDepartment* department) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (Items[i].get() == department)
            return static_cast<int>(i);
    return -1;
}

void TDepartments::Assign(const TDepartments& other) {
    // Without this check, assigning a list to itself would clear the source before it is copied.
    if (&other == this)
        return;
    Items.clear();
    // Deep copies, so later edits to one list do not reach the other.
    for (const auto& department : other.Items)
        Items.push_back(department->NewCopy());
}

TDepartment* TDepartments::FindByHostName(std::string_view hostName) const {
    for (const auto& department : Items)
        if (department->Hosts.Contains(hostName))
            return department.get();
    return nullptr;
}

int TDepartments::GetSQL_ID(std::string_view hostName) const {
    // A host in the department at index 2 gives 3; for an unlisted host the search returns null,
    // IndexOf gives -1 and the result is 0.
    return IndexOf(FindByHostName(hostName)) + 1;
}

TDepartments& Departments() {
    static TDepartments departments;
    return departments;
}

} // namespace quillery
