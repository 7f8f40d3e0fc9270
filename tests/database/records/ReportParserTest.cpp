/*
 * Checks the parsing of report text into an inventory, mainly by rendering the result again and
 * comparing texts. Rendered reports must come back unchanged, while hand-written ones show which
 * entries are dropped and which texts are refused as a whole.
 */
#include "database/records/ReportParser.h"

#include "database/DatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

class ReportParser : public test::DatabaseTest {};

TEST_F(ReportParser, ReadsBackWhatTheAgentRenders) {
    auto inventory = test::SampleInventory("WS-017");
    inventory->AdditionalNames.Add("Room");
    inventory->AdditionalValues.Add("2.14");
    // A pair with an empty value must survive too, since names and values are two lists matched by
    // position.
    inventory->AdditionalNames.Add("Empty");
    inventory->AdditionalValues.Add("");
    const std::string report = inventory->RenderReport();
    const auto parsed = GetInventoryFromStr(report);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->RenderReport(), report);
    // Larger than a 32-bit integer can hold, so a narrower type on the way would change it.
    EXPECT_EQ(parsed->Drives.at(0).Size, 42'949'672'960);
    EXPECT_TRUE(parsed->Processor.HasSpeed);
    EXPECT_FALSE(parsed->Processor.HasSerial);
}

TEST_F(ReportParser, DropsUnusableEntriesAndStopsAtTheFirstGap) {
    // HW0 has an unknown class and HW1 an empty name. HW2 is kept although its class is in lower
    // case, and with HW3 absent, HW4 is not reached. Drive0 has two letters and Drive1 a type in
    // the wrong case, which counts for drives. Drive2 stays but loses its unusable size and
    // compression values. SW0 has no name.
    const auto parsed = GetInventoryFromStr("[General]\r\n HostName=PC1\r\n"
                                            "[HW0]\r\n Class=NoSuchClass\r\n Name=Gadget\r\n"
                                            "[HW1]\r\n Class=Mouse\r\n Name=\r\n"
                                            "[HW2]\r\n Class=mouse\r\n Name=USB Mouse\r\n"
                                            "[HW4]\r\n Class=Mouse\r\n Name=Beyond the gap\r\n"
                                            "[Drive0]\r\n Drive=CD\r\n Type=Fixed\r\n"
                                            "[Drive1]\r\n Drive=D\r\n Type=cd rom\r\n"
                                            "[Drive2]\r\n Drive=E\r\n Type=CD ROM\r\n"
                                            " Size=x\r\n Compressed=yes\r\n"
                                            "[SW0]\r\n Version=1.0\r\n"
                                            "[SW1]\r\n Name=Editor\r\n");
    ASSERT_TRUE(parsed);
    // What is left is numbered from 0 again: HW2 becomes HW0, Drive2 becomes Drive0 and SW1
    // becomes SW0.
    EXPECT_EQ(parsed->RenderReport(),
              "[General]\r\n UserName=\r\n HostName=PC1\r\n IPAddresses=\r\n MACAddresses=\r\n"
              " WindowsName=\r\n WindowsSP=\r\n"
              "[HW0]\r\n Class=Mouse\r\n Name=USB Mouse\r\n"
              "[Drive0]\r\n Drive=E\r\n Type=CD ROM\r\n"
              "[SW0]\r\n Name=Editor\r\n");
}

TEST_F(ReportParser, ProcessorAndDisplayFlagsFollowTheValues) {
    const auto parsed = GetInventoryFromStr("[General]\r\n HostName=PC1\r\n"
                                            "[Processor]\r\n Serial=0000-0686\r\n Count=2\r\n");
    ASSERT_TRUE(parsed);
    // A serial and a count are enough for a valid processor; name and speed stay marked as absent.
    EXPECT_TRUE(parsed->Processor.Valid);
    EXPECT_FALSE(parsed->Processor.HasName);
    EXPECT_FALSE(parsed->Processor.HasSpeed);
    EXPECT_TRUE(parsed->Processor.HasSerial);
    EXPECT_EQ(parsed->Processor.Count, 2);
    EXPECT_FALSE(parsed->HasDisplaySettings);
}

TEST_F(ReportParser, ATextWithoutUsableHostNameIsNoReport) {
    // The host name also names the data file, so besides missing and empty names, a path and the
    // Windows device name CON are refused.
    for (const std::string& text : {std::string(), std::string("[Other]\r\n HostName=PC1\r\n"),
                                    std::string("[General]\r\n UserName=Clerk\r\n"),
                                    std::string("[General]\r\n HostName=\r\n"),
                                    std::string("[General]\r\n HostName=../../etc/passwd\r\n"),
                                    std::string("[General]\r\n HostName=CON\r\n")})
        EXPECT_FALSE(GetInventoryFromStr(text)) << text;
}

} // namespace
} // namespace quillery
