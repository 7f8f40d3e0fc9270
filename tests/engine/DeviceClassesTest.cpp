#include "engine/DeviceClasses.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

TDeviceClassTable AgentTable() {
    TDeviceClassTable table;
    RegisterAgentDeviceClasses(table);
    return table;
}

// The administrator's program registers the same identifiers with captions and two alias lists.
TDeviceClassTable AdminTable() {
    TDeviceClassTable table;
    for (std::string_view identifier : DeviceClassIdentifiers) {
        std::string_view aliases;
        if (identifier == "1394")
            aliases = "Enum1394, SBP2";
        if (identifier == "HIDClass")
            aliases = "HID";
        table.RegisterDeviceClass(identifier, std::string(identifier) + " caption", 3, false,
                                  aliases);
    }
    return table;
}

} // namespace

TEST(DeviceClassTable, RegistersTheIdentifiersInTableOrder) {
    TDeviceClassTable table = AgentTable();
    ASSERT_EQ(table.Count(), 29u);
    EXPECT_EQ(table.At(0).Identifier, "Processor");
    EXPECT_EQ(table.At(9).Identifier, "DiskDrive");
    EXPECT_EQ(table.At(16).Identifier, "1394");
    EXPECT_EQ(table.At(28).Identifier, "NetPrinter");
    for (std::size_t i = 0; i < table.Count(); ++i) {
        const TDeviceClass& entry = table.At(i);
        EXPECT_EQ(entry.Position, static_cast<int>(i));
        EXPECT_EQ(entry.ImageIndex, -1);
        EXPECT_TRUE(entry.Caption.empty() && entry.Aliases.empty() && entry.ClassKey.empty());
        EXPECT_TRUE(entry.Enabled && entry.Expanded && entry.InHistory && entry.InComputerReport);
    }
}

TEST(DeviceClassTable, FindsByNameIgnoringCaseAndThroughAliases) {
    struct Case {
        const char* Name;
        const char* Agent;
        const char* Admin;
    };
    const Case cases[] = {
        {"cdrom", "CDROM", "CDROM"},   {"NETPRINTER", "NetPrinter", "NetPrinter"},
        {"sbp2", nullptr, "1394"},     {"HID", nullptr, "HIDClass"},
        {"enum1394", nullptr, "1394"}, {"hidclass", "HIDClass", "HIDClass"},
        {"Scanner", nullptr, nullptr}, {"", nullptr, nullptr},
    };
    TDeviceClassTable agent = AgentTable();
    TDeviceClassTable admin = AdminTable();
    for (const Case& c : cases) {
        const TDeviceClass* inAgent = agent.FindClassByName(c.Name);
        const TDeviceClass* inAdmin = admin.FindClassByName(c.Name);
        if (c.Agent)
            EXPECT_EQ(inAgent ? inAgent->Identifier : "", c.Agent) << c.Name;
        else
            EXPECT_EQ(inAgent, nullptr) << c.Name;
        if (c.Admin)
            EXPECT_EQ(inAdmin ? inAdmin->Identifier : "", c.Admin) << c.Name;
        else
            EXPECT_EQ(inAdmin, nullptr) << c.Name;
    }
}

TEST(DeviceClassTable, FindsByFirstAndFurtherClassKeys) {
    TDeviceClassTable table = AgentTable();
    EXPECT_EQ(table.FindClassByKey(""), nullptr) << "every ClassKey is still empty";
    TDeviceClass& cdrom = table.Get("CDROM");
    cdrom.ClassKey = "{4D36E965-E325-11CE-BFC1-08002BE10318}";
    cdrom.OtherClassKeys = "{AAAA0000-0000-0000-0000-000000000001}, ";
    EXPECT_EQ(table.FindClassByKey("{4d36e965-e325-11ce-bfc1-08002be10318}"), &cdrom);
    EXPECT_EQ(table.FindClassByKey("{aaaa0000-0000-0000-0000-000000000001}"), &cdrom);
    EXPECT_EQ(table.FindClassByKey("{BBBB0000-0000-0000-0000-000000000002}"), nullptr);
    EXPECT_EQ(table.FindClassByKey(""), nullptr);
}

TEST(DeviceClassTable, UpdateOnlyReplacesTheCaptionOfAKnownClass) {
    TDeviceClassTable table = AdminTable();
    table.RegisterDeviceClass("cdrom", "Laufwerke", 99, true, "x");
    const TDeviceClass& cdrom = table.Get("CDROM");
    EXPECT_EQ(cdrom.Caption, "Laufwerke");
    EXPECT_EQ(cdrom.ImageIndex, 3);
    EXPECT_EQ(cdrom.Aliases, "");
    table.RegisterDeviceClass("Scanner", "Scanners", 1, true, "");
    EXPECT_EQ(table.Count(), 29u);
    EXPECT_EQ(table.FindClassByName("Scanner"), nullptr);
}
