// This host's device tree as the registry's class keys and device instances.
#include "engine/platform/linux/LinuxDeviceSysfs.h"
#include "engine/platform/linux/LinuxDeviceTree.h"
#include "engine/platform/linux/LinuxHardwareNames.h"
#include "engine/platform/linux/LinuxRegistryView.h"

#include <array>
#include <exception>
#include <functional>

namespace quillery {

namespace {

constexpr TRegRoot LocalMachine = TRegRoot::LocalMachine;
// The fixed set number must agree with the "Current" value that AddDeviceKeysFrom writes: 1 there
// stands for ControlSet001 here. Change one and the other must follow.
const std::string ControlSet = "SYSTEM\\ControlSet001";

// Identifier is compared with a device's Class exactly as written, and Guid becomes the name of
// the class key. Both point at string literals, so copies of an entry stay valid for the whole
// run.
struct TClassKey {
    const char* Identifier;
    const char* Guid;
};

// The classes the tree files devices under, by the class keys Windows gives them.
constexpr std::array<TClassKey, 20> ClassKeys = {{
    {"Display", "{4D36E968-E325-11CE-BFC1-08002BE10318}"},
    {"Keyboard", "{4D36E96B-E325-11CE-BFC1-08002BE10318}"},
    {"Mouse", "{4D36E96F-E325-11CE-BFC1-08002BE10318}"},
    {"FloppyDisk", "{4D36E980-E325-11CE-BFC1-08002BE10318}"},
    {"CDROM", "{4D36E965-E325-11CE-BFC1-08002BE10318}"},
    {"DiskDrive", "{4D36E967-E325-11CE-BFC1-08002BE10318}"},
    {"TapeDrive", "{6D807884-7D21-11CF-801C-08002BE10318}"},
    {"Net", "{4D36E972-E325-11CE-BFC1-08002BE10318}"},
    {"Modem", "{4D36E96D-E325-11CE-BFC1-08002BE10318}"},
    {"MEDIA", "{4D36E96C-E325-11CE-BFC1-08002BE10318}"},
    {"SCSIAdapter", "{4D36E97B-E325-11CE-BFC1-08002BE10318}"},
    {"1394", "{6BDD1FC1-810F-11D0-BEC7-08002BE2092F}"},
    {"MultiPortSerial", "{50906CB8-BA12-11D1-BF5D-0000F805F530}"},
    {"PCMCIA", "{4D36E977-E325-11CE-BFC1-08002BE10318}"},
    {"SmartCardReader", "{50DD5230-BA8A-11D1-BF5D-0000F805F530}"},
    {"Infrared", "{6BDD1FC5-810F-11D0-BEC7-08002BE2092F}"},
    {"Battery", "{72631E54-78A4-11D0-BCF7-00AA00B7B32A}"},
    {"HIDClass", "{745A17A0-74D3-11D0-B6FE-00A0C90F57DA}"},
    {"MediumChanger", "{CE5939AE-EBDE-11D0-B181-0000F8753EC4}"},
    {"Image", "{6BDD1FC6-810F-11D0-BEC7-08002BE2092F}"},
}};

// The match is exact and keeps case: "Mouse" finds its GUID, "mouse" finds none.
const char* GuidOf(const std::string& identifier) {
    for (const TClassKey& key : ClassKeys)
        if (identifier == key.Identifier)
            return key.Guid;
    // A class outside the table is no error: AddDevice still files the device, with an empty
    // ClassGUID.
    return "";
}

// The key path is Enum, bus, device id, instance. Each part goes through KeyName on its own before
// the separators are joined in. Devices that agree in all three parts end up in one key, where the
// later one overwrites the earlier one's values.
void AddDevice(TRegistryTree& registry, const THostDevice& device) {
    const std::string key = ControlSet + "\\Enum\\" + KeyName(device.Bus) + "\\" +
                            KeyName(device.DeviceId) + "\\" + KeyName(device.Instance);
    registry.SetString(LocalMachine, key, "Class", device.Class);
    registry.SetString(LocalMachine, key, "ClassGUID", GuidOf(device.Class));
    registry.SetString(LocalMachine, key, "DeviceDesc", device.DeviceDesc);
    // Without a friendly name the value is left out instead of being stored empty, while
    // DeviceDesc is written either way.
    if (!device.FriendlyName.empty())
        registry.SetString(LocalMachine, key, "FriendlyName", device.FriendlyName);
    // Every device sysfs shows is present.
    registry.CreateKey(LocalMachine, key + "\\Control");
}

// Reading the host must never stop the collection: a source that fails adds nothing.
void AddSource(TRegistryTree& registry, const std::function<std::vector<THostDevice>()>& find) {
    std::vector<THostDevice> devices;
    try {
        // The whole list is built before anything is written, so a source that throws halfway
        // leaves no partial set of devices in the registry.
        devices = find();
    } catch (const std::exception&) {
        return;
    }
    // This runs outside the try block: only reading the host is forgiven, while an exception from
    // the registry itself reaches the caller.
    for (const THostDevice& device : devices)
        AddDevice(registry, device);
}

} // namespace

// The paths are parameters, so any folder laid out like sysfs can be read; AddDeviceKeys passes
// the host's own.
void AddDeviceKeysFrom(TRegistryTree& registry, const std::filesystem::path& sysfs,
                       const std::filesystem::path& pciIds) {
    registry.SetDWord(LocalMachine, "SYSTEM\\Select", "Current", 1);
    // Every class in the table gets its key, whether or not a device of that class is found later.
    for (const TClassKey& key : ClassKeys)
        registry.SetString(LocalMachine, ControlSet + "\\Control\\Class\\" + key.Guid, "Class",
                           key.Identifier);
    // One AddSource call per kind of device keeps failures apart: if the PCI scan throws, the USB
    // scan still runs. The lambdas hold references to the parameters, which works because
    // AddSource calls them before it returns and keeps nothing.
    AddSource(registry, [&] { return FindPciDevices(sysfs, pciIds); });
    AddSource(registry, [&] { return FindUsbDevices(sysfs); });
    AddSource(registry, [&] { return FindInputDevices(sysfs); });
    AddSource(registry, [&] { return FindStorageDevices(sysfs); });
    AddSource(registry, [&] { return FindBatteries(sysfs); });
}

void AddDeviceKeys(TRegistryTree& registry) {
    AddDeviceKeysFrom(registry, "/sys", PciIdsFile());
}

} // namespace quillery
