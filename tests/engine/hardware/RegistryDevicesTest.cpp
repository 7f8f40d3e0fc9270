/*
 * Tests how EnumerateRegistryDevices turns a registry into the device lists of an inventory. The
 * tests build class keys and device instance keys in a simulated machine through TDeviceRegistry,
 * run the enumeration once per object and compare the flattened "class: name" lines. The class
 * table is both input and output: it decides which classes exist, and the run records in it the
 * class keys it finds. Simulated keys are listed in creation order, so the order of the AddDevice
 * calls fixes the expected order.
 */
#include "engine/hardware/RegistryDevices.h"

#include "engine/platform/FaultyRegistry.h"
#include "engine/platform/simulated/RegFile.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>
#include <utility>

using namespace quillery;

namespace {

const char* const DisplayGuid = "{4D36E968-E325-11CE-BFC1-08002BE10318}";
const char* const KeyboardGuid = "{4D36E96B-E325-11CE-BFC1-08002BE10318}";
const char* const MouseGuid = "{4D36E96F-E325-11CE-BFC1-08002BE10318}";
const char* const NetGuid = "{4D36E972-E325-11CE-BFC1-08002BE10318}";
const char* const DiskGuid = "{4D36E967-E325-11CE-BFC1-08002BE10318}";
const char* const HidGuid = "{745A17A0-74D3-11D0-B6FE-00A0C90F57DA}";

// The control set that is read when SYSTEM\Select names no usable one; tests without a Select
// value build their keys below it.
const std::string Current = "SYSTEM\\CurrentControlSet";

// The order of the fields is that of the braced lists below. An empty text means that AddDevice
// writes no such value, so "" in a test stands for a missing value, not for an empty one.
struct TDeviceValues {
    std::string Class;
    std::string ClassGUID;
    std::string FriendlyName;
    std::string DeviceDesc;
};

// The agent's class table and a machine of the NT family whose registry the test builds.
class TDeviceRegistry {
public:
    TDeviceRegistry() { RegisterAgentDeviceClasses(Classes); }

    // The key name is a GUID on the NT family and the class name on the Windows 95 family; the
    // Class value holds the class name on both.
    void AddClassKey(const std::string& classPath, const std::string& name,
                     const std::string& className) {
        Machine.RegistryData.SetString(TRegRoot::LocalMachine, classPath + "\\" + name, "Class",
                                       className);
    }

    // A device instance key ("bus\device\instance" below the enumeration path).
    void AddDevice(const std::string& enumPath, const std::string& instance,
                   const TDeviceValues& values, bool present = true) {
        const std::string key = enumPath + "\\" + instance;
        TRegistryTree& registry = Machine.RegistryData;
        registry.CreateKey(TRegRoot::LocalMachine, key);
        const std::pair<const char*, const std::string*> fields[] = {
            {"Class", &values.Class},
            {"ClassGUID", &values.ClassGUID},
            {"FriendlyName", &values.FriendlyName},
            {"DeviceDesc", &values.DeviceDesc}};
        for (const auto& [name, text] : fields)
            if (!text->empty())
                registry.SetString(TRegRoot::LocalMachine, key, name, *text);
        // On the NT family the Control subkey marks a device as present; without it the
        // enumeration leaves the device out.
        if (present)
            registry.CreateKey(TRegRoot::LocalMachine, key + "\\Control");
    }

    // The collected devices as "class: name", classes in inventory order.
    std::vector<std::string> Enumerate(bool rootDevices = false) {
        return EnumerateOn(Machine, rootDevices);
    }
    // The same, the machine asked through a wrapper of Machine.
    std::vector<std::string> EnumerateOn(quillery::Machine& asked, bool rootDevices = false) {
        // Inventory is not cleared first, so entries a test put there beforehand are part of the
        // result, and a second run on the same object would add to the first.
        EnumerateRegistryDevices(asked, Inventory, Classes, rootDevices);
        std::vector<std::string> found;
        for (const auto& devices : Inventory.DeviceClasses)
            for (const std::string& name : devices->Devices)
                found.push_back(devices->DeviceClass->Identifier + ": " + name);
        return found;
    }

