/*
 * Fills an inventory by asking the machine for one part after another, where the settings and the
 * Enabled flags of the device classes decide which parts are asked for. CollectInventoryInto fixes
 * the order, and the order matters: several later steps rework device lists that earlier ones
 * filled, and the classes are sorted once those lists are done. CollectInventory runs all this for
 * the inventory that GlobalInventory keeps.
 */
#include "engine/CollectInventory.h"

#include "engine/AdditionalInfo.h"
#include "engine/hardware/HardwareInfo.h"
#include "engine/hardware/InventoryDrives.h"
#include "engine/hardware/RegistryDevices.h"
#include "engine/identity/InventoryWinInfo.h"
#include "engine/identity/NetworkIdentity.h"
#include "engine/processor/ProcessorInfo.h"
#include "engine/software/SoftwareDiscovery.h"
#include "util/StringUtils.h"

#include <utility>

namespace quillery {

namespace {

void CollectUserName(TInventory& inventory, const TCollectSettings& settings, Machine& machine,
                     const TProgress& progress) {
    // A part turned off carries the skip text and not an empty value, as the addresses and the
    // Windows fields do further down.
    if (!settings.UserName) {
        inventory.UserName = settings.SkipText;
        return;
    }
    progress("User name");
    inventory.UserName = GetUserLoginName(machine, settings.WaitForUserName);
    progress("User full name");
    // The full name is looked up by the login name, so that comes first; it also stays as the
    // result when no full name is found.
    std::string fullName = GetUserFullName(machine, inventory.UserName, progress);
    if (!fullName.empty())
        inventory.UserName = std::move(fullName);
}

void CollectProcessor(TInventory& inventory, TDeviceClassTable& classes, Machine& machine,
                      const TProgress& progress) {
    TDeviceClass& processorClass = classes.Get("Processor");
    if (!processorClass.Enabled) {
        inventory.Processor.Valid = false;
        return;
    }
    progress("Processor");
    FillProcessor(machine, inventory.Processor);
    // Valid tells whether the processor could be filled in; without it no device entry is made for
    // the class.
    if (!inventory.Processor.Valid)
        return;
    TDevicesOfDeviceClass* entry = inventory.DevicesOfClass(processorClass, true);
    const std::string text = inventory.ProcessorText();
    if (!text.empty())
        entry->Devices.Add(text);
}

// Printers and display devices: both classes' lists are filled together, then a disabled
// class loses what it got.
template <typename Fill>
void CollectClassPair(TInventory& inventory, TDeviceClassTable& classes, const char* first,
                      const char* second, const char* progressText, const TProgress& progress,
                      Fill fill) {
    // One call fills both lists, so it is needed as soon as either class is enabled.
    TDeviceClass& firstClass = classes.Get(first);
    TDeviceClass& secondClass = classes.Get(second);
    if (!firstClass.Enabled && !secondClass.Enabled)
        return;
    progress(progressText);
    // This reference is still used after the next line may have added an entry for the second
    // class, so an entry must keep its address when the inventory's class list grows.
    TNameList& firstNames = inventory.DevicesOfClass(firstClass, true)->Devices;
    TNameList& secondNames = inventory.DevicesOfClass(secondClass, true)->Devices;
    fill(firstNames, secondNames);
    if (!firstClass.Enabled)
        firstNames.Clear();
    if (!secondClass.Enabled)
        secondNames.Clear();
}

void CollectDiskSerials(TInventory& inventory, const TCollectSettings& settings,
                        TDeviceClassTable& classes, Machine& machine, const TProgress& progress) {
    TDeviceClass& diskClass = classes.Get("DiskDrive");
    if (!diskClass.Enabled || !settings.HDSerials)
        return;
    progress("Hard drives serial numbers");
    TNameList models;
    TNameList serials;
    const TDiskIdentification found = IdentifyDisks(machine, models, serials);
    // An error is told only when no disk was identified at all.
    if (models.Empty() && !found.FirstError.empty())
        progress("  " + found.FirstError);
    TNameList& names = inventory.DevicesOfClass(diskClass, true)->Devices;
    // The names found earlier are dropped when disks without serials are not wanted, when a SCSI
    // disk was found, or when at least as many disks were identified as were listed. With "A" and
    // "B" listed and only "A" identified, 1 is below 2: the list stays, "A" gets its serial and
    // "B" remains as it is.
    if (!settings.HDWithoutSerials || found.ScsiFound || models.Count() >= names.Count())
        names.Clear();
    for (std::size_t i = 0; i < models.Count(); ++i) {
        // The serials may be fewer than the models; a disk without one is shown with an empty
        // serial.
        const std::string serial = i < serials.Count() ? serials[i] : std::string();
        std::string text = models[i] + " (Serial: " + serial + ")";
        // An entry given its serial no longer equals the bare model name, so a second disk of the
        // same model takes another entry or is added.
        const int index = names.IndexOf(models[i]);
        if (index >= 0)
            names.Put(static_cast<std::size_t>(index), std::move(text));
        else
            names.Add(text);
    }
}

} // namespace

void MoveFloppyNames(TInventory& inventory, TDeviceClassTable& classes) {
    TDeviceClass& diskClass = classes.Get("DiskDrive");
    if (!diskClass.Enabled)
        return;
    TDeviceClass& floppyClass = classes.Get("FloppyDisk");
    TNameList& names = inventory.DevicesOfClass(diskClass, true)->Devices;
    // Going backwards keeps a deletion from shifting names not yet visited, and an empty list ends
    // the loop at once. The moved names arrive in reverse order.
    for (std::size_t i = names.Count(); i-- > 0;) {
        if (!ContainsText(names[i], "floppy"))
            continue;
        // Copied before the deletion, after which index i no longer stands for this name. With the
        // floppy class disabled the name is simply dropped.
        const std::string name = names[i];
        names.Delete(i);
        if (floppyClass.Enabled)
            inventory.DevicesOfClass(floppyClass, true)->Devices.Add(name);
    }
}

void SortDeviceClasses(TInventory& inventory) {
    auto& list = inventory.DeviceClasses;
    // The test i + 1 < size keeps an empty list out of the loop, where size - 1 would wrap around.
    // Classes of equal position may change places: for positions 2, 2, 1 the first swap puts the
    // first 2 behind the second.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[j]->DeviceClass->Position < list[i]->DeviceClass->Position)
                std::swap(list[i], list[j]);
}

void CollectInventoryInto(TInventory& inventory, const TCollectSettings& settings,
                          TDeviceClassTable& classes, Machine& machine, const TProgress& progress) {
    CollectUserName(inventory, settings, machine, progress);

    progress("Network initialization");
    // A failure is only told; the host name and the addresses are still asked for.
    if (!machine.StartSocketLayer(1, 1))
        progress("  Failed!");

    progress("Computer name");
    inventory.HostName = GetHostName(machine);

    if (settings.IPAddresses) {
        progress("IP address");
        inventory.IPAddresses = GetIPAddresses(machine);
    } else {
        inventory.IPAddresses = settings.SkipText;
    }

    if (settings.MACAddresses) {
        progress("MAC address");
        inventory.MACAddresses = GetMACAddresses(machine);
    } else {
        inventory.MACAddresses = settings.SkipText;
    }

    if (settings.WindowsVersion) {
        progress("Windows");
        GetWindowsNameAndSP(machine, inventory.WindowsName, inventory.WindowsSP);
    } else {
        inventory.WindowsName = settings.SkipText;
        inventory.WindowsSP = settings.SkipText;
    }

    CollectProcessor(inventory, classes, machine, progress);

    if (TDeviceClass& memoryClass = classes.Get("Memory"); memoryClass.Enabled) {
        progress("Memory");
        inventory.DevicesOfClass(memoryClass, true)
            ->Devices.Add(std::to_string(GetMemorySizeMB(machine)) + " Mb");
    }

    if (TDeviceClass& biosClass = classes.Get("BIOS"); biosClass.Enabled) {
        progress("BIOS");
        const std::string bios = GetBiosDescription(machine);
        // An empty description adds no entry for the class, unlike the memory size, which is added
        // whatever it is.
        if (!bios.empty())
            inventory.DevicesOfClass(biosClass, true)->Devices.Add(bios);
    }

    progress("Devices");
    EnumerateRegistryDevices(machine, inventory, classes, settings.RootDevices);

    if (TDeviceClass& netClass = classes.Get("Net"); netClass.Enabled) {
        // This is the list as the registry enumeration left it, so the network card step has to
        // come after that one.
        TNameList& names = inventory.DevicesOfClass(netClass, true)->Devices;
        progress("Network cards");
        GetNetworkCards(machine, names);
    }

    if (settings.LocalDiskDrives) {
        progress("Drives");
        GetDrives(machine, inventory.Drives);
    }

    CollectClassPair(
        inventory, classes, "LocalPrinter", "NetPrinter", "Printers", progress,
        [&](TNameList& local, TNameList& network) { GetPrinters(machine, local, network); });

    CollectClassPair(inventory, classes, "Display", "Monitor", "Display adapters and monitors",
                     progress, [&](TNameList& adapters, TNameList& monitors) {
                         GetDisplayDevices(machine, adapters, monitors, progress);
                     });

    // Runs after the display devices were collected, since that step empties the list of a
    // disabled class and would take the memory entry with it. With the class disabled and the
    // video memory setting on, the class's list is still used here. With only the class enabled
    // the step runs too, and is passed the setting as false.
    if (classes.IsEnabled("Display") || settings.VideoMemory) {
        if (settings.VideoMemory)
            progress("Video memory size");
        TNameList& adapters = inventory.DevicesOfClass(classes.Get("Display"), true)->Devices;
        AddPrimaryAdapterMemory(machine, adapters, settings.VideoMemory);
    }

    inventory.HasDisplaySettings = settings.DisplaySettings;
    if (settings.DisplaySettings) {
        progress("Display settings");
        const TDisplaySettings display = GetDisplaySettings(machine, progress);
        inventory.Width = display.Width;
        inventory.Height = display.Height;
        inventory.BitsPerPixel = display.BitsPerPixel;
        inventory.Frequency = display.Frequency;
    }

    // Floppies leave the disk list before serial numbers are matched, because that step compares
    // counts: one hard disk and one floppy would count as two names against one identified disk,
    // and the list would not be replaced. A list cleared first would also lose the floppy names
    // before they were moved.
    MoveFloppyNames(inventory, classes);
    CollectDiskSerials(inventory, settings, classes, machine, progress);

    if (TDeviceClass& soundClass = classes.Get("SoundCard"); soundClass.Enabled) {
        progress("Sound cards");
        GetSoundCards(machine, inventory.DevicesOfClass(soundClass, true)->Devices);
    }

    // The last step that can add a device class is behind; a class added after the sort would
    // stand out of order.
    SortDeviceClasses(inventory);

    // Any one of the three settings starts the search, which is told which of them are on.
    if (settings.Software || settings.ScanStartMenu || settings.ScanDesktop) {
        progress("Software");
        DiscoverSoftware(machine, inventory.Software, settings.Software, settings.ScanStartMenu,
                         settings.ScanDesktop);
    }

    ReadAdditionalInfo(machine, inventory.AdditionalNames, inventory.AdditionalValues);
}

// Returns the pointer by reference, so callers can also replace or release the inventory. It is
// empty until something is stored in it.
std::unique_ptr<TInventory>& GlobalInventory() {
    static std::unique_ptr<TInventory> inventory;
    return inventory;
}

void CollectInventory(Machine& machine, const TProgress& progress) {
    auto& inventory = GlobalInventory();
    // An inventory already there is kept, so a second call does nothing until the pointer is
    // reset.
    if (inventory)
        return;
    // Stored before it is filled: a progress callback that looks at GlobalInventory sees a partly
    // collected inventory.
    inventory = std::make_unique<TInventory>();
    CollectInventoryInto(*inventory, CollectSettings(), DeviceClassTable(), machine, progress);
}

} // namespace quillery
