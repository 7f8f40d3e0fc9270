/*
 * Drives the collection against a simulated machine and checks the order of the reported steps and
 * the resulting inventory. The fixture prepares device classes, settings and machine; a test
 * adjusts them, calls Collect, and compares the returned progress lines or the Inventory fields.
 * Whatever should influence the run, including device names placed in the inventory beforehand,
 * must be set before that call. The final test uses the process-wide inventory and class table
 * instead and clears both when it is done.
 */
#include "engine/CollectInventory.h"

#include "engine/platform/simulated/SimulatedMachine.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

class CollectSequence : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAgentDeviceClasses(Classes);
        // The three values are success, name and error code, as the failing cases further down
        // show.
        Machine.Computer = {true, "WS-017", 0};
        Machine.UserNames = {{true, "clerk3", 0}};
        // One byte over 512 Mb, so the expected "513 Mb" proves that the size is rounded up.
        Machine.MemoryBytes = 512ull * 1048576 + 1;
        Machine.AddLibrary("netapi32.dll", {"NetUserGetInfo"});
        Machine.AddLibrary("user32.dll", {"EnumDisplayDevicesA", "EnumDisplaySettingsA"});
        Machine.ErrorMessages[2] = "The system cannot find the file specified.";
    }

    // Returns the progress lines in the order reported. The callback fills a local vector, so
    // every call starts a fresh list.
    std::vector<std::string> Collect() {
        std::vector<std::string> lines;
        CollectInventoryInto(Inventory, Settings, Classes, Machine,
                             [&lines](const std::string& text) { lines.push_back(text); });
        return lines;
    }

    // Passing true creates the class's list if there is none, which lets a test add names before
    // collecting. Tests for absence pass false to DevicesOfClass and expect a null pointer.
    TNameList& Names(const char* identifier) {
        return Inventory.DevicesOfClass(Classes.Get(identifier), true)->Devices;
    }

    TDeviceClassTable Classes;
    TCollectSettings Settings;
    TSimulatedMachine Machine;
    TInventory Inventory;
};

} // namespace

// The indented line is the detail of a failed step. It stands right after that step's name, and
// the sequence goes on to sound cards regardless.
TEST_F(CollectSequence, ReportsEveryStepInOrder) {
    const std::vector<std::string> expected = {"User name",
                                               "User full name",
                                               "Network initialization",
                                               "Computer name",
                                               "IP address",
                                               "MAC address",
                                               "Windows",
                                               "Processor",
                                               "Memory",
                                               "BIOS",
                                               "Devices",
                                               "Network cards",
                                               "Drives",
                                               "Printers",
                                               "Display adapters and monitors",
                                               "Video memory size",
                                               "Display settings",
                                               "Hard drives serial numbers",
                                               "  Error on GetPhysicalDeviceHandle (errcode=2): "
                                               "The system cannot find the file specified.",
                                               "Sound cards",
                                               "Software"};
    EXPECT_EQ(Collect(), expected);
    EXPECT_EQ(Inventory.UserName, "clerk3");
    EXPECT_EQ(Inventory.HostName, "WS-017");
    EXPECT_EQ(Names("Memory"), (TNameList{"513 Mb"}));
    EXPECT_TRUE(Inventory.HasDisplaySettings);
}