    TSimulatedMachine Machine;
    TDeviceClassTable Classes;
    TInventory Inventory;
};

using TStrings = std::vector<std::string>;

} // namespace

// Select\Current is written as a decimal number padded to three digits: 2 names ControlSet002 and
// 12 names ControlSet012, where hexadecimal digits would give 00C. Without the value, or if the
// named set has no class branch, CurrentControlSet is read.
TEST(RegistryDevices, ReadsTheControlSetThatSelectNames) {
    struct TCase {
        std::optional<std::uint32_t> Select;
        std::string Expected;
    };
    const TCase cases[] = {{2, "ControlSet002"},
                           {12, "ControlSet012"},
                           {3, "CurrentControlSet"}, // no such control set
                           {std::nullopt, "CurrentControlSet"}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Expected);
        TDeviceRegistry devices;
        for (const std::string set :
             {"ControlSet001", "ControlSet002", "ControlSet012", "CurrentControlSet"}) {
            const std::string root = "SYSTEM\\" + set;
            devices.AddClassKey(root + "\\Control\\Class", "{display-" + set + "}", "Display");
            devices.AddDevice(root + "\\Enum", "PCI\\VEN_1\\0",
                              {"Display", "{display-" + set + "}", "", "Adapter of " + set});
        }
        // Its enumeration tree alone does not make set 003 the active one.
        devices.AddDevice("SYSTEM\\ControlSet003\\Enum", "PCI\\VEN_1\\0",
                          {"Display", "", "", "Adapter of ControlSet003"});
        if (test.Select)
            devices.Machine.RegistryData.SetDWord(TRegRoot::LocalMachine, "SYSTEM\\Select",
                                                  "Current", *test.Select);

        EXPECT_EQ(devices.Enumerate(), TStrings{"Display: Adapter of " + test.Expected});
        EXPECT_EQ(devices.Classes.Get("Display").ClassKey, "{display-" + test.Expected + "}");
        // Still empty because the class keys of the other three sets were not visited; a second
        // Display key would have been appended here.
        EXPECT_EQ(devices.Classes.Get("Display").OtherClassKeys, "");
    }
}

// The friendly name wins if something is left of it after trimming, otherwise the trimmed
// description is used. Disk3 has neither and is dropped, so five devices give four lines. The
// three spaces of Disk4 count as a missing name, and "  Padded  " is listed as "Padded".
TEST(RegistryDevices, NamesAFriendlyNameFirstThenTheDescription) {
    TDeviceRegistry devices;
    devices.AddClassKey(Current + "\\Control\\Class", DiskGuid, "DiskDrive");
    const std::string enumPath = Current + "\\Enum";
    devices.AddDevice(enumPath, "IDE\\Disk1\\0", {"", DiskGuid, "ST3200822A", "Disk drive"});
    devices.AddDevice(enumPath, "IDE\\Disk2\\0", {"", DiskGuid, "", "Generic disk"});
    devices.AddDevice(enumPath, "IDE\\Disk3\\0", {"DiskDrive", DiskGuid, "", ""});
    devices.AddDevice(enumPath, "IDE\\Disk4\\0", {"", DiskGuid, "   ", " Blank friendly name "});
    devices.AddDevice(enumPath, "IDE\\Disk5\\0", {"", DiskGuid, "  Padded  ", ""});

    EXPECT_EQ(devices.Enumerate(),
              (TStrings{"DiskDrive: ST3200822A", "DiskDrive: Generic disk",
                        "DiskDrive: Blank friendly name", "DiskDrive: Padded"}));
}

