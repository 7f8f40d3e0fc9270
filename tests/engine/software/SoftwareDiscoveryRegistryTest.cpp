/*
 * Checks which programs are found through the registry's uninstall entries. An entry needs a name,
 * and unless it is marked as managed by the installer, its uninstall command must name a program
 * that exists on the machine. What passes goes through the prefix rule, so a product and its
 * update leave one entry. The tests build keys on a simulated machine, or load an exported
 * registry, and compare the names found in order. Command forms are tried on their own first, and
 * the last tests cover a registry error and a scan that finds nothing or is turned off.
 */
#include "engine/software/SoftwareDiscovery.h"
#include "engine/software/UninstallCommand.h"

#include "engine/platform/FaultyRegistry.h"
#include "engine/platform/simulated/RegFile.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

constexpr TRegRoot Hklm = TRegRoot::LocalMachine;
const std::string Uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// One uninstall key to be created. An empty UninstallString means that the value is absent, not
// that it is empty.
struct TUninstallEntry {
    std::string Key;
    std::string DisplayName;
    std::string UninstallString;
    bool Installer = false;
};

class TUninstallMachine : public TSimulatedMachine {
public:
    // The display name is written even when empty, so that a present but empty name can be tried.
    // Keys are found again in the order they were added, on which the expected lists rest.
    void Add(const TUninstallEntry& entry) {
        const std::string key = Uninstall + "\\" + entry.Key;
        RegistryData.SetString(Hklm, key, "DisplayName", entry.DisplayName);
        if (!entry.UninstallString.empty())
            RegistryData.SetString(Hklm, key, "UninstallString", entry.UninstallString);
        if (entry.Installer)
            RegistryData.SetDWord(Hklm, key, "WindowsInstaller", 1);
    }

    std::vector<std::string> Discover() { return DiscoverOn(*this); }
    // The same, the machine asked through a wrapper of this one.
    std::vector<std::string> DiscoverOn(Machine& asked) {
        std::vector<TSoftware> software;
        // The first flag turns the registry scan on; the other two stay off so that no other
        // source adds names.
        DiscoverSoftware(asked, software, true, false, false);
        std::vector<std::string> names;
        for (const TSoftware& entry : software)
            names.push_back(entry.Name);
        return names;
    }
};

