/*
 * Writes departments as numbered sections and reads them back in the same order. The section
 * number is the only record of a department's position, so numbering must run from 0 without gaps.
 */
#include "database/departments/DepartmentStorage.h"

#include "database/departments/Departments.h"
#include "database/store/MyIniFile.h"

#include <string>
#include <vector>

namespace quillery {

namespace {
std::string SectionName(std::size_t index) {
    return "Department" + std::to_string(index);
}
} // namespace

void SaveDepartments(TMyIniFile& store, const TDepartments& departments) {
    std::size_t index = 0;
    for (const auto& department : departments) {
        store.NewSection(SectionName(index++));
        store.WriteString("Name", department->Name);
        store.WriteBool("Expanded", department->Expanded);
        store.WriteStrings(
            "Hosts", std::vector<std::string>(department->Hosts.begin(), department->Hosts.end()));
    }
}

void LoadDepartments(TMyIniFile& store, TDepartments& departments) {
    // Destroys the present departments, so pointers to them must not be kept across a load.
    departments.Clear();
    // The first number without a section ends the loop: with sections 0, 1 and 3, only 0 and 1 are
    // loaded.
    for (std::size_t index = 0; store.SelectSection(SectionName(index)); ++index) {
        auto department = std::make_unique<TDepartment>();
        department->Name = store.ReadString("Name", "");
        department->Expanded = store.ReadBool("Expanded", true);
        std::vector<std::string> hosts;
        store.ReadStrings("Hosts", hosts);
        // Added one by one so that the set applies its own order and duplicate rule.
        for (const std::string& host : hosts)
            department->Hosts.Add(host);
        departments.Add(std::move(department));
    }
}

} // namespace quillery