// The presence rule depends on the platform: a device without a Control key disappears on NT,
// while on the Windows 95 family it is listed like the others.
TEST(RegistryDevices, OnlyTheNTFamilyRequiresAPresentDevice) {
    TDeviceRegistry nt;
    nt.AddClassKey(Current + "\\Control\\Class", KeyboardGuid, "Keyboard");
    nt.AddDevice(Current + "\\Enum", "ACPI\\PNP0303\\0", {"Keyboard", KeyboardGuid, "", "Here"});
    nt.AddDevice(Current + "\\Enum", "HID\\VID_1\\0", {"Keyboard", KeyboardGuid, "", "Gone"},
                 false);
    EXPECT_EQ(nt.Enumerate(), TStrings{"Keyboard: Here"});

    // The Windows 95 family keeps its class keys by class name and its devices under "Enum";
    // it has no presence key, and the NT family's places mean nothing to it.
    TDeviceRegistry windows95;
    windows95.Machine.Version = {true, 1, 4, 10, ""};
    windows95.AddClassKey("SYSTEM\\CurrentControlSet\\Services\\Class", "Keyboard", "Keyboard");
    windows95.AddDevice("Enum", "BIOS\\*PNP0303\\0000", {"Keyboard", "", "", "Here"});
    windows95.AddDevice("Enum", "HID\\VID_1\\0000", {"Keyboard", "", "", "Not present"}, false);
    // A complete NT-style class and device, marked present, serves as a decoy: Mouse must get
    // neither a device nor a class key.
    windows95.AddClassKey(Current + "\\Control\\Class", MouseGuid, "Mouse");
    windows95.AddDevice(Current + "\\Enum", "ACPI\\PNP0F13\\0", {"Mouse", MouseGuid, "", "NT"});
    EXPECT_EQ(windows95.Enumerate(), (TStrings{"Keyboard: Here", "Keyboard: Not present"}));
    EXPECT_EQ(windows95.Classes.Get("Keyboard").ClassKey, "Keyboard");
    EXPECT_EQ(windows95.Classes.Get("Mouse").ClassKey, "");
}

// Loopback sits below the enumerator Root and is listed only with the switch. It comes last
// because its branch was created after PCI, although the device was added before the second PCI
// one.
TEST(RegistryDevices, SoftwareDevicesUnderRootNeedTheSwitch) {
    for (const bool rootDevices : {false, true}) {
        SCOPED_TRACE(rootDevices);
        TDeviceRegistry devices;
        devices.AddClassKey(Current + "\\Control\\Class", NetGuid, "Net");
        const std::string enumPath = Current + "\\Enum";
        devices.AddDevice(enumPath, "PCI\\VEN_8086\\3", {"Net", NetGuid, "", "Ethernet"});
        devices.AddDevice(enumPath, "Root\\*MSLOOP\\0000", {"Net", NetGuid, "", "Loopback"});
        // Only the enumerator "Root", spelt exactly so, is a software branch.
        devices.AddDevice(enumPath, "PCI\\Root\\0", {"Net", NetGuid, "", "Device named Root"});

        const TStrings expected =
            rootDevices ? TStrings{"Net: Ethernet", "Net: Device named Root", "Net: Loopback"}
                        : TStrings{"Net: Ethernet", "Net: Device named Root"};
        EXPECT_EQ(devices.Enumerate(rootDevices), expected);
    }

    // In capitals the enumerator is treated as an ordinary bus, so Loopback appears although the
    // switch is off.
    TDeviceRegistry otherSpelling;
    otherSpelling.AddClassKey(Current + "\\Control\\Class", NetGuid, "Net");
    otherSpelling.AddDevice(Current + "\\Enum", "ROOT\\*MSLOOP\\0000",
                            {"Net", NetGuid, "", "Loopback"});
    EXPECT_EQ(otherSpelling.Enumerate(false), TStrings{"Net: Loopback"});
}