TEST(UninstallCommandTest, Forms) {
    TSimulatedMachine machine;
    machine.AddFile("C:\\Program Files\\Acme\\uninst.exe", "");
    machine.AddFile("D:\\Setup", "");
    machine.AddFile("C:\\WINDOWS\\IsUninst.exe", "");
    const struct {
        const char* Command;
        bool Valid;
    } cases[] = {
        {"", false},
        {"   ", false},
        {"\"C:\\Program Files\\Acme\\uninst.exe\" /remove", true},
        {"  \" C:\\Program Files\\Acme\\uninst.exe \"", true},
        {"\"C:\\Program Files\\Acme\\missing.exe\" /remove", false},
        {"\"C:\\Program Files\\Acme\\uninst.exe", false},
        {"\"\"", false},
        {"RunDll32 setupapi.dll,InstallHinfSection DefaultUninstall 132 acme.inf", true},
        {"RUNDLL32 anything", true},
        {"rundll32.exe shell32.dll,Control_RunDLL", false},
        {"C:\\WINDOWS\\IsUninst.exe", true},
        {"C:\\WINDOWS\\IsUninst.exe -f\"C:\\Program Files\\Acme\\DeIsL1.isu\"", true},
        // An unquoted path with blanks: the text before one of the blanks names the program.
        {"C:\\Program Files\\Acme\\uninst.exe /S /remove", true},
        {"C:\\Program Files\\Acme\\gone.exe /S", false},
        // Any blank counts, also one inside a path that names no program.
        {"D:\\Setup Files\\gone.exe /S", true},
        {"/S C:\\Program Files\\Acme\\uninst.exe", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsUninstallCommandValid(machine, c.Command), c.Valid) << c.Command;
}

// Three of the seven entries pass: one whose program exists behind an unquoted path with blanks,
// one run by rundll32, and one marked for the installer that has no command at all. The others
// fail for a missing file, a missing command, or a name that is empty or blank.
TEST(SoftwareRegistryTest, UninstallEntriesAndTheirChecks) {
    TUninstallMachine machine;
    machine.AddFile("C:\\Program Files\\Beta\\Beta Setup.exe", "");
    machine.Add({"Beta", "Beta", "C:\\Program Files\\Beta\\Beta Setup.exe /uninstall"});
    machine.Add({"Gone", "Gone Tool", "\"C:\\Program Files\\Gone\\uninst.exe\""});
    machine.Add({"NoCommand", "No Command", ""});
    machine.Add({"Hinf", "Driver Pack", "rundll32 setupapi.dll,InstallHinfSection"});
    machine.Add({"{GUID-1}", "Installer Product", "", true});
    machine.Add({"Nameless", "", "rundll32 x"});
    machine.Add({"Blanks", "   ", "rundll32 x"});
    EXPECT_EQ(machine.Discover(),
              (std::vector<std::string>{"Beta", "Driver Pack", "Installer Product"}));
}

// The mark counts by being there, whatever its type and even without data. None of the three could
// pass the command check: two have no command and one names a missing file.
TEST(SoftwareRegistryTest, InstallerMarkOfAnyTypeSkipsTheCommandCheck) {
    TUninstallMachine machine;
    machine.Add({"A", "As String", ""});
    machine.RegistryData.SetString(Hklm, Uninstall + "\\A", "WindowsInstaller", "");
    machine.Add({"B", "As Binary", "\"C:\\missing.exe\""});
    machine.RegistryData.SetBinary(Hklm, Uninstall + "\\B", "WindowsInstaller", {});
    machine.Add({"C", "As None", ""});
    machine.RegistryData.SetValue(Hklm, Uninstall + "\\C", "WindowsInstaller", {});
    EXPECT_EQ(machine.Discover(), (std::vector<std::string>{"As String", "As Binary", "As None"}));
}

TEST(SoftwareRegistryTest, ValuesAreTrimmedAndOtherTypesReadAsEmpty) {
    TUninstallMachine machine;
    machine.Add({"P", "  Acme Viewer  ", "", true});
    const std::string key = Uninstall + "\\P";
    machine.RegistryData.SetString(Hklm, key, "DisplayVersion", " 2.1 ");
    machine.RegistryData.SetExpandString(Hklm, key, "Publisher", "Acme Software Ltd ");
    // A number is not turned into text: the home page must come out empty, not as "7".
    machine.RegistryData.SetDWord(Hklm, key, "URLInfoAbout", 7);
    std::vector<TSoftware> software;
    DiscoverSoftware(machine, software, true, false, false);
    ASSERT_EQ(software.size(), 1u);
    EXPECT_EQ(software[0].Name, "Acme Viewer");
    EXPECT_EQ(software[0].Version, "2.1");
    EXPECT_EQ(software[0].Developer, "Acme Software Ltd");
    EXPECT_EQ(software[0].HomePage, "");
}

// Whether the update comes before or after its product, one entry remains between the other two.
// If the update comes first it is replaced where it stands; if it comes second it is dropped.
TEST(SoftwareRegistryTest, PrefixRuleOverTheRegistryInBothOrders) {
    for (const bool updateFirst : {false, true}) {
        TUninstallMachine machine;
        machine.Add({"Other", "Other Tool", "", true});
        if (updateFirst)
            machine.Add({"Update", "Acme Viewer 2.1 Update", "", true});
        machine.Add({"Viewer", "Acme Viewer", "", true});
        if (!updateFirst)
            machine.Add({"Update", "Acme Viewer 2.1 Update", "", true});
        machine.Add({"Last", "Last Tool", "", true});
        EXPECT_EQ(machine.Discover(),
                  (std::vector<std::string>{"Other Tool", "Acme Viewer", "Last Tool"}))
            << updateFirst;
    }
}

// The export of a real machine: the viewer's quoted uninstall command names its program; the
// update is installer-managed. One entry remains, the viewer's, at the first position.
TEST(SoftwareRegistryTest, RealUninstallExport) {
    TSimulatedMachine machine;
    std::string error;
    ASSERT_TRUE(LoadRegFileFromPath(test_support::FixturePath("windows/uninstall.reg").string(),
                                    machine.RegistryData, error))
        << error;
    // An empty file is enough, since the check asks for its existence and not its content.
    machine.AddFile("C:\\Program Files\\Acme\\acmeview.exe", "");
    std::vector<TSoftware> software;
    DiscoverSoftware(machine, software, true, false, false);
    ASSERT_EQ(software.size(), 1u);
    EXPECT_EQ(software[0].Name, "Acme Viewer");
    EXPECT_EQ(software[0].Version, "2.1.0.7");
    EXPECT_EQ(software[0].Developer, "Acme Software Ltd");
    EXPECT_EQ(software[0].HomePage, "http://www.acme.example/viewer");

    // Without the program the viewer's entry is left out and the update stands alone.
    TSimulatedMachine without;
    ASSERT_TRUE(LoadRegFileFromPath(test_support::FixturePath("windows/uninstall.reg").string(),
                                    without.RegistryData, error));
    // Removes the first run's entry, so that the size checked below belongs to the second machine
    // alone.
    software.clear();
    DiscoverSoftware(without, software, true, false, false);
    ASSERT_EQ(software.size(), 1u);
    // The viewer's entry fails the command check before the prefix rule sees it, so nothing is
    // left that could take the update's place.
    EXPECT_EQ(software[0].Name, "Acme Viewer 2.1 Update");
}

TEST(SoftwareRegistryTest, AnErrorEndsTheScanAndKeepsWhatWasFound) {
    TUninstallMachine machine;
    machine.Add({"A", "First", "", true});
    machine.Add({"B", "Broken", "", true});
    machine.Add({"C", "After", "", true});
    // The fault lies in the wrapper, so the machine's own registry stays readable and the scan
    // must go through `faulty`.
    test::TFaultyMachine faulty(machine);
    faulty.Faults.Faulty = {Uninstall + "\\B"};
    // "After" is missing as well: the error stops the scan at B instead of skipping that key,
    // while "First", found earlier, is kept.
    EXPECT_EQ(machine.DiscoverOn(faulty), (std::vector<std::string>{"First"}));
}

TEST(SoftwareRegistryTest, NoUninstallKeyOrNoRegistryScan) {
    TUninstallMachine machine;
    // Nothing has been added yet, so the uninstall key itself does not exist.
    EXPECT_TRUE(machine.Discover().empty());
    machine.Add({"A", "First", "", true});
    std::vector<TSoftware> software;
    // The entry would be found with the first flag set, so the empty result comes from the flag.
    DiscoverSoftware(machine, software, false, false, false);
    EXPECT_TRUE(software.empty());
}

} // namespace
} // namespace quillery
