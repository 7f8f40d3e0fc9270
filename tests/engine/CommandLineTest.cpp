#include "engine/CommandLine.h"

#include <gtest/gtest.h>

using namespace quillery;

namespace {

struct Parsed {
    bool Result;
    TCollectSettings Settings;
    TDeviceClassTable Classes;
    std::string Output;
};

Parsed Parse(const std::vector<std::string>& parameters) {
    Parsed parsed;
    RegisterAgentDeviceClasses(parsed.Classes);
    TStringConsole console;
    parsed.Result = ParseCommandLine(parameters, parsed.Settings, parsed.Classes, console);
    parsed.Output = console.Text;
    return parsed;
}

} // namespace

TEST(CommandLine, DeliverySwitchesInAnyCaseAndTheLaterOneWins) {
    Parsed p = Parse({"-F:\\\\server\\share", "-s:one", "-S: a; a ;b:5555;A", "-f:"});
    EXPECT_TRUE(p.Result);
    EXPECT_TRUE(p.Settings.SaveToFolder);
    EXPECT_EQ(p.Settings.Folder, "");
    EXPECT_TRUE(p.Settings.SendToServers);
    EXPECT_EQ(p.Settings.Addresses, (TNameList{"a", "b:5555"}));
    EXPECT_TRUE(p.Output.empty());
}

TEST(CommandLine, AddressListSyntax) {
    struct Case {
        const char* Text;
        TNameList Expected;
    };
    const Case cases[] = {
        {"a; a ;b", {"a", "b"}},
        {";;", {}},
        {"", {}},
        {" host . example : 99 ", {"host.example:99"}},
        {"Alpha;ALPHA;beta;", {"Alpha", "beta"}},
    };
    for (const Case& c : cases) {
        Parsed p = Parse({std::string("-s:") + c.Text});
        EXPECT_TRUE(p.Result) << c.Text;
        EXPECT_TRUE(p.Settings.SendToServers) << c.Text;
        EXPECT_EQ(p.Settings.Addresses, c.Expected) << c.Text;
    }
}

TEST(CommandLine, TimeOutTakesOnlyANumber) {
    EXPECT_EQ(Parse({"-t:100"}).Settings.TimeOut, 100);
    EXPECT_EQ(Parse({"-T:2500"}).Settings.TimeOut, 2500);
    EXPECT_EQ(Parse({"-t:abc"}).Settings.TimeOut, -1);
    EXPECT_EQ(Parse({"-t:100", "-t:"}).Settings.TimeOut, 100);
    EXPECT_TRUE(Parse({"-t:abc"}).Result);
}

TEST(CommandLine, FilterWordsSetTheirSettingsInAnyCase) {
    struct Case {
        const char* Switch;
        bool TCollectSettings::*Setting;
        bool Value;
    };
    const Case cases[] = {
        {"-StartMenu", &TCollectSettings::ScanStartMenu, true},
        {"-STARTMENU", &TCollectSettings::ScanStartMenu, true},
        {"-scanstartmenu", &TCollectSettings::ScanStartMenu, true},
        {"-Desktop", &TCollectSettings::ScanDesktop, true},
        {"-ScanDesktop", &TCollectSettings::ScanDesktop, true},
        {"-UserName", &TCollectSettings::UserName, false},
        {"-WaitForUserName", &TCollectSettings::WaitForUserName, true},
        {"-HDWithoutSerials", &TCollectSettings::HDWithoutSerials, false},
        {"-Windows", &TCollectSettings::WindowsVersion, false},
        {"-IP", &TCollectSettings::IPAddresses, false},
        {"-mac", &TCollectSettings::MACAddresses, false},
        {"-Drives", &TCollectSettings::LocalDiskDrives, false},
        {"-Software", &TCollectSettings::Software, false},
        {"-HDSerials", &TCollectSettings::HDSerials, false},
        {"-DisplaySettings", &TCollectSettings::DisplaySettings, false},
        {"-VideoMemory", &TCollectSettings::VideoMemory, false},
        {"-Root", &TCollectSettings::RootDevices, true},
    };
    const TCollectSettings defaults;
    for (const Case& c : cases) {
        Parsed p = Parse({c.Switch});
        EXPECT_TRUE(p.Result) << c.Switch;
        EXPECT_NE(defaults.*c.Setting, c.Value) << c.Switch;
        EXPECT_EQ(p.Settings.*c.Setting, c.Value) << c.Switch;
        EXPECT_FALSE(p.Settings.SaveToFolder || p.Settings.SendToServers) << c.Switch;
    }
}

TEST(CommandLine, ClassIdentifiersDisableTheirClass) {
    Parsed p = Parse({"-cdrom", "-HIDCLASS", "-1394"});
    EXPECT_TRUE(p.Result);
    for (const TDeviceClass& entry : p.Classes) {
        const bool off = entry.Identifier == "CDROM" || entry.Identifier == "HIDClass" ||
                         entry.Identifier == "1394";
        EXPECT_EQ(entry.Enabled, !off) << entry.Identifier;
    }
}

TEST(CommandLine, InvalidParametersStopWithOneLine) {
    for (const char* parameter : {"-xyz", "folder", "-", "-f", "-hid", "/s:host"}) {
        Parsed p = Parse({"-software", parameter, "-cdrom"});
        EXPECT_FALSE(p.Result) << parameter;
        EXPECT_EQ(p.Output, std::string("Invalid parameter: ") + parameter + "\n");
        EXPECT_TRUE(p.Classes.Get("CDROM").Enabled) << "parsing stops at the invalid parameter";
    }
}

TEST(CommandLine, NoParametersShowTheUsageText) {
    Parsed p = Parse({});
    EXPECT_FALSE(p.Result);
    EXPECT_EQ(p.Output, UsageText(p.Classes));
}
