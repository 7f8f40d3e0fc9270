// Shared pieces of the database tests: a program folder of their own with an "Inventory"
// folder, and the process-wide state (device classes, records, history settings) reset around
// each test.
#pragma once

#include "database/history/HistorySettings.h"
#include "database/records/InventoryDatas.h"
#include "engine/DeviceClasses.h"
#include "engine/Inventory.h"
#include "engine/hardware/DriveTypes.h"
#include "support/Files.h"
#include "support/ProgramHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace quillery::test {

// The kit's program home with its "Inventory" folder, under the names these tests use.
class TProgramFolder : public test_support::TProgramHome {
public:
    TProgramFolder() : TProgramHome{"Inventory"} {}

    static void Write(const std::filesystem::path& path, const std::string& text) {
        test_support::WriteFile(path, text);
    }
    static std::string Read(const std::filesystem::path& path) {
        return test_support::ReadFile(path);
    }

    const std::filesystem::path Root = Path();
};

// A computer with a little of everything a report carries.
inline std::unique_ptr<TInventory> SampleInventory(const std::string& hostName) {
    if (DeviceClassTable().Count() == 0)
        RegisterAgentDeviceClasses(DeviceClassTable());
    auto inventory = std::make_unique<TInventory>();
    inventory->UserName = "Clerk Three";
    inventory->HostName = hostName;
    inventory->IPAddresses = "10.0.0.17";
    inventory->MACAddresses = "00-11-22-33-44-55";
    inventory->WindowsName = "Windows XP Professional";
    inventory->WindowsSP = "SP2";
    inventory->DevicesOfClass(DeviceClassTable().Get("DiskDrive"), true)->Devices.Add("WDC 40");
    inventory->DevicesOfClass(DeviceClassTable().Get("Mouse"), true)->Devices.Add("PS/2 Mouse");
    TDiskDrive drive;
    drive.Drive = 'C';
    drive.Type = DriveFixed;
    drive.Size = 42'949'672'960;
    drive.Free = 1'000'000;
    drive.FileSystem = "NTFS";
    inventory->Drives.push_back(drive);
    inventory->Software.push_back({"Office Suite", "11.0", "Maker", "http://maker.example"});
    inventory->Software.push_back({"Editor", "", "", ""});
    inventory->HasDisplaySettings = true;
    inventory->Width = 1024;
    inventory->Height = 768;
    inventory->BitsPerPixel = 32;
    inventory->Frequency = 75;
    inventory->Processor.Valid = true;
    inventory->Processor.HasName = true;
    inventory->Processor.Name = "Intel Pentium 4";
    inventory->Processor.HasSpeed = true;
    inventory->Processor.Speed = 2400;
    inventory->Processor.Count = 1;
    return inventory;
}

// Each test starts with an empty record list, the agent's device classes and default history
// settings, in a program folder of its own.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (DeviceClassTable().Count() == 0)
            RegisterAgentDeviceClasses(DeviceClassTable());
        InventoryDatas().Clear();
        HistorySettings() = THistorySettings();
    }
    void TearDown() override {
        InventoryDatas().Clear();
        HistorySettings() = THistorySettings();
    }

    TProgramFolder Folder;
};

} // namespace quillery::test
