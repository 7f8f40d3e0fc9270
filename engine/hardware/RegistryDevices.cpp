/*
 * Finds devices by walking the registry's enumeration tree and files their names in the inventory
 * under a device class. ChoosePaths picks the class and enumeration keys for the running system.
 * The class keys are then recorded in the class table, and only after that does the walk start,
 * since it looks up classes by key first. VisitKey and WalkSubKeys call each other down to the
 * instance level, where TakeDevice decides whether a device is listed.
 */
#include "engine/hardware/RegistryDevices.h"

#include "engine/MyRegistryUnit.h"
#include "util/StringUtils.h"

#include <array>
#include <cstdio>
#include <exception>
#include <string_view>

namespace quillery {

namespace {

constexpr std::uint32_t PlatformNT = 2;
constexpr TRegRoot Root = TRegRoot::LocalMachine;
// Depth of the device instance keys below the enumeration path: enumerator, device, instance.
constexpr int InstanceDepth = 3;

// Classes that only the dedicated collection steps fill.
constexpr std::array<std::string_view, 6> DedicatedClasses = {
    "Processor", "LocalPrinter", "NetPrinter", "Memory", "BIOS", "SoundCard"};

struct TRegistryPaths {
    std::string Classes;
    std::string Enumeration;
};

// Carries what stays the same during the walk. It holds references only, so it must not outlive
// the call that built it.
struct TDeviceWalk {
    const Registry& Keys;
    TInventory& Inventory;
    TDeviceClassTable& Classes;
    bool RootDevices = false;
    bool NTFamily = false;
};

std::string ReadText(const Registry& registry, const std::string& key, const char* name) {
    std::string text;
    ReadRegistryString(registry, Root, key, name, text);
    return TrimBlanks(text);
}

// The NT family keeps its class keys and devices in the active control set; the Windows 95
// family has one fixed place for each.
TRegistryPaths ChoosePaths(const Registry& registry, bool ntFamily) {
    if (!ntFamily)
        return {"SYSTEM\\CurrentControlSet\\Services\\Class", "Enum"};
    std::uint32_t current = 0;
    if (ReadRegistryInteger(registry, Root, "SYSTEM\\Select", "Current", current)) {
        char number[16];
        // Control sets are named with at least three digits, so a current value of 1 gives
        // "ControlSet001".
        std::snprintf(number, sizeof number, "%03u", static_cast<unsigned>(current));
        const std::string controlSet = std::string("SYSTEM\\ControlSet") + number;
        // A control set without class keys is not used, and the fixed CurrentControlSet paths
        // below serve instead.
        if (registry.KeyExists(Root, controlSet + "\\Control\\Class"))
            return {controlSet + "\\Control\\Class", controlSet + "\\Enum"};
    }
    return {"SYSTEM\\CurrentControlSet\\Control\\Class", "SYSTEM\\CurrentControlSet\\Enum"};
}

// Runs one key's handling; an error there skips only that key and what lies below it.
template <typename Handle> void Guarded(Handle handle) {
    try {
        handle();
    } catch (const std::exception&) {
    }
}

void RecordClassKey(const Registry& registry, TDeviceClassTable& classes,
                    const std::string& classPath, const std::string& name) {
    const std::string key = classPath + "\\" + name;
    if (!registry.KeyExists(Root, key))
        return;
    TDeviceClass* entry = classes.FindClassByName(ReadText(registry, key, "Class"));
    if (entry == nullptr)
        return;
    // The first key found for a class becomes its main key. Further ones are collected as text,
    // each followed by a comma and a blank.
    if (entry->ClassKey.empty())
        entry->ClassKey = name;
    else
        entry->OtherClassKeys += name + ", ";
}

bool IsDedicatedClass(const std::string& identifier) {
    for (std::string_view dedicated : DedicatedClasses)
        if (identifier == dedicated)
            return true;
    return false;
}

void TakeDevice(const TDeviceWalk& walk, const std::string& key) {
    const std::string className = ReadText(walk.Keys, key, "Class");
    const std::string classGuid = ReadText(walk.Keys, key, "ClassGUID");
    std::string name = ReadText(walk.Keys, key, "FriendlyName");
    if (name.empty())
        name = ReadText(walk.Keys, key, "DeviceDesc");

    // The class GUID takes precedence, and the class name is tried only when the GUID is missing
    // or not in the table.
    TDeviceClass* entry = classGuid.empty() ? nullptr : walk.Classes.FindClassByKey(classGuid);
    if (entry == nullptr && !className.empty())
        entry = walk.Classes.FindClassByName(className);
    // A device is dropped when it has no known class or no name, or when its class is disabled or
    // filled by another step.
    if (entry == nullptr || name.empty() || IsDedicatedClass(entry->Identifier) || !entry->Enabled)
        return;
    // Only a device that is present now has the volatile "Control" key.
    if (walk.NTFamily && !walk.Keys.KeyExists(Root, key + "\\Control"))
        return;
    walk.Inventory.DevicesOfClass(*entry, true)->Devices.Add(name);
}

// Declared ahead because WalkSubKeys and VisitKey call each other.
void VisitKey(const TDeviceWalk& walk, const std::string& key, int depth);

void WalkSubKeys(const TDeviceWalk& walk, const std::string& key, int depth) {
    for (const std::string& name : walk.Keys.SubKeys(Root, key)) {
        // Only the enumerator directly below the start is left out; a key called "Root" further
        // down is still visited.
        if (depth == 0 && name == "Root" && !walk.RootDevices)
            continue;
        VisitKey(walk, key + "\\" + name, depth + 1);
    }
}

void VisitKey(const TDeviceWalk& walk, const std::string& key, int depth) {
    // Each level has its own guard, so an unreadable key costs its own branch while its siblings
    // are still walked.
    Guarded([&] {
        if (!walk.Keys.KeyExists(Root, key))
            return;
        // The enumeration path itself is depth 0, so depth 3 is an instance, and nothing below it
        // is walked.
        if (depth == InstanceDepth)
            TakeDevice(walk, key);
        else
            WalkSubKeys(walk, key, depth);
    });
}

} // namespace

void EnumerateRegistryDevices(Machine& machine, TInventory& inventory, TDeviceClassTable& classes,
                              bool rootDevices) {
    const Registry& registry = machine.GetRegistry();
    const TVersionInfo version = machine.GetVersion();
    const bool ntFamily = version.Ok && version.Platform == PlatformNT;
    const TRegistryPaths paths = ChoosePaths(registry, ntFamily);

    // The outer guard covers the listing of the class keys and the inner one each single key.
    // Either way the device walk below still runs.
    Guarded([&] {
        for (const std::string& name : registry.SubKeys(Root, paths.Classes))
            Guarded([&] { RecordClassKey(registry, classes, paths.Classes, name); });
    });

    VisitKey({registry, inventory, classes, rootDevices, ntFamily}, paths.Enumeration, 0);
}

} // namespace quillery