TEST_F(CollectSequence, FiltersSkipTheirStepsAndLeaveTheSkipText) {
    Settings.UserName = Settings.IPAddresses = Settings.MACAddresses = false;
    Settings.WindowsVersion = Settings.LocalDiskDrives = Settings.Software = false;
    Settings.DisplaySettings = Settings.VideoMemory = Settings.HDSerials = false;
    for (const char* identifier : {"Processor", "Memory", "BIOS", "Net", "LocalPrinter",
                                   "NetPrinter", "Display", "Monitor", "SoundCard"})
        Classes.Get(identifier).Enabled = false;
    Machine.SocketLayerStarts = false;

    // Network initialization, the computer name and the device scan have no filter here, so they
    // still run. A failing socket layer adds its own line but does not stop the steps after it.
    EXPECT_EQ(Collect(), (std::vector<std::string>{"Network initialization", "  Failed!",
                                                   "Computer name", "Devices"}));
    // Skipped text fields hold this sentence rather than staying empty, so a report can tell
    // skipped from not found.
    const std::string skip = "Definition is skipped according to filters";
    EXPECT_EQ(Inventory.UserName, skip);
    EXPECT_EQ(Inventory.IPAddresses, skip);
    EXPECT_EQ(Inventory.MACAddresses, skip);
    EXPECT_EQ(Inventory.WindowsName, skip);
    EXPECT_EQ(Inventory.WindowsSP, skip);
    EXPECT_FALSE(Inventory.HasDisplaySettings);
    EXPECT_FALSE(Inventory.Processor.Valid);
    // A disabled class gets no list at all, not an empty one.
    EXPECT_EQ(Inventory.DevicesOfClass(Classes.Get("Memory"), false), nullptr);
}

// The step depends on more than one setting: with Software off, ScanDesktop alone is enough to
// keep it.
TEST_F(CollectSequence, ScanningShortcutsAloneStillRunsTheSoftwareStep) {
    Settings.Software = false;
    Settings.ScanDesktop = true;
    const auto lines = Collect();
    EXPECT_EQ(lines.back(), "Software");
}

// Local and network printers share one step, as do adapters and monitors. The step is dropped only
// when both classes of its pair are off, while video memory follows its own setting.
TEST_F(CollectSequence, OneClassOfAPairKeepsTheStepButLosesItsNames) {
    Classes.Get("LocalPrinter").Enabled = false;
    Classes.Get("Display").Enabled = false;
    Settings.VideoMemory = false;
    const auto lines = Collect();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Printers"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Display adapters and monitors"), lines.end());
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "Video memory size"), lines.end());
    EXPECT_NE(Inventory.DevicesOfClass(Classes.Get("NetPrinter"), false), nullptr);
}

TEST_F(CollectSequence, FloppyNamesMoveInReverseOrder) {
    // Names containing "floppy" in either case are taken out of DiskDrive. They arrive in
    // FloppyDisk last one first, so A then B becomes B then A.
    Names("DiskDrive") = TNameList{"Floppy disk drive A", "WDC WD400", "USB FLOPPY B"};
    Collect();
    EXPECT_EQ(Names("DiskDrive"), (TNameList{"WDC WD400"}));
    EXPECT_EQ(Names("FloppyDisk"), (TNameList{"USB FLOPPY B", "Floppy disk drive A"}));
}

// The names leave DiskDrive even if there is no class to receive them, so turning FloppyDisk off
// removes them from the inventory.
TEST_F(CollectSequence, FloppyNamesVanishWhenTheirClassIsOff) {
    Classes.Get("FloppyDisk").Enabled = false;
    Names("DiskDrive") = TNameList{"Floppy disk drive A", "WDC WD400"};
    Collect();
    EXPECT_EQ(Names("DiskDrive"), (TNameList{"WDC WD400"}));
    EXPECT_EQ(Inventory.DevicesOfClass(Classes.Get("FloppyDisk"), false), nullptr);
    EXPECT_EQ(Inventory.RenderReport().find("floppy"), std::string::npos);
}

TEST_F(CollectSequence, DeviceListsEndInTablePositionOrder) {
    // Added in the opposite order to the table, so the final order can only come from sorting by
    // Position.
    Names("Mouse").Add("Wheel mouse");
    Names("Keyboard").Add("Keyboard 105");
    Collect();
    // Makes sure the loop below has neighbours to compare; with fewer than two lists it would pass
    // without checking anything.
    ASSERT_GT(Inventory.DeviceClasses.size(), 5u);
    for (std::size_t i = 1; i < Inventory.DeviceClasses.size(); ++i)
        EXPECT_LT(Inventory.DeviceClasses[i - 1]->DeviceClass->Position,
                  Inventory.DeviceClasses[i]->DeviceClass->Position);
    const std::string report = Inventory.RenderReport();
    EXPECT_LT(report.find("Class=Memory"), report.find("Class=Keyboard"));
    EXPECT_LT(report.find("Class=Keyboard"), report.find("Class=Mouse"));
}

