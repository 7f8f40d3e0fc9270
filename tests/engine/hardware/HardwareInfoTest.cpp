#include "engine/hardware/HardwareInfo.h"

#include "engine/CollectInventory.h"
#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillery {
namespace {

using Lines = std::vector<std::string>;

constexpr TRegRoot Hklm = TRegRoot::LocalMachine;
const char* const SystemKey = "HARDWARE\\DESCRIPTION\\System";
const char* const VideoMapKey = "HARDWARE\\DEVICEMAP\\VIDEO";
const char* const AdapterPath =
    "\\Registry\\Machine\\System\\CurrentControlSet\\Control\\Video\\{6A1F0B2C}\\0000";
const char* const AdapterKey = "System\\CurrentControlSet\\Control\\Video\\{6A1F0B2C}\\0000";

TEST(MemorySize, MegabytesAreRoundedUpAndNotCappedAtFourGigabytes) {
    const struct {
        std::uint64_t Bytes;
        std::int64_t Megabytes;
    } cases[] = {
        {130023424, 124},   {134217728, 128},     {134217729, 129},     {4294967296, 4096},
        {4294967297, 4097}, {17179869184, 16384}, {68719476735, 65536}, {0, 0},
    };
    for (const auto& c : cases) {
        TSimulatedMachine machine;
        machine.MemoryBytes = c.Bytes;
        EXPECT_EQ(GetMemorySizeMB(machine), c.Megabytes) << c.Bytes;
    }
}

class BiosDescription : public ::testing::Test {
protected:
    void SetNT(const std::optional<std::string>& identifier,
               const std::optional<std::vector<std::string>>& versions,
               const std::optional<std::string>& date) {
        Machine->Version = {true, 2, 5, 1, ""};
        if (identifier)
            Machine->RegistryData.SetString(Hklm, SystemKey, "Identifier", *identifier);
        if (versions)
            Machine->RegistryData.SetMultiString(Hklm, SystemKey, "SystemBiosVersion", *versions);
        if (date)
            Machine->RegistryData.SetString(Hklm, SystemKey, "SystemBiosDate", *date);
    }
    void SetWindows95() { Machine->Version = {true, 1, 4, 10, ""}; }

