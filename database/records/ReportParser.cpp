/*
 * Rebuilds an inventory from sectioned text. GetInventoryFromStr parses the text into a store of
 * its own and leaves the rest to GetInventoryFromStore, which checks "General" and then runs one
 * reader per part. The readers share the store's current section: each selects its own before it
 * reads keys, except ReadGeneral, which reads from the section its caller selected. A missing
 * optional section leaves its part of the inventory unfilled or flagged as absent.
 */
#include "database/records/ReportParser.h"

#include "engine/files/HostFileName.h"
#include "engine/hardware/DriveTypes.h"

#include <string>

namespace quillery {

namespace {

void ReadGeneral(TMyIniFile& store, TInventory& inventory) {
    inventory.UserName = store.ReadString("UserName", "");
    inventory.HostName = store.ReadString("HostName", "");
    inventory.IPAddresses = store.ReadString("IPAddresses", "");
    inventory.MACAddresses = store.ReadString("MACAddresses", "");
    inventory.WindowsName = store.ReadString("WindowsName", "");
    inventory.WindowsSP = store.ReadString("WindowsSP", "");
}

void ReadDevices(TMyIniFile& store, TDeviceClassTable& classes, TInventory& inventory) {
    // Numbering has to run from 0 without a gap, as the first missing number ends the loop: with
    // HW0, HW1 and HW3, HW3 is not read. An entry skipped for an unknown class or an empty name
    // does not end it.
    for (int n = 0; store.SelectSection("HW" + std::to_string(n)); ++n) {
        TDeviceClass* deviceClass = classes.FindClassByName(store.ReadString("Class", ""));
        const std::string name = store.ReadString("Name", "");
        if (deviceClass && !name.empty())
            inventory.DevicesOfClass(*deviceClass, true)->Devices.Add(name);
    }
}

void ReadDrives(TMyIniFile& store, TInventory& inventory) {
    for (int n = 0; store.SelectSection("Drive" + std::to_string(n)); ++n) {
        const std::string letter = store.ReadString("Drive", "");
        const std::int32_t type = DriveTypeFromText(store.ReadString("Type", ""));
        // A type text that gives 0 drops the drive, and so does a letter written with its colon:
        // "C:" has two characters.
        if (letter.size() != 1 || type == 0)
            continue;
        TDiskDrive drive;
        drive.Drive = letter[0];
        drive.Type = type;
        drive.Size = store.ReadInt64("Size", 0);
        drive.Free = store.ReadInt64("Free", 0);
        drive.Compressed = store.ReadBool("Compressed", false);
        drive.FileSystem = store.ReadString("FileSystem", "");
        inventory.Drives.push_back(std::move(drive));
    }
}

void ReadSoftware(TMyIniFile& store, TInventory& inventory) {
    for (int n = 0; store.SelectSection("SW" + std::to_string(n)); ++n) {
        TSoftware software;
        software.Name = store.ReadString("Name", "");
        // The loop goes on with the next number, so an entry without a name costs only itself.
        if (software.Name.empty())
            continue;
        software.Version = store.ReadString("Version", "");
        software.Developer = store.ReadString("Developer", "");
        software.HomePage = store.ReadString("HomePage", "");
        inventory.Software.push_back(std::move(software));
    }
    // Records stay loaded for the whole session; a list grown by doubling keeps up to twice
    // the room it needs.
    inventory.Software.shrink_to_fit();
}

void ReadAdditional(TMyIniFile& store, TInventory& inventory) {
    if (!store.SelectSection("Additional"))
        return;
    const TSection& section = *store.Current();
    // The same index in both lists stands for one pair, so they are added to in step.
    for (const TSubSection::TEntry& entry : section.Entries) {
        inventory.AdditionalNames.Add(entry.Key);
        inventory.AdditionalValues.Add(entry.Value);
    }
}

void ReadDisplaySettings(TMyIniFile& store, TInventory& inventory) {
    // The flag keeps a missing section apart from one whose values are missing or unreadable and
    // so read as 0.
    inventory.HasDisplaySettings = store.SelectSection("DisplaySettings");
    if (!inventory.HasDisplaySettings)
        return;
    inventory.Width = store.ReadInteger("Width", 0);
    inventory.Height = store.ReadInteger("Height", 0);
    inventory.BitsPerPixel = store.ReadInteger("BitsPerPixel", 0);
    inventory.Frequency = store.ReadInteger("Frequency", 0);
}

void ReadProcessor(TMyIniFile& store, TInventory& inventory) {
    TProcessor& processor = inventory.Processor;
    processor.Valid = store.SelectSection("Processor");
    if (!processor.Valid)
        return;
    processor.Name = store.ReadString("Name", "");
    processor.HasName = !processor.Name.empty();
    processor.Serial = store.ReadString("Serial", "");
    processor.HasSerial = !processor.Serial.empty();
    processor.Speed = store.ReadInteger("Speed", 0);
    // A speed of 0, be it missing, unreadable or written so, counts as not known.
    processor.HasSpeed = processor.Speed != 0;
    processor.Count = store.ReadInteger("Count", 0);
}

} // namespace

std::unique_ptr<TInventory> GetInventoryFromStr(std::string_view text, TDeviceClassTable& classes) {
    TMyIniFile store;
    store.SetText(text);
    std::unique_ptr<TInventory> inventory = GetInventoryFromStore(store, classes);
    if (inventory && !IsUsableHostFileName(inventory->HostName))
        return nullptr;
    return inventory;
}

std::unique_ptr<TInventory> GetInventoryFromStore(TMyIniFile& store, TDeviceClassTable& classes) {
    // The check also leaves "General" selected, so ReadGeneral has to run before the readers that
    // select other sections.
    if (!store.SelectSection("General") || store.ReadString("HostName", "").empty())
        return nullptr;
    auto inventory = std::make_unique<TInventory>();
    ReadGeneral(store, *inventory);
    ReadDevices(store, classes, *inventory);
    ReadDrives(store, *inventory);
    ReadSoftware(store, *inventory);
    ReadAdditional(store, *inventory);
    ReadDisplaySettings(store, *inventory);
    ReadProcessor(store, *inventory);
    return inventory;
}

} // namespace quillery
