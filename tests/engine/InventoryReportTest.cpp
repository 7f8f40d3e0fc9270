#include "engine/Inventory.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

const std::string EmptyGeneral = "[General]\r\n"
                                 " UserName=\r\n"
                                 " HostName=\r\n"
                                 " IPAddresses=\r\n"
                                 " MACAddresses=\r\n"
                                 " WindowsName=\r\n"
                                 " WindowsSP=\r\n";

class InventoryReport : public ::testing::Test {
protected:
    void SetUp() override { RegisterAgentDeviceClasses(Classes); }
    TDeviceClassTable Classes;
    TInventory Inventory;
};

TDiskDrive Drive(char letter, int type, std::int64_t size, std::int64_t free, bool compressed,
                 std::string fileSystem) {
    TDiskDrive drive;
    drive.Drive = letter;
    drive.Type = type;
    drive.Size = size;
    drive.Free = free;
    drive.Compressed = compressed;
    drive.FileSystem = std::move(fileSystem);
    return drive;
}

} // namespace

TEST_F(InventoryReport, FreshRecordRendersSixEmptyGeneralValuesOnly) {
    EXPECT_EQ(Inventory.RenderReport(), EmptyGeneral);
}

TEST_F(InventoryReport, NumbersDevicesAcrossClassesAndSkipsEmptyClasses) {
    Inventory.UserName = "Clerk Three";
    Inventory.HostName = "WS-017";
    auto* cdrom = Inventory.DevicesOfClass(Classes.Get("CDROM"), true);
    cdrom->Devices.Add("DVD A");
    cdrom->Devices.Add("DVD B");
    Inventory.DevicesOfClass(Classes.Get("Modem"), true);
    auto* mouse = Inventory.DevicesOfClass(Classes.Get("Mouse"), true);
    for (const char* name : {"Mouse 1", "Mouse 2", "Mouse 3"})
        mouse->Devices.Add(name);
    EXPECT_EQ(Inventory.DevicesOfClass(Classes.Get("CDROM"), false), cdrom);
    EXPECT_EQ(Inventory.DevicesOfClass(Classes.Get("Net"), false), nullptr);

    const std::string report = Inventory.RenderReport();
    EXPECT_EQ(report, "[General]\r\n UserName=Clerk Three\r\n HostName=WS-017\r\n IPAddresses=\r\n"
                      " MACAddresses=\r\n WindowsName=\r\n WindowsSP=\r\n"
                      "[HW0]\r\n Class=CDROM\r\n Name=DVD A\r\n"
                      "[HW1]\r\n Class=CDROM\r\n Name=DVD B\r\n"
                      "[HW2]\r\n Class=Mouse\r\n Name=Mouse 1\r\n"
                      "[HW3]\r\n Class=Mouse\r\n Name=Mouse 2\r\n"
                      "[HW4]\r\n Class=Mouse\r\n Name=Mouse 3\r\n");
}

TEST_F(InventoryReport, DrivesWriteOnlyTheValuesThatArePresent) {
    Inventory.Drives = {
        Drive('A', 2, 0, 0, false, ""),
        Drive('C', 3, 42949672960LL, 5000000000LL, true, "NTFS"),
        Drive('D', 5, 0, 0, false, "CDFS"),
        Drive('X', 7, 10, 0, false, ""),
    };
    EXPECT_EQ(Inventory.RenderReport(), EmptyGeneral + "[Drive0]\r\n Drive=A\r\n Type=Removable\r\n"
                                                       "[Drive1]\r\n Drive=C\r\n Type=Fixed\r\n"
                                                       " Size=42949672960\r\n Free=5000000000\r\n"
                                                       " Compressed=1\r\n FileSystem=NTFS\r\n"
                                                       "[Drive2]\r\n Drive=D\r\n Type=CD ROM\r\n"
                                                       " FileSystem=CDFS\r\n"
                                                       "[Drive3]\r\n Drive=X\r\n Type=Unknown\r\n"
                                                       " Size=10\r\n");
}

TEST_F(InventoryReport, SoftwareAdditionalDisplayAndProcessorSections) {
    Inventory.Software = {{"Editor", "1.2", "", "http://editor.example"}, {"Tool", "", "Acme", ""}};
    Inventory.AdditionalNames.Add("Room");
    Inventory.AdditionalValues.Add("12");
    Inventory.AdditionalNames.Add("Room");
    Inventory.AdditionalValues.Add("14");
    Inventory.HasDisplaySettings = true;
    Inventory.Width = 1024;
    Inventory.Height = 768;
    Inventory.Processor = {true, true, true, false, 2, "Intel Pentium III", "", 866};
    EXPECT_EQ(Inventory.RenderReport(),
              EmptyGeneral +
                  "[SW0]\r\n Name=Editor\r\n Version=1.2\r\n"
                  " HomePage=http://editor.example\r\n"
                  "[SW1]\r\n Name=Tool\r\n Developer=Acme\r\n"
                  "[Additional]\r\n Room=12\r\n Room=14\r\n"
                  "[DisplaySettings]\r\n Width=1024\r\n Height=768\r\n BitsPerPixel=0\r\n"
                  " Frequency=0\r\n"
                  "[Processor]\r\n Name=Intel Pentium III\r\n Speed=866\r\n Count=2\r\n");
}

TEST_F(InventoryReport, ProcessorTextForms) {
    struct Case {
        TProcessor Processor;
        const char* Text;
    };
    const Case cases[] = {
        {{false, true, true, true, 2, "CPU", "1", 500}, ""},
        {{true, true, true, true, 2, "Intel Pentium III", "0000-0686", 866},
         "2x Intel Pentium III 866 (Serial: 0000-0686)"},
        {{true, true, true, false, 1, "AMD Athlon", "", 1400}, "AMD Athlon 1400"},
        {{true, true, false, true, 1, "AMD Athlon", "77", 0}, "AMD Athlon (Serial: 77)"},
        {{true, false, true, false, 4, "", "", 3000}, "4x 3000"},
        {{true, false, false, false, 0, "", "", 0}, ""},
    };
    for (const Case& c : cases) {
        Inventory.Processor = c.Processor;
        EXPECT_EQ(Inventory.ProcessorText(), c.Text);
    }
    Inventory.Processor = {true, false, false, false, 1, "", "", 0};
    EXPECT_EQ(Inventory.RenderReport(), EmptyGeneral + "[Processor]\r\n Count=1\r\n");
}

TEST_F(InventoryReport, TotalsLeaveOutSubstitutedDrives) {
    Inventory.Drives = {
        Drive('C', 3, 6000000000LL, 1000000000LL, false, "NTFS"),
        Drive('D', 3, 4000000000LL, 3000000000LL, false, "FAT32"),
        Drive('S', 10, 6000000000LL, 1000000000LL, false, "NTFS"),
    };
    EXPECT_EQ(Inventory.TotalSize(), 10000000000LL);
    EXPECT_EQ(Inventory.TotalFree(), 4000000000LL);
    EXPECT_FALSE(Inventory.HasCompressedDrive());
    Inventory.Drives[2].Compressed = true;
    EXPECT_TRUE(Inventory.HasCompressedDrive());
}