TEST_F(CollectSequence, AdditionalInformationFileFeedsTheAdditionalPairs) {
    Machine.AddFile("C:\\Inventory.ini", "ignored=yes\r\n");
    // The file name matches regardless of case. Each line is split at its first colon or equals
    // sign, so URL keeps the colons in its value. Lines without separator, name or value are
    // dropped, and a repeated name is kept as a second pair.
    Machine.AddFile("C:\\INVENTORY.TXT", "  Room : 12 \r\nNo separator\r\n Owner= J. Smith\r\n"
                                         "Empty=\r\n=value\r\nRoom=14\r\nURL=http://x:8080/\n");
    Collect();
    EXPECT_EQ(Inventory.AdditionalNames, (TNameList{"Room", "Owner", "Room", "URL"}));
    EXPECT_EQ(Inventory.AdditionalValues, (TNameList{"12", "J. Smith", "14", "http://x:8080/"}));
}

// The receiving program reads a report up to its first zero byte: one in the file would cut off
// every section after the pairs.
TEST_F(CollectSequence, AZeroByteEndsTheAdditionalInformationFile) {
    // The explicit length 33 takes in the bytes behind the zero. The cut falls inside the Owner
    // line: its beginning still forms a pair with the value "J", while Desk is lost.
    Machine.AddFile("C:\\Inventory.txt",
                    std::string("Room: 12\r\nOwner: J\0unk\r\nDesk: 3\r\n", 33));
    Collect();
    EXPECT_EQ(Inventory.AdditionalNames, (TNameList{"Room", "Owner"}));
    EXPECT_EQ(Inventory.AdditionalValues, (TNameList{"12", "J"}));
    EXPECT_EQ(Inventory.RenderReport().find('\0'), std::string::npos);
}

TEST_F(CollectSequence, ErrorTextsComeFromTheSystemMessageOnOneLine) {
    Machine.Computer = {false, "", 8};
    Machine.ErrorMessages[8] = "Not enough\r\nstorage.\r\n";
    Collect();
    // Each CR LF becomes one blank, including the one at the end of the message. That blank
    // explains the odd ". ." before the error code.
    EXPECT_EQ(Inventory.HostName, "Not enough storage. . Error code: 8");
}

TEST_F(CollectSequence, WaitingForTheUserRetriesWhileNobodyIsLoggedOn) {
    Settings.WaitForUserName = true;
    Machine.UserNames = {{false, "", 1245}, {false, "", 1245}, {true, "late", 0}};
    Collect();
    EXPECT_EQ(Inventory.UserName, "late");
    // Two failed attempts give two pauses of 250, and none follows the successful third.
    EXPECT_EQ(Machine.Sleeps, (std::vector<std::uint32_t>{250, 250}));
}

TEST(CollectInventoryGlobal, ASecondCallChangesNothing) {
    RegisterAgentDeviceClasses(DeviceClassTable());
    TSimulatedMachine machine;
    machine.Computer = {true, "FIRST", 0};
    int lines = 0;
    CollectInventory(machine, [&lines](const std::string&) { ++lines; });
    ASSERT_NE(GlobalInventory(), nullptr);
    const std::string report = GlobalInventory()->RenderReport();
    // Kept as a raw pointer so that the later comparison shows the very same object, not merely an
    // equal report.
    const TInventory* first = GlobalInventory().get();

    // The changed name would show up in the report if the second call collected again.
    machine.Computer = {true, "SECOND", 0};
    int moreLines = 0;
    CollectInventory(machine, [&moreLines](const std::string&) { ++moreLines; });
    EXPECT_GT(lines, 0);
    EXPECT_EQ(moreLines, 0);
    EXPECT_EQ(GlobalInventory().get(), first);
    EXPECT_EQ(GlobalInventory()->RenderReport(), report);
    // Both objects outlive the test, so they are cleared here to keep a finished inventory from
    // turning a later CollectInventory into a no-op.
    GlobalInventory().reset();
    DeviceClassTable().Clear();
}