// Both objects get the same registry and differ only in their class tables. The class text HID is
// no identifier itself: the admin table leads it to HIDClass through an alias, while the agent
// table finds no class for it and the device is dropped.
TEST(RegistryDevices, TheHidAliasFilesADeviceOnlyWhereAliasesAreRegistered) {
    TDeviceRegistry agent;
    TDeviceRegistry admin;
    admin.Classes.Clear();
    for (std::string_view identifier : DeviceClassIdentifiers)
        admin.Classes.RegisterDeviceClass(identifier, "", 16, false,
                                          identifier == "HIDClass" ? "HID"
                                          : identifier == "1394"   ? "Enum1394, SBP2"
                                                                   : "");
    for (auto* devices : {&agent, &admin}) {
        devices->AddClassKey(Current + "\\Control\\Class", HidGuid, "HIDClass");
        devices->AddDevice(Current + "\\Enum", "USB\\VID_046D&PID_C52B\\0",
                           {"HID", "{00000000-0000-0000-0000-000000000000}", "", "USB Receiver"});
    }
    EXPECT_EQ(agent.Enumerate(), TStrings{});
    EXPECT_EQ(admin.Enumerate(), TStrings{"HIDClass: USB Receiver"});
}

// These six classes take no devices from the registry walk, whether a device names its class by
// key or by name. Their class keys are recorded all the same, as the last check shows for
// Processor.
TEST(RegistryDevices, DedicatedClassesGetNoRegistryDevices) {
    TDeviceRegistry devices;
    const char* const dedicated[] = {"Processor", "LocalPrinter", "NetPrinter",
                                     "Memory",    "BIOS",         "SoundCard"};
    int number = 0;
    for (const std::string identifier : dedicated) {
        const std::string guid = "{class-" + identifier + "}";
        devices.AddClassKey(Current + "\\Control\\Class", guid, identifier);
        // Each class gets its own device key, and the 1 appended further down makes a second
        // instance beside the first: ACPI\Device1\0 and ACPI\Device1\01.
        const std::string instance = "ACPI\\Device" + std::to_string(++number) + "\\0";
        devices.AddDevice(Current + "\\Enum", instance, {identifier, guid, "", "By key"});
        devices.AddDevice(Current + "\\Enum", instance + "1", {identifier, "", "", "By name"});
    }
    EXPECT_EQ(devices.Enumerate(true), TStrings{});
    // No class entry may be created either; the flattened list above could not show an entry
    // without devices.
    EXPECT_TRUE(devices.Inventory.DeviceClasses.empty());
    EXPECT_EQ(devices.Classes.Get("Processor").ClassKey, "{class-Processor}");
}

// Enabled = false holds back the devices of a class but not the recording of its key. Get gives
// access to the table entry itself, so the enumeration sees the change.
TEST(RegistryDevices, ADisabledClassCollectsNothingButKeepsItsClassKey) {
    TDeviceRegistry devices;
    devices.Classes.Get("Keyboard").Enabled = false;
    devices.AddClassKey(Current + "\\Control\\Class", KeyboardGuid, "Keyboard");
    devices.AddClassKey(Current + "\\Control\\Class", MouseGuid, "Mouse");
    devices.AddDevice(Current + "\\Enum", "ACPI\\PNP0303\\0", {"Keyboard", KeyboardGuid, "", "Kb"});
    devices.AddDevice(Current + "\\Enum", "ACPI\\PNP0F13\\0", {"Mouse", MouseGuid, "", "PS/2"});

    EXPECT_EQ(devices.Enumerate(), TStrings{"Mouse: PS/2"});
    EXPECT_EQ(devices.Classes.Get("Keyboard").ClassKey, KeyboardGuid);
}