    std::unique_ptr<TSimulatedMachine> Machine = std::make_unique<TSimulatedMachine>();
};

TEST_F(BiosDescription, NTJoinsIdentifierFirstVersionAndDateWithBlanks) {
    const struct {
        std::optional<std::string> Identifier;
        std::optional<std::vector<std::string>> Versions;
        std::optional<std::string> Date;
        std::string Expected;
    } cases[] = {
        {"AT/AT COMPATIBLE",
         std::vector<std::string>{"DELL   - 7", "Phoenix ROM BIOS PLUS Version 1.10 A05"},
         "01/15/08", "AT/AT COMPATIBLE DELL   - 7 01/15/08"},
        // An empty version still gets its blank.
        {"AT/AT COMPATIBLE", std::vector<std::string>{""}, "01/15/08",
         "AT/AT COMPATIBLE  01/15/08"},
        {"AT/AT COMPATIBLE", std::nullopt, "01/15/08", "AT/AT COMPATIBLE  01/15/08"},
        {"AT/AT COMPATIBLE", std::nullopt, std::nullopt, "AT/AT COMPATIBLE  "},
        // Without an identifier no blank is written until something is there.
        {std::nullopt, std::nullopt, "01/15/08", "01/15/08"},
        {std::nullopt, std::vector<std::string>{"LENOVO - 1380"}, "07/02/12",
         "LENOVO - 1380 07/02/12"},
        {std::nullopt, std::nullopt, std::nullopt, ""},
        // Values of the NT family are taken as they are.
        {" AT ", std::vector<std::string>{" V1 "}, " D ", " AT   V1   D "},
        // 253 characters take 255 bytes with the two terminators; one more is too long.
        {"ID", std::vector<std::string>{std::string(253, 'v')}, "D",
         "ID " + std::string(253, 'v') + " D"},
        {"ID", std::vector<std::string>{std::string(254, 'v')}, "D", "ID  D"},
        {"ID", std::vector<std::string>{std::string(200, 'v'), std::string(60, 'w')}, "D", "ID  D"},
    };
    for (const auto& c : cases) {
        Machine = std::make_unique<TSimulatedMachine>();
        SetNT(c.Identifier, c.Versions, c.Date);
        EXPECT_EQ(GetBiosDescription(*Machine), c.Expected) << c.Expected;
    }
}

TEST_F(BiosDescription, NTIgnoresTheBiosMemoryArea) {
    SetNT("AT/AT COMPATIBLE", std::nullopt, "01/15/08");
    Machine->BiosMemory[0xFE061] = std::string("IBM COMPATIBLE", 15);
    Machine->BiosMemory[0xFEC71] = std::string("Award", 6);
    EXPECT_EQ(GetBiosDescription(*Machine), "AT/AT COMPATIBLE  01/15/08");
}

TEST_F(BiosDescription, Windows95ReadsFourCleanedPartsFromTheBiosArea) {
    SetWindows95();
    Machine->BiosMemory[0xFE061] = std::string("\r\n  IBM COMPATIBLE 486 BIOS \x01\0junk", 33);
    Machine->BiosMemory[0xFE091] = std::string("v1.0\x07x\0", 7);
    // The date is the last string of the area; it ends with the area.
    Machine->BiosMemory[0xFFFF5] = "08/15/97XYZW";
    Machine->BiosMemory[0xFEC71] = std::string(" Award\t\0", 8);
    Machine->RegistryData.SetString(Hklm, "Enum\\Root\\*PNP0C01\\0000", "BIOSName", "Unused");
    EXPECT_EQ(GetBiosDescription(*Machine), "IBM COMPATIBLE 486 BIOS v1.0?x 08/15/97XYZ (Award)");
}

TEST_F(BiosDescription, Windows95FallsBackToTheBiosNameForAnEmptyIdentifier) {
    const struct {
        std::optional<std::string> IdentifierBytes;
        std::string Expected;
    } cases[] = {
        {std::nullopt, "Award Modular BIOS v4.51PG 1.0 08/15/97"},
        // Only one byte readable counts as unreadable.
        {std::string("X"), "Award Modular BIOS v4.51PG 1.0 08/15/97"},
        {std::string("\x01\x02  \0", 5), "Award Modular BIOS v4.51PG 1.0 08/15/97"},
        {std::string("OWN\0", 4), "OWN 1.0 08/15/97"},
    };
    for (const auto& c : cases) {
        Machine = std::make_unique<TSimulatedMachine>();
        SetWindows95();
        if (c.IdentifierBytes)
            Machine->BiosMemory[0xFE061] = *c.IdentifierBytes;
        Machine->BiosMemory[0xFE091] = std::string("1.0\0", 4);
        Machine->BiosMemory[0xFFFF5] = std::string("08/15/97\0", 9);
        Machine->RegistryData.SetString(Hklm, "Enum\\Root\\*PNP0C01\\0000", "BIOSName",
                                        " Award Modular BIOS v4.51PG\t\x01");
        EXPECT_EQ(GetBiosDescription(*Machine), c.Expected) << c.Expected;
    }
}

TEST_F(BiosDescription, Windows95WithNothingReadableGivesAnEmptyText) {
    SetWindows95();
    EXPECT_EQ(GetBiosDescription(*Machine), "");
}

TEST(NetworkCards, NumberedKeysAreReadFromZeroUpToTheFirstGap) {
    const struct {
        std::vector<int> Keys;
        TNameList Expected;
    } cases[] = {
        {{0, 1}, {"Card 0", "Card 1"}},
        {{0, 1, 3}, {"Card 0", "Card 1"}},
        {{1, 2}, {}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {"Card 0", "Card 1", "Card 2", "Card 3", "Card 4", "Card 5"}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        TSimulatedMachine machine;
        for (int key : c.Keys)
            machine.RegistryData.SetString(
                Hklm,
                "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards\\" +
                    std::to_string(key),
                "Description", "  Card " + std::to_string(key) + " ");
        TNameList names{"From the registry"};
        GetNetworkCards(machine, names);
        TNameList expected{"From the registry"};
        for (const std::string& name : c.Expected)
            expected.Add(name);
        EXPECT_EQ(names, expected) << c.Keys.size();
    }
}

TEST(Printers, LocalPrintersShowThePortAndConnectionsTheServer) {
    TSimulatedMachine machine;
    const std::string longPort = "\\\\?\\" + std::string(300, 'p');
    const std::string longDriver = std::string(300, 'd');
    machine.Printers = std::vector<TPrinterInfo>{
        {"", "LPT1:", "HP LaserJet 4", 0x40 | 0x04},
        {"\\\\PRINTSRV", "\\\\PRINTSRV\\Xerox", "Xerox Phaser 6180", 0x10},
        {"", longPort, longDriver, 0x40},
        {std::string(256, 's'), "IP_10.0.0.9", "Generic", 0},
    };
    TNameList local{"kept"};
    TNameList network;
    GetPrinters(machine, local, network);
    EXPECT_EQ(local, (TNameList{"kept", "\"LPT1:\" : HP LaserJet 4",
                                "\"" + longPort.substr(0, 255) + "\" : " + longDriver}));
    EXPECT_EQ(network, (TNameList{"\"\\\\PRINTSRV\" : Xerox Phaser 6180",
                                  "\"" + std::string(255, 's') + "\" : Generic"}));
}

TEST(Printers, AFailingEnumerationAddsNothing) {
    TSimulatedMachine machine;
    machine.Printers.reset();
    TNameList local{"kept"};
    TNameList network{"kept too"};
    GetPrinters(machine, local, network);
    EXPECT_EQ(local, (TNameList{"kept"}));
    EXPECT_EQ(network, (TNameList{"kept too"}));
}

class DisplayDevices : public ::testing::Test {
protected:
    void SetUp() override {
        Machine->AddLibrary("user32.dll", {"EnumDisplayDevicesA", "EnumDisplaySettingsA"});
    }
    static TSimulatedAdapter Adapter(const std::string& device, const std::string& text,
                                     std::uint32_t flags, const Lines& monitors) {
        TSimulatedAdapter adapter{{device, text, flags}, {}};
        for (std::size_t i = 0; i < monitors.size(); ++i)
            adapter.Monitors.push_back({device + "\\Monitor" + std::to_string(i), monitors[i], 3});
        return adapter;
    }
    void Enumerate() { GetDisplayDevices(*Machine, Adapters, Monitors, Progress); }

    std::unique_ptr<TSimulatedMachine> Machine = std::make_unique<TSimulatedMachine>();
    TNameList Adapters{"Registry adapter"};
    TNameList Monitors{"Registry monitor"};
    Lines Reported;
    TProgress Progress = [this](const std::string& text) { Reported.push_back(text); };
};

TEST_F(DisplayDevices, AttachedAdaptersAndTheirMonitorsReplaceTheRegistryNames) {
    Machine->DisplayAdapters = {
        Adapter("\\\\.\\DISPLAY1", " RADEON 9200 ", 0x1 | 0x4, {" Plug and Play Monitor ", "LCD"}),
        Adapter("\\\\.\\DISPLAY2", "Secondary head", 0x0, {"Unseen monitor"}),
        Adapter("\\\\.\\DISPLAY3", "NetMeeting driver", 0x8, {}),
        Adapter("\\\\.\\DISPLAY4", "Matrox G450", 0x1, {"Sony"}),
    };
    Enumerate();
    EXPECT_EQ(Adapters, (TNameList{"RADEON 9200", "Matrox G450"}));
    EXPECT_EQ(Monitors, (TNameList{"Plug and Play Monitor", "LCD", "Sony"}));
    EXPECT_TRUE(Reported.empty());
}

TEST_F(DisplayDevices, NoFirstAdapterLeavesBothListsUntouched) {
    Enumerate();
    EXPECT_EQ(Adapters, (TNameList{"Registry adapter"}));
    EXPECT_EQ(Monitors, (TNameList{"Registry monitor"}));
}

TEST_F(DisplayDevices, OnlyDetachedAdaptersClearBothLists) {
    Machine->DisplayAdapters = {Adapter("\\\\.\\DISPLAY1", "Mirror", 0x8, {"Monitor"})};
    Enumerate();
    EXPECT_TRUE(Adapters.Empty());
    EXPECT_TRUE(Monitors.Empty());
}

// Windows 95 offers user32.dll without the display device enumeration.
TEST_F(DisplayDevices, AMissingEnumerationIsReportedAndKeepsTheRegistryNames) {
    const struct {
        std::vector<std::string> Functions;
        bool Library;
        std::string Line;
    } cases[] = {
        {{"EnumDisplaySettingsA"}, true, "  Function not found: user32.dll::EnumDisplayDevicesA"},
        {{}, false, "  Library not found: user32.dll"},
    };
    for (const auto& c : cases) {
        Machine = std::make_unique<TSimulatedMachine>();
        Machine->Version = {true, 1, 4, 0, ""};
        if (c.Library)
            Machine->AddLibrary("user32.dll", c.Functions);
        Machine->DisplayAdapters = {Adapter("\\\\.\\DISPLAY1", "S3 Trio64", 0x1, {"Monitor"})};
        Reported.clear();
        Enumerate();
        EXPECT_EQ(Reported, (Lines{c.Line}));
        EXPECT_EQ(Adapters, (TNameList{"Registry adapter"}));
        EXPECT_EQ(Monitors, (TNameList{"Registry monitor"}));
    }
}

// Through the whole collection: the binding failure shows under its step, and the names the
// registry enumeration found stay in their classes.
TEST(DisplayCollection, Windows95KeepsTheRegistryNamesAndShowsTheMissingFunction) {
    TSimulatedMachine machine;
    machine.Version = {true, 1, 4, 10, ""};
    machine.AddLibrary("user32.dll", {"EnumDisplaySettingsA"});
    machine.DisplaySettingsMode = TDisplayMode{800, 600, 16, 0};
    machine.DisplayAdapters = {{{"\\\\.\\DISPLAY1", "Never asked", 1}, {}}};
    TDeviceClassTable classes;
    RegisterAgentDeviceClasses(classes);
    TCollectSettings settings;
    settings.Software = false;
    TInventory inventory;
    inventory.DevicesOfClass(classes.Get("Display"), true)->Devices.Add("S3 Trio64V+");
    inventory.DevicesOfClass(classes.Get("Monitor"), true)->Devices.Add("Plug and Play Monitor");
    Lines progress;
    CollectInventoryInto(inventory, settings, classes, machine,
                         [&progress](const std::string& text) { progress.push_back(text); });

    const auto step = std::find(progress.begin(), progress.end(), "Display adapters and monitors");
    ASSERT_NE(step, progress.end());
    ASSERT_NE(step + 1, progress.end());
    EXPECT_EQ(step[1], "  Function not found: user32.dll::EnumDisplayDevicesA");
    EXPECT_EQ(inventory.DevicesOfClass(classes.Get("Display"), false)->Devices,
              (TNameList{"S3 Trio64V+"}));
    EXPECT_EQ(inventory.DevicesOfClass(classes.Get("Monitor"), false)->Devices,
              (TNameList{"Plug and Play Monitor"}));
    EXPECT_EQ(inventory.Width, 800);
    EXPECT_EQ(inventory.BitsPerPixel, 16);
}

class PrimaryAdapterMemory : public ::testing::Test {
protected:
    void SetUp() override {
        Machine.RegistryData.SetString(Hklm, VideoMapKey, "\\Device\\Video0", AdapterPath);
    }
    void SetDescription(const std::string& text) {
        Machine.RegistryData.SetString(Hklm, AdapterKey, "Device Description", text);
    }
    void SetMemory(TRegType type, std::string bytes) {
        Machine.RegistryData.SetValue(Hklm, AdapterKey, "HardwareInformation.MemorySize",
                                      {type, std::move(bytes)});
    }
    static std::string Bytes(std::uint32_t number) {
        std::string bytes;
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((number >> (8 * i)) & 0xFF);
        return bytes;
    }

    TSimulatedMachine Machine;
};

TEST_F(PrimaryAdapterMemory, TheSizeGoesToTheMatchingOrElseTheFirstAdapter) {
    const struct {
        TNameList Before;
        std::optional<std::string> Description;
        bool WithMemory;
        TNameList After;
    } cases[] = {
        {{"S3 Trio", "Matrox G450"}, "Matrox G450", true, {"S3 Trio", "Matrox G450, 8Mb"}},
        {{"S3 Trio", "Matrox G450"}, "  MATROX g450 ", true, {"S3 Trio", "Matrox G450, 8Mb"}},
        {{"S3 Trio", "Matrox G450"}, "Other card", true, {"S3 Trio, 8Mb", "Matrox G450"}},
        {{"S3 Trio"}, "", true, {"S3 Trio, 8Mb"}},
        {{"S3 Trio"}, std::nullopt, true, {"S3 Trio, 8Mb"}},
        {{}, " Matrox G450 ", true, {"Matrox G450, 8Mb"}},
        {{}, " Matrox G450 ", false, {"Matrox G450"}},
        {{}, "", true, {}},
        {{"S3 Trio"}, "Other card", false, {"S3 Trio"}},
    };
    for (const auto& c : cases) {
        Machine.RegistryData.DeleteValue(Hklm, AdapterKey, "Device Description");
        if (c.Description)
            SetDescription(*c.Description);
        SetMemory(TRegType::Binary, Bytes(8388608));
        TNameList names = c.Before;
        AddPrimaryAdapterMemory(Machine, names, c.WithMemory);
        EXPECT_EQ(names, c.After) << c.Description.value_or("(none)");
    }
}

TEST_F(PrimaryAdapterMemory, OnlyFourBinaryOrUnclassifiedBytesAboveOneKilobyteAreShown) {
    const struct {
        TRegType Type;
        std::string Data;
        std::string Expected;
    } cases[] = {
        {TRegType::Binary, Bytes(8388608), "Card, 8Mb"},
        {TRegType::Binary, Bytes(786432), "Card, 768Kb"},
        {TRegType::Binary, Bytes(1025), "Card, 1Kb"},
        {TRegType::Binary, Bytes(2047), "Card, 1Kb"},
        {TRegType::Binary, Bytes(0x80000000u), "Card, 2048Mb"},
        {TRegType::Binary, Bytes(0xFFFFFFFFu), "Card, 4194303Kb"},
        {TRegType::Binary, Bytes(1024), "Card"},
        {TRegType::Binary, Bytes(0), "Card"},
        {TRegType::None, Bytes(16777216), "Card, 16Mb"},
        {TRegType::DWord, Bytes(8388608), "Card"},
        {TRegType::String, Bytes(8388608), "Card"},
        {TRegType::Binary, Bytes(8388608) + std::string(1, '\0'), "Card"},
        {TRegType::Binary, Bytes(8388608).substr(0, 3), "Card"},
    };
    SetDescription("Card");
    for (const auto& c : cases) {
        SetMemory(c.Type, c.Data);
        TNameList names;
        AddPrimaryAdapterMemory(Machine, names, true);
        EXPECT_EQ(names, (TNameList{c.Expected})) << c.Expected;
    }
}

TEST_F(PrimaryAdapterMemory, TheAdapterIsFoundThroughEitherVideoValueName) {
    SetDescription("Matrox G450");
    SetMemory(TRegType::Binary, Bytes(8388608));
    // The plain name wins over the doubled-backslash name.
    Machine.RegistryData.SetString(Hklm, VideoMapKey, "\\Device\\\\Video0",
                                   "\\Registry\\Machine\\Nowhere");
    TNameList names;
    AddPrimaryAdapterMemory(Machine, names, true);
    EXPECT_EQ(names, (TNameList{"Matrox G450, 8Mb"}));

    Machine.RegistryData.DeleteValue(Hklm, VideoMapKey, "\\Device\\Video0");
    Machine.RegistryData.SetString(Hklm, VideoMapKey, "\\Device\\\\Video0", AdapterPath);
    names.Clear();
    AddPrimaryAdapterMemory(Machine, names, true);
    EXPECT_EQ(names, (TNameList{"Matrox G450, 8Mb"}));
}

TEST_F(PrimaryAdapterMemory, WithoutAMachinePathNothingHappens) {
    SetDescription("Matrox G450");
    SetMemory(TRegType::Binary, Bytes(8388608));
    for (const char* path : {"\\Registry\\User\\System\\CurrentControlSet", "Matrox G450"}) {
        Machine.RegistryData.SetString(Hklm, VideoMapKey, "\\Device\\Video0", path);
        TNameList names{"S3 Trio"};
        AddPrimaryAdapterMemory(Machine, names, true);
        EXPECT_EQ(names, (TNameList{"S3 Trio"})) << path;
    }
    Machine.RegistryData.DeleteValue(Hklm, VideoMapKey, "\\Device\\Video0");
    TNameList names;
    AddPrimaryAdapterMemory(Machine, names, true);
    EXPECT_TRUE(names.Empty());
}

class DisplaySettings : public ::testing::Test {
protected:
    TDisplaySettings Settings() { return GetDisplaySettings(Machine, Progress); }

    TSimulatedMachine Machine;
    Lines Reported;
    TProgress Progress = [this](const std::string& text) { Reported.push_back(text); };
};

TEST_F(DisplaySettings, TheInformationContextComesFirstWithoutBindingAnything) {
    Machine.DeviceCaps = TDisplayMode{1024, 768, 16, 75};
    Machine.DisplaySettingsMode = TDisplayMode{800, 600, 8, 60};
    const TDisplaySettings found = Settings();
    EXPECT_EQ(found.Width, 1024);
    EXPECT_EQ(found.Height, 768);
    EXPECT_EQ(found.BitsPerPixel, 16);
    EXPECT_EQ(found.Frequency, 75);
    EXPECT_TRUE(Reported.empty());
}

TEST_F(DisplaySettings, TheCurrentModeOfTheEnumerationIsTheFallBack) {
    Machine.AddLibrary("user32.dll", {"EnumDisplaySettingsA"});
    Machine.DisplaySettingsMode = TDisplayMode{800, 600, 8, 60};
    const TDisplaySettings found = Settings();
    EXPECT_EQ(found.Width, 800);
    EXPECT_EQ(found.Height, 600);
    EXPECT_EQ(found.BitsPerPixel, 8);
    EXPECT_EQ(found.Frequency, 60);
    EXPECT_TRUE(Reported.empty());
}

TEST_F(DisplaySettings, WithNeitherSourceAllFourAreZero) {
    Machine.AddLibrary("user32.dll", {"EnumDisplayDevicesA"});
    Machine.DisplaySettingsMode = TDisplayMode{800, 600, 8, 60};
    TDisplaySettings found = Settings();
    EXPECT_EQ(Reported, (Lines{"  Function not found: user32.dll::EnumDisplaySettingsA"}));
    EXPECT_EQ(found.Width + found.Height + found.BitsPerPixel + found.Frequency, 0);

    Machine.AddLibrary("user32.dll", {"EnumDisplaySettingsA"});
    Machine.DisplaySettingsMode.reset();
    found = Settings();
    EXPECT_EQ(found.Width + found.Height + found.BitsPerPixel + found.Frequency, 0);
}

TEST(SoundCards, ReadableDevicesGiveTheirNamesCutToThirtyOneCharacters) {
    TSimulatedMachine machine;
    machine.WaveOutDevices = {"SB16 Wave Out", std::nullopt,
                              "A product name longer than thirty-one", " Padded "};
    TNameList names{"From the registry"};
    GetSoundCards(machine, names);
    EXPECT_EQ(names, (TNameList{"From the registry", "SB16 Wave Out",
                                "A product name longer than thir", " Padded "}));
}

} // namespace
} // namespace quillery
