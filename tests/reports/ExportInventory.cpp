/*
 * Builds a small inventory in memory, with fixed names, IDs and times, and states how many rows
 * each export table should get from it. The constructor fills the device classes, departments and
 * editors first, then the two computers, whose values point back to the editors by ID. The
 * expected counts are written by hand, so a change to the constructor's data needs the matching
 * change in ExportInventoryTableCounts and in the tests that compare whole rows.
 */
#include "reports/ExportInventory.h"

#include "util/DateTimeText.h"

#include <memory>

namespace quillery::test_support {

namespace {

std::unique_ptr<TICPEditor> Editor(std::int32_t id, std::string caption) {
    auto editor = std::make_unique<TICPEditor>();
    editor->ID = id;
    editor->Caption = std::move(caption);
    return editor;
}

void AddValue(TICPValues& values, std::int32_t editorID, std::string value) {
    auto entry = std::make_unique<TICPValue>();
    entry->EditorID = editorID;
    entry->Value = std::move(value);
    values.Add(std::move(entry));
}

// Day(20, 14) is 2024-03-20 14:30:05; minutes and seconds are the same for each time made here.
double Day(std::int32_t day, std::int32_t hour) {
    return EncodeDateTime({2024, 3, day, hour, 30, 5, 0});
}

} // namespace

TExportInventory::TExportInventory() {
    Classes.RegisterDeviceClass("Processor", "Processors", 0, false, "");
    Classes.RegisterDeviceClass("Memory", "Memory", 1, false, "");
    // The last argument is another name of the class: the history event below is added under
    // "Screens", and the database test expects it stored as "Monitor".
    Classes.RegisterDeviceClass("Monitor", "Monitors", 2, false, "Screens");

    auto department = std::make_unique<TDepartment>();
    department->Name = "Lab";
    Departments.Add(std::move(department));
    department = std::make_unique<TDepartment>();
    department->Name = "O'Neil's";
    // The case differs from the record's "pc-1", yet the export is expected to join them and give
    // that computer department 2, the second one added.
    department->Hosts.Add("PC-1");
    Departments.Add(std::move(department));

    ComputerEditors.Add(Editor(11, "Room"));
    ComputerEditors.Add(Editor(12, "Notes"));
    UserEditors.Add(Editor(21, "Phone"));
    auto journal = std::make_unique<TICPEditors>();
    journal->ID = 31;
    journal->Name = "Repair";
    journal->Add(Editor(32, "Cost"));
    Journals.Add(std::move(journal));

    TInventoryData& first = Add("pc-1");
    TInventory& one = *first.Inventory;
    one.UserName = "ann";
    one.IPAddresses = "10.0.0.1";
    one.MACAddresses = "00-11-22-33-44-55";
    one.WindowsName = "Windows XP";
    one.WindowsSP = "Service Pack 2";
    // The free space comes before the total: 3 and 10 GiB, which the tests expect as 3072 and
    // 10240. The LL keeps the shifts in 64 bits, as 3 << 30 does not fit an int.
    one.Drives.push_back({'C', 3, 3LL << 30, 10LL << 30, false, "NTFS", 0});
    one.Processor = {true, true, true, false, 2, "Fast CPU", "", 2400};
    one.DevicesOfClass(Classes.Get("Memory"), true)->Devices.Add("512 Mb");
    TDevicesOfDeviceClass* monitors = one.DevicesOfClass(Classes.Get("Monitor"), true);
    monitors->Devices.Add("Wide");
    monitors->Devices.Add("Small");
    one.Software.push_back({"Editor", "", "Maker", "http://maker.example/"});
    one.Software.push_back({"Mail", "2.1", "", ""});
    first.UpdateTime = Day(20, 14);
    AddValue(first.ComputerValues, 11, "B-12");
    // Exported as one row per line: these three and "B-12" make the 4 rows of ADDITIONAL_VALUES.
    AddValue(first.ComputerValues, 12, "first\r\nsecond\r\nthird");
    auto user = std::make_unique<TICPValues>();
    user->Name = "ann";
    AddValue(*user, 21, "555-1234");
    first.UserValues.Add(std::move(user));
    auto record = std::make_unique<TICPValues>();
    record->Name = "Screen swap";
    record->JournalID = 31;
    AddValue(*record, 32, "40");
    first.JournalRecords.Add(std::move(record));
    auto group = std::make_unique<TInvEvents>();
    group->Time = Day(19, 9);
    group->AddNew(InvEventChanged, InvSourceWindows, "Windows 2000", "Windows XP", "");
    group->AddNew(InvEventAdded, InvSourceHardware, "", "Wide", "Screens");
    group->AddNew(InvEventRemoved, InvSourceSoftware, "Old Mail", "", "");
    first.History.Add(std::move(group));

    TInventoryData& second = Add("pc-2");
    second.Inventory->UserName = "bob";
    second.UpdateTime = Day(21, 8);
    // A user record whose only value is empty still counts as a row of USERS but adds none to
    // USER_VALUES.
    auto empty = std::make_unique<TICPValues>();
    empty->Name = "bob";
    AddValue(*empty, 21, "");
    second.UserValues.Add(std::move(empty));
    AddValue(second.ComputerValues, 11, "");
}

// Records takes ownership; the reference returned is to the stored record, so the caller can go on
// filling it.
TInventoryData& TExportInventory::Add(const std::string& host) {
    auto record = std::make_unique<TInventoryData>();
    record->Inventory->HostName = host;
    return Records.Add(std::move(record));
}

TSqlScriptOptions ExportScriptOptions(bool customSeparator, std::string separator) {
    TSqlScriptOptions options;
    options.FormatDateTime = [](double value) { return "'" + DateTimeToText(value) + "'"; };
    options.CustomSeparator = customSeparator;
    options.Separator = std::move(separator);
    return options;
}

// HARDWARE is 3 from one memory module and two monitors, all of "pc-1". The map is static, so the
// reference stays valid after the call.
const std::map<std::string, int>& ExportInventoryTableCounts() {
    static const std::map<std::string, int> counts = {
        {"DEPARTMENTS", 2},
        {"COMPUTERS", 2},
        {"CLASSES", 3},
        {"HARDWARE", 3},
        {"SOFTWARE", 2},
        {"HISTORY", 3},
        {"ADDITIONAL_EDITORS", 2},
        {"ADDITIONAL_VALUES", 4},
        {"USER_EDITORS", 1},
        {"USERS", 2},
        {"USER_VALUES", 1},
        {"JOURNALS", 1},
        {"JOURNAL_EDITORS", 1},
        {"JOURNAL_RECORDS", 1},
        {"JOURNAL_VALUES", 1},
    };
    return counts;
}

} // namespace quillery::test_support