// Class keys are matched to the table by their Class text without regard to case or outer spaces,
// so "diskdrive" and " DiskDrive " both belong to DiskDrive. The first becomes ClassKey, later
// ones go to OtherClassKeys, each followed by a comma and a space. A device is looked up by its
// ClassGUID among both, again ignoring case, and by its Class text only if the GUID is missing or
// unknown.
TEST(RegistryDevices, FindsTheClassByKeyFirstThenByName) {
    TDeviceRegistry devices;
    const std::string classPath = Current + "\\Control\\Class";
    devices.AddClassKey(classPath, DiskGuid, "diskdrive");
    devices.AddClassKey(classPath, "{second-disk-class}", " DiskDrive ");
    devices.AddClassKey(classPath, "{4D36E978-E325-11CE-BFC1-08002BE10318}", "Ports");
    devices.AddClassKey(classPath, DisplayGuid, "Display");
    devices.Machine.RegistryData.CreateKey(TRegRoot::LocalMachine, classPath + "\\{no-class}");
    const std::string enumPath = Current + "\\Enum";
    devices.AddDevice(enumPath, "SCSI\\Disk1\\0", {"", "{SECOND-DISK-CLASS}", "", "Second key"});
    // Class and ClassGUID disagree here, and the GUID decides: the device is filed under Display,
    // not Net.
    devices.AddDevice(enumPath, "PCI\\VEN_1\\0", {"Net", DisplayGuid, "", "Key wins"});
    devices.AddDevice(enumPath, "PCI\\VEN_2\\0", {"Net", "{unknown}", "", "Name when key fails"});
    devices.AddDevice(enumPath, "PCI\\VEN_3\\0", {"Mouse", "", "", "Name alone"});
    devices.AddDevice(enumPath, "PCI\\VEN_4\\0", {"Ports", "", "", "Class not in the table"});
    devices.AddDevice(enumPath, "PCI\\VEN_5\\0", {"", "", "", "No class at all"});

    EXPECT_EQ(devices.Enumerate(), (TStrings{"DiskDrive: Second key", "Display: Key wins",
                                             "Net: Name when key fails", "Mouse: Name alone"}));
    EXPECT_EQ(devices.Classes.Get("DiskDrive").ClassKey, DiskGuid);
    EXPECT_EQ(devices.Classes.Get("DiskDrive").OtherClassKeys, "{second-disk-class}, ");
    EXPECT_EQ(devices.Classes.Get("Display").ClassKey, DisplayGuid);
}

// An existing class entry keeps its place and grows: Net already holds Earlier, so Card follows
// it. DiskDrive comes first in the walk but is new to the inventory, so it goes to the end. Equal
// names stay as two entries, since they stand for two device instances.
TEST(RegistryDevices, KeepsEqualDevicesAndAppendsNewClassesInWalkOrder) {
    TDeviceRegistry devices;
    devices.Inventory.DevicesOfClass(devices.Classes.Get("Memory"), true)->Devices.Add("64 Mb");
    devices.Inventory.DevicesOfClass(devices.Classes.Get("Net"), true)->Devices.Add("Earlier");
    devices.AddClassKey(Current + "\\Control\\Class", DiskGuid, "DiskDrive");
    devices.AddClassKey(Current + "\\Control\\Class", NetGuid, "Net");
    const std::string enumPath = Current + "\\Enum";
    devices.AddDevice(enumPath, "IDE\\Disk\\0", {"", DiskGuid, "", "Twin"});
    devices.AddDevice(enumPath, "IDE\\Disk\\1", {"", DiskGuid, "", "Twin"});
    devices.AddDevice(enumPath, "PCI\\Card\\0", {"", NetGuid, "", "Card"});

    EXPECT_EQ(devices.Enumerate(), (TStrings{"Memory: 64 Mb", "Net: Earlier", "Net: Card",
                                             "DiskDrive: Twin", "DiskDrive: Twin"}));
}

