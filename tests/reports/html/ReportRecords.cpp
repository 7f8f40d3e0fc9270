/*
 * Turns short entries into full inventory records for the report tests. Each record's device
 * groups refer to classes kept in the same object, and Set hands out plain pointers, so the object
 * must outlive both.
 */
#include "ReportRecords.h"

namespace quillery::test_support {

TReportRecords::TReportRecords(std::initializer_list<TRecordEntry> entries) {
    for (const TRecordEntry& entry : entries)
        Add(entry);
}

TInventoryData& TReportRecords::Add(const TRecordEntry& entry) {
    auto record = std::make_unique<TInventoryData>();
    TInventory& inventory = *record->Inventory;
    inventory.HostName = entry.HostName;
    inventory.UserName = entry.UserName;
    inventory.WindowsName = entry.WindowsName;
    for (const std::string& name : entry.Software)
        inventory.Software.push_back({name, "1.0", "Maker", ""});
    for (const auto& [identifier, devices] : entry.Devices) {
        // Class returns the same object for a repeated identifier, so records share their classes
        // and a flag set on one applies to all of them.
        TDevicesOfDeviceClass* group = inventory.DevicesOfClass(Class(identifier), true);
        for (const std::string& device : devices)
            group->Devices.Add(device);
    }
    record->Selected = true;
    Records.push_back(std::move(record));
    return *Records.back();
}

TDeviceClass& TReportRecords::Class(const std::string& identifier) {
    for (TDeviceClass& deviceClass : Classes)
        if (deviceClass.Identifier == identifier)
            return deviceClass;
    // A deque keeps existing elements in place when it grows at the end, so references to earlier
    // classes stay valid.
    TDeviceClass& added = Classes.emplace_back();
    added.Identifier = identifier;
    added.Caption = identifier + "s";
    added.Position = static_cast<std::int32_t>(Classes.size() - 1);
    return added;
}

TReportSet TReportRecords::Set() const {
    TReportSet set;
    for (const auto& record : Records)
        set.push_back(record.get());
    return set;
}

} // namespace quillery::test_support
