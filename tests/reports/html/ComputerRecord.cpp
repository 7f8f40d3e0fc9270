/*
 * Builds a computer's record together with the program-wide tables a computer report reads beside
 * it: device classes, property editors and departments. The constructor empties the editors and
 * departments before filling them, and the destructor empties them again, so neither carries over
 * to the next test. The record's property values point into the editor table: making a second
 * fixture drops the editors of the first, whose record should not be reported on after that.
 */
#include "ComputerRecord.h"

#include "database/departments/Departments.h"
#include "database/properties/ICPEditor.h"
#include "database/properties/ICPEditors.h"
#include "database/properties/ICPPropertyDefinitions.h"
#include "database/properties/ICPValues.h"
#include "engine/DeviceClasses.h"

namespace quillery::test_support {

namespace {

void RegisterClasses() {
    TDeviceClassTable& table = DeviceClassTable();
    if (table.Count() == 0)
        RegisterAgentDeviceClasses(table);
    // Runs on each call, also when the table is already filled, so both settings are put back
    // whatever an earlier test did to them.
    for (TDeviceClass& deviceClass : table) {
        deviceClass.Caption = deviceClass.Identifier;
        deviceClass.InComputerReport = deviceClass.Identifier != "Memory";
    }
}

void AddEditor(const std::string& caption, std::int32_t type, const std::string& value,
               TInventoryData& record) {
    auto editor = std::make_unique<TICPEditor>();
    editor->Caption = caption;
    editor->Type = type;
    // The table takes the editor over and the local pointer is null from here on, so the value
    // takes its editor and ID from the returned reference.
    TICPEditor& added = ComputerEditors().Add(std::move(editor));
    auto entry = std::make_unique<TICPValue>();
    entry->Editor = &added;
    entry->EditorID = added.ID;
    entry->Value = value;
    record.ComputerValues.Add(std::move(entry));
}

void AddUser(const std::string& name, TInventoryData& record) {
    auto user = std::make_unique<TICPValues>();
    user->Name = name;
    record.UserValues.Add(std::move(user));
}

} // namespace

TComputerFixture::TComputerFixture(const TComputerTexts& texts)
    : Data(std::make_unique<TInventoryData>()) {
    RegisterClasses();
    ComputerEditors().Clear();
    Departments().Clear();
    TInventoryData& record = *Data;
    TInventory& inventory = *record.Inventory;
    inventory.HostName = texts.HostName;
    inventory.UserName = texts.UserName;
    inventory.WindowsName = "Debian GNU/Linux 12";
    inventory.WindowsSP = "6.1.0";
    inventory.IPAddresses = "192.0.2.7";
    inventory.MACAddresses = "00-11-22-33-44-55";
    // Free space, then size: the report shows 20.00 Gb free and 64.00 Gb in total.
    inventory.Drives.push_back({'C', 3, 20LL << 30, 64LL << 30, false, "ext4", 0});
    inventory.HasDisplaySettings = true;
    inventory.Width = 1920;
    inventory.Height = 1080;
    inventory.BitsPerPixel = 32;
    inventory.Frequency = 60;
    record.UpdateTime = 46085.5;
    AddUser(texts.UserName, record);
    AddUser(texts.OtherUser, record);
    AddEditor("Acquisition Date", ICPType::Date, "2024-01-15", record);
    // Empty, as the properties nobody filled in are: its block goes.
    AddEditor("Guarantee Till", ICPType::Date, "", record);
    AddEditor("Serial Number", ICPType::String, texts.Serial, record);
    AddEditor("Cost", ICPType::RealNumber, "1299.5", record);
    AddEditor("Additional Information", ICPType::File, texts.Files, record);
    AddEditor("Photo", ICPType::Picture, texts.Picture, record);
    TDeviceClassTable& table = DeviceClassTable();
    inventory.DevicesOfClass(table.Get("Processor"), true)->Devices.Add(texts.Device);
    inventory.DevicesOfClass(table.Get("Memory"), true)->Devices.Add("8192 Mb");
    // Leaves the class without a device, so its field in the report is empty.
    inventory.DevicesOfClass(table.Get("Monitor"), true);
    TDevicesOfDeviceClass& disks = *inventory.DevicesOfClass(table.Get("DiskDrive"), true);
    disks.Devices.Add("Disk A");
    disks.Devices.Add("Disk B");
    inventory.Software.push_back({texts.Software, "1.0", "Maker", ""});
    inventory.Software.push_back({"Game", "2.0", "Fun", ""});
    auto office = std::make_unique<TDepartment>();
    office->Name = "Office";
    // Departments hold hosts by name, so this has to be the same text as the record's HostName.
    office->Hosts.Add(texts.HostName);
    Departments().Add(std::move(office));
}

TComputerFixture::~TComputerFixture() {
    ComputerEditors().Clear();
    Departments().Clear();
}

} // namespace quillery::test_support