// The faults hit three levels: a class key, a whole bus and one device instance. Mouse gets no
// class key while Net after it is still read, everything below ACPI is lost, and of PCI\Broken
// only instance 0 is missing.
TEST(RegistryDevices, AFailingKeySkipsOnlyItsOwnSubtree) {
    TDeviceRegistry devices;
    const std::string classPath = Current + "\\Control\\Class";
    devices.AddClassKey(classPath, "{broken-class}", "Mouse");
    devices.AddClassKey(classPath, NetGuid, "Net");
    const std::string enumPath = Current + "\\Enum";
    devices.AddDevice(enumPath, "ACPI\\Broken\\0", {"", NetGuid, "", "Under a broken bus"});
    devices.AddDevice(enumPath, "PCI\\Broken\\0", {"", NetGuid, "", "Broken device"});
    devices.AddDevice(enumPath, "PCI\\Broken\\1", {"", NetGuid, "", "Its sibling"});
    devices.AddDevice(enumPath, "USB\\Card\\0", {"", NetGuid, "", "Next bus"});
    // Wraps the same machine, so the registry built above is read through it, and the paths listed
    // in Faulty fail.
    test::TFaultyMachine faulty(devices.Machine);
    faulty.Faults.Faulty = {classPath + "\\{broken-class}", enumPath + "\\ACPI",
                            enumPath + "\\PCI\\Broken\\0"};

    EXPECT_EQ(devices.EnumerateOn(faulty), (TStrings{"Net: Its sibling", "Net: Next bus"}));
    EXPECT_EQ(devices.Classes.Get("Mouse").ClassKey, "");
    EXPECT_EQ(devices.Classes.Get("Net").ClassKey, NetGuid);
}

// The class and device trees exported from a fresh Windows-API prefix.
TEST(RegistryDevices, ReadsTheExportedTreesOfARealSystem) {
    TDeviceRegistry devices;
    TRegistryTree& registry = devices.Machine.RegistryData;
    std::string error;
    for (const char* file : {"windows/class.reg", "windows/enum.reg"})
        ASSERT_TRUE(LoadRegFileFromPath(test_support::FixturePath(file).string(), registry, error))
            << error;

    // The export holds no "Control" keys, so no device counts as present; the class keys of the
    // table's classes are recorded all the same.
    EXPECT_EQ(devices.Enumerate(true), TStrings{});
    // Keys are recorded in the spelling of the export, which mixes lower and upper case.
    EXPECT_EQ(devices.Classes.Get("DiskDrive").ClassKey, "{4d36e967-e325-11ce-bfc1-08002be10318}");
    EXPECT_EQ(devices.Classes.Get("Display").ClassKey, DisplayGuid);
    EXPECT_EQ(devices.Classes.Get("Monitor").ClassKey, "{4D36E96E-E325-11CE-BFC1-08002BE10318}");
    EXPECT_EQ(devices.Classes.Get("HIDClass").ClassKey, "{745a17a0-74d3-11d0-b6fe-00a0c90f57da}");
    EXPECT_EQ(devices.Classes.Get("Image").ClassKey, "{6bdd1fc6-810f-11d0-bec7-08002be2092f}");

    // Marked present, every instance is taken except the two system-class drivers under "ROOT",
    // a spelling the "Root" rule does not cover.
    const std::string enumPath = Current + "\\Enum";
    // Walks bus, device and instance and adds a Control key to every instance. The new keys lie
    // one level below the lists being walked, so they do not lengthen them.
    for (const std::string& bus : registry.SubKeys(TRegRoot::LocalMachine, enumPath))
        for (const std::string& device :
             registry.SubKeys(TRegRoot::LocalMachine, enumPath + "\\" + bus))
            for (const std::string& instance :
                 registry.SubKeys(TRegRoot::LocalMachine, enumPath + "\\" + bus + "\\" + device))
                registry.CreateKey(TRegRoot::LocalMachine, enumPath + "\\" + bus + "\\" + device +
                                                               "\\" + instance + "\\Control");
    // A second object is used because the first run left its class keys in the first table. The
    // move empties the machine of devices, to which registry refers, so neither should be read
    // after this.
    TDeviceRegistry present;
    present.Machine.RegistryData = std::move(registry);
    EXPECT_EQ(present.Enumerate(),
              (TStrings{"Monitor: Generic Non-PnP Monitor", "HIDClass: Wine HID device",
                        "HIDClass: Wine HID device", "HIDClass: Wine HID compatible device",
                        "HIDClass: Wine HID compatible device", "Display: Wine Adapter"}));
}
