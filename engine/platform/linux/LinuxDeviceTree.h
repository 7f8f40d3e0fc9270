// The host's devices as sysfs describes them, each filed under a class of the device class
// table, and the registry view's device tree built from them: "SYSTEM\Select", the class keys
// and the device instances of control set 001.
#pragma once

#include "engine/platform/RegistryTree.h"

#include <filesystem>
#include <string>
#include <vector>

namespace quillery {

// One device instance, at "Enum\<Bus>\<DeviceId>\<Instance>".
struct THostDevice {
    std::string Class; // identifier of the device class table
    std::string Bus;   // the enumerator; "Root" for devices the kernel made up
    std::string DeviceId;
    std::string Instance;
    std::string DeviceDesc;
    std::string FriendlyName; // empty when Linux knows no better name than the description
};

// The devices of each source, in the order the source lists them. sysfs is the folder that
// stands for "/sys".
std::vector<THostDevice> FindPciDevices(const std::filesystem::path& sysfs,
                                        const std::filesystem::path& pciIds);
std::vector<THostDevice> FindUsbDevices(const std::filesystem::path& sysfs);
std::vector<THostDevice> FindInputDevices(const std::filesystem::path& sysfs);
std::vector<THostDevice> FindStorageDevices(const std::filesystem::path& sysfs);
std::vector<THostDevice> FindBatteries(const std::filesystem::path& sysfs);

// Adds the device tree of the sysfs folder, with PCI names from the pci.ids file. A source that
// cannot be read adds nothing.
void AddDeviceKeysFrom(TRegistryTree& registry, const std::filesystem::path& sysfs,
                       const std::filesystem::path& pciIds);

} // namespace quillery
