#include "reports/html/ReportSet.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

// The main menu's reports cover every computer; a department's copy exactly the computers whose
// first department is that one, also when a later department lists them too.
TEST(ReportSet, MarksEveryComputerOrExactlyTheDepartmentsOwn) {
    TInventoryDatas datas;
    for (const char* host : {"pc-a", "PC-B", "pc-c", "pc-d"}) {
        auto record = std::make_unique<TInventoryData>();
        record->Inventory->HostName = host;
        datas.Add(std::move(record));
    }
    TDepartments departments;
    TDepartment& office = departments.Add(std::make_unique<TDepartment>());
    office.Name = "Office";
    office.Hosts.Add("pc-b");
    office.Hosts.Add("pc-d");
    TDepartment& lab = departments.Add(std::make_unique<TDepartment>());
    lab.Name = "Lab";
    lab.Hosts.Add("pc-a");
    lab.Hosts.Add("pc-d");
    TDepartment empty;

    auto hosts = [&datas] {
        std::string text;
        for (const TInventoryData* record : SelectedRecords(datas))
            text += record->Inventory->HostName + " ";
        return text;
    };
    const struct {
        const TDepartment* Department;
        const char* Expected;
    } cases[] = {
        {&office, "PC-B pc-d "},
        {&lab, "pc-a "},
        {nullptr, "pc-a PC-B pc-c pc-d "},
        {&empty, ""},
    };
    for (const auto& c : cases) {
        MarkReportSet(datas, departments, c.Department);
        EXPECT_EQ(hosts(), c.Expected) << (c.Department ? c.Department->Name : "all");
    }
}

} // namespace
} // namespace quillery
