// A workstation's inventory of realistic size for the benchmarks: 80 devices over a dozen
// classes, 300 programs and more, two drives, display settings and a processor.
#pragma once

#include "engine/DeviceClasses.h"
#include "engine/Inventory.h"

#include <string>

namespace quillery {

// Builds an inventory whose content depends only on the host name and the number of extra
// programs, so repeated calls give the same data. It registers the agent's device classes in the
// shared table if that is still empty, because the devices are filed under classes looked up
// there.
inline TInventory RealisticInventory(const std::string& host, int extraPrograms = 0) {
    if (DeviceClassTable().Count() == 0)
        RegisterAgentDeviceClasses(DeviceClassTable());
    TInventory inventory;
    inventory.UserName = "Clerk Three";
    inventory.HostName = host;
    inventory.IPAddresses = "10.0.12.17";
    inventory.MACAddresses = "00-0C-29-3A-5B-7C";
    inventory.WindowsName = "Windows XP Professional";
    inventory.WindowsSP = "SP2";
    const char* classes[] = {"Monitor", "Display", "Keyboard",    "Mouse",    "CDROM", "DiskDrive",
                             "Net",     "MEDIA",   "SCSIAdapter", "HIDClass", "Image", "Battery"};
    for (int i = 0; i < 80; ++i) {
        // The 80 devices go round the 12 classes, so the first eight get 7 devices and the last
        // four get 6.
        TDeviceClass& entry = DeviceClassTable().Get(classes[i % 12]);
        inventory.DevicesOfClass(entry, true)->Devices.Add("Device model " + std::to_string(i));
    }
    // Extra programs come after the first 300, which stay the same: extraPrograms = 1 adds just
    // "Application 300". Program 10 gets version "1.2.10", "Vendor 10" and no address, as only
    // multiples of 3 have one.
    for (int i = 0; i < 300 + extraPrograms; ++i)
        inventory.Software.push_back(
            {"Application " + std::to_string(i), std::to_string(i % 9) + ".2." + std::to_string(i),
             "Vendor " + std::to_string(i % 40), i % 3 == 0 ? "http://vendor.example/" : ""});
    inventory.Drives.push_back({'C', 3, 12000000000LL, 80000000000LL, false, "NTFS", 1});
    inventory.Drives.push_back({'D', 5, 0, 0, false, "", 0});
    inventory.HasDisplaySettings = true;
    inventory.Width = 1280;
    inventory.Height = 1024;
    inventory.BitsPerPixel = 32;
    inventory.Frequency = 75;
    inventory.Processor = {true, true, true, false, 1, "Intel Pentium 4", "", 2800};
    return inventory;
}

} // namespace quillery
