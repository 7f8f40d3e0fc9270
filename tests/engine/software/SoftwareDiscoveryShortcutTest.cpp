/*
 * Checks which shortcuts DiscoverSoftware turns into software entries, and in what order, on
 * simulated machines held in memory. A profile machine is first filled with target programs; a
 * test then adds shortcuts whose bytes come from fixture links, runs the discovery and compares
 * the entries as joined text. The target comes from the fixture's bytes, while the shortcut's own
 * path decides whether it is scanned and gives the home page. So a shortcut yields an entry only
 * if the program its fixture points to was added too.
 */
#include "engine/software/SoftwareDiscovery.h"

#include "engine/platform/VersionResourceBuilder.h"
#include "engine/platform/simulated/SimulatedMachine.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace quillery {
namespace {

using builders::Program;
using builders::TVersionStrings;
using test_support::ReadFixture;
using Texts = std::vector<std::string>;

const std::string Profiles = "C:\\Documents and Settings\\";
const char* const Beta = "C:\\Program Files\\Beta\\beta.exe";

// The bytes of a program whose version strings are complete, so that a test expecting no entry for
// it proves some other rule than missing version information.
std::string Product(const std::string& name, const std::string& version,
                    const std::string& company) {
    return Program(
        {0x0409,
         0x04E4,
         {{"CompanyName", company}, {"ProductName", name}, {"ProductVersion", version}}});
}

// An NT-family machine with profiles beside the current user's ("Clerk"), programs on its
// fixed disk C:, a network drive N: and a CD in D:, and a document with version information.
class TProfileMachine : public TSimulatedMachine {
public:
    TProfileMachine() {
        // Number 11 finds the Start menu and 16 the desktop. One path ends with a backslash and
        // the other does not, so both spellings are read. Both name Clerk's folders, yet other
        // profiles are scanned too, because the root above "Clerk" is derived from them.
        SpecialFolders = {{11, Profiles + "Clerk\\Start Menu"},
                          {16, Profiles + "Clerk\\Desktop\\"}};
        AddFile(Beta, Product("Beta", "1.0", "Beta Ltd"));
        AddFile("C:\\Program Files\\Gamma\\gamma.exe", Product("Gamma", "3.0", "Gamma Inc"));
        AddFile("C:\\Program Files\\Epsilon\\epsilon.exe", Product("Epsilon", "5.0", "Epsilon AB"));
        // The files on N: and D:, the document and the program in the Windows folder carry full
        // version strings like the others, so only their place or kind can keep them out.
        AddFile("N:\\Apps\\delta.exe", Product("Delta", "4.0", "Delta"));
        AddFile("D:\\setup.exe", Product("Delta Setup", "4.0", "Delta"));
        AddFile("C:\\Documents\\report.doc", Product("Report", "1.0", "Office"));
        AddFile("C:\\WINDOWS\\system32\\notepad.exe", Product("Notepad", "5.1", "Microsoft"));
        // A plain file among the profile folders: listing the root must cope with an entry that is
        // no profile.
        AddFile(Profiles + "desktop.ini", "");
    }

    // A shortcut below the profiles root, with the bytes of a fixture link.
    void AddShortcut(const std::string& path, const std::string& fixture) {
        // The path starts with the profile's name, as in "Clerk\\Desktop\\Gamma.lnk", since the
        // root is put before it.
        AddFile(Profiles + path, ReadFixture("shortcuts/" + fixture));
    }

    // Each entry as "name; version; developer; home page".
    Texts Discover(bool startMenu, bool desktop, std::vector<TSoftware> software = {}) {
        // The first flag stands for the uninstall entries of the registry and is off here, so the
        // result holds only what was passed in and what shortcuts add.
        DiscoverSoftware(*this, software, false, startMenu, desktop);
        Texts found;
        // The order of discovery is kept, so comparing the texts also checks the order of
        // scanning.
        for (const TSoftware& e : software)
            found.push_back(e.Name + "; " + e.Version + "; " + e.Developer + "; " + e.HomePage);
        return found;
    }
};

struct TShortcut {
    std::string Path;
    std::string Fixture;
};

// Shortcuts are added out of the expected order on purpose: "Default User" is added first but its
// Gamma comes last, after "All Users" and "Clerk". Within a Start menu, Programs\Gamma.lnk comes
// before Programs\Tools\Beta.lnk, so a folder's own files precede those of its subfolders. In the
// cases with a repeated name the second link leads to Epsilon, whose absence shows that the name,
// compared ignoring case, was already taken. Beta.url holds the bytes of a working link, so its
// extension alone rules it out.
TEST(SoftwareShortcutTest, WhichShortcutsCount) {
    const struct {
        const char* Case;
        std::vector<TShortcut> Shortcuts;
        bool StartMenu, Desktop;
        Texts Expected;
    } cases[] = {
        {"a program; its home page is the shortcut's file name",
         {{"Clerk\\Start Menu\\Beta Tool.lnk", "program.lnk"}},
         true,
         false,
         {"Beta; 1.0; Beta Ltd; Beta Tool.lnk"}},
        {"the Start menu is scanned with all its folders",
         {{"Clerk\\Start Menu\\Programs\\Tools\\Beta.lnk", "program.lnk"},
          {"Clerk\\Start Menu\\Programs\\Gamma.lnk", "program-suffix.lnk"}},
         true,
         false,
         {"Gamma; 3.0; Gamma Inc; Gamma.lnk", "Beta; 1.0; Beta Ltd; Beta.lnk"}},
        {"the desktop is scanned without its folders",
         {{"Clerk\\Desktop\\Tools\\Beta.lnk", "program.lnk"},
          {"Clerk\\Desktop\\Gamma.lnk", "program-suffix.lnk"}},
         false,
         true,
         {"Gamma; 3.0; Gamma Inc; Gamma.lnk"}},
        {"every profile is scanned, in the order of the listing",
         {{"Default User\\Start Menu\\Gamma.lnk", "program-suffix.lnk"},
          {"All Users\\Start Menu\\Programs\\Beta.lnk", "program.lnk"},
          {"Clerk\\Start Menu\\Epsilon.lnk", "second-program.lnk"}},
         true,
         false,
         {"Beta; 1.0; Beta Ltd; Beta.lnk", "Epsilon; 5.0; Epsilon AB; Epsilon.lnk",
          "Gamma; 3.0; Gamma Inc; Gamma.lnk"}},
        {"a shortcut name is handled once, in the first profile that has it",
         {{"All Users\\Start Menu\\Tool.lnk", "program.lnk"},
          {"Clerk\\Start Menu\\TOOL.LNK", "second-program.lnk"}},
         true,
         false,
         {"Beta; 1.0; Beta Ltd; Tool.lnk"}},
        {"and once across the Start menu and the desktop",
         {{"Clerk\\Start Menu\\Tool.lnk", "program.lnk"},
          {"Clerk\\Desktop\\Tool.lnk", "second-program.lnk"}},
         true,
         true,
         {"Beta; 1.0; Beta Ltd; Tool.lnk"}},
        {"only the folders asked for are scanned",
         {{"Clerk\\Start Menu\\Beta.lnk", "program.lnk"},
          {"Clerk\\Desktop\\Gamma.lnk", "program-suffix.lnk"}},
         true,
         false,
         {"Beta; 1.0; Beta Ltd; Beta.lnk"}},
        {"programs elsewhere than on a fixed disk",
         {{"Clerk\\Start Menu\\Network.lnk", "network-drive.lnk"},
          {"Clerk\\Start Menu\\CD.lnk", "cdrom.lnk"},
          {"Clerk\\Start Menu\\Share.lnk", "network-share.lnk"}},
         true,
         false,
         {}},
        {"a document and a program in the Windows folder",
         {{"Clerk\\Start Menu\\Report.lnk", "document.lnk"},
          {"Clerk\\Start Menu\\Notepad.lnk", "windows-folder.lnk"}},
         true,
         false,
         {}},
        {"files that are no usable shortcuts",
         {{"Clerk\\Start Menu\\Short.lnk", "short-header.lnk"},
          {"Clerk\\Start Menu\\Plain.lnk", "no-link-info.lnk"},
          {"Clerk\\Start Menu\\Cut.lnk", "missing-suffix.lnk"},
          {"Clerk\\Start Menu\\Beta.url", "program.lnk"}},
         true,
         false,
         {}},
    };
    for (const auto& c : cases) {
        // A new machine for each case, since shortcuts left from an earlier one would add entries.
        TProfileMachine machine;
        for (const TShortcut& shortcut : c.Shortcuts)
            machine.AddShortcut(shortcut.Path, shortcut.Fixture);
        EXPECT_EQ(machine.Discover(c.StartMenu, c.Desktop), c.Expected) << c.Case;
    }
}

// The shortcut stays the same and only the program behind it changes, so a missing entry is due to
// the program's version information.
TEST(SoftwareShortcutTest, WhichProgramsCount) {
    const struct {
        const char* Case;
        std::string Program;
        Texts Expected;
    } cases[] = {
        {"a product named after Windows", Product("Beta for WINDOWS", "1.0", "Beta Ltd"), {}},
        {"no version information", "MZ no program", {}},
        {"neither product nor internal name", Product("", "1.0", "Beta Ltd"), {}},
        {"the internal name for a missing product name",
         Program({0x0409, 0x04E4, {{"InternalName", "beta"}, {"ProductVersion", "1.0"}}}),
         {"beta; 1.0; ; Beta.lnk"}},
    };
    for (const auto& c : cases) {
        TProfileMachine machine;
        // Takes the place of the Beta program the constructor added under the same path; the case
        // expecting "beta" passes only with the new bytes.
        machine.AddFile(Beta, c.Program);
        machine.AddShortcut("Clerk\\Start Menu\\Beta.lnk", "program.lnk");
        EXPECT_EQ(machine.Discover(true, false), c.Expected) << c.Case;
    }
    // A bare machine, because TProfileMachine always has the Beta program. The shortcut is there
    // and readable, but its target is not.
    TSimulatedMachine missing;
    missing.SpecialFolders = {{11, Profiles + "Clerk\\Start Menu"}};
    missing.AddFile(Profiles + "Clerk\\Start Menu\\Beta.lnk", ReadFixture("shortcuts/program.lnk"));
    std::vector<TSoftware> software;
    DiscoverSoftware(missing, software, false, true, false);
    EXPECT_TRUE(software.empty()) << "a program that is not there";
}

// One spelling differs in case and lacks the final backslash, the other has it; Notepad must be
// left out under both.
TEST(SoftwareShortcutTest, TheWindowsFolderIsComparedIgnoringCase) {
    for (const char* windows : {"c:\\windows", "C:\\Windows\\"}) {
        TProfileMachine machine;
        machine.WindowsDirectory = windows;
        machine.AddShortcut("Clerk\\Start Menu\\Notepad.lnk", "windows-folder.lnk");
        // Beta shows that the scan ran: without it, an empty result could also mean that nothing
        // was scanned.
        machine.AddShortcut("Clerk\\Start Menu\\Beta.lnk", "program.lnk");
        EXPECT_EQ(machine.Discover(true, false), Texts{"Beta; 1.0; Beta Ltd; Beta.lnk"}) << windows;
    }
}

// Without profiles the special folder lies one level below a drive root; it alone is scanned.
TEST(SoftwareShortcutTest, MachineWithoutProfiles) {
    TProfileMachine machine;
    // Replaces the whole table, so the desktop has no entry either. The shortcut below this folder
    // lies under C:\WINDOWS and still counts: the Windows folder rule looks at the target, not at
    // the link.
    machine.SpecialFolders = {{11, "C:\\WINDOWS\\Start Menu\\"}};
    machine.AddFile("C:\\WINDOWS\\Start Menu\\Programs\\Beta.lnk",
                    ReadFixture("shortcuts/program.lnk"));
    machine.AddFile("C:\\Other\\Start Menu\\Gamma.lnk",
                    ReadFixture("shortcuts/program-suffix.lnk"));
    EXPECT_EQ(machine.Discover(true, false), Texts{"Beta; 1.0; Beta Ltd; Beta.lnk"});
}

// An empty path, one without a backslash and a bare drive root leave no folder name to look for
// below a root, so nothing is scanned.
TEST(SoftwareShortcutTest, SpecialFoldersThatCannotBeSplit) {
    for (const char* path : {"", "Start Menu", "C:\\"}) {
        TProfileMachine machine;
        machine.SpecialFolders = {{11, path}};
        // Lies in the drive root itself, so it would appear if "C:\\" were scanned as the Start
        // menu.
        machine.AddFile("C:\\Beta.lnk", ReadFixture("shortcuts/program.lnk"));
        EXPECT_EQ(machine.Discover(true, false), Texts{}) << path;
    }
    TProfileMachine none;
    // With no special folder known there is no root to derive, and the shortcut in Clerk's Start
    // menu stays unseen although both scans are asked for.
    none.SpecialFolders.clear();
    none.AddShortcut("Clerk\\Start Menu\\Beta.lnk", "program.lnk");
    EXPECT_EQ(none.Discover(true, true), Texts{});
}

// The uninstall entries come first; a shortcut's product joins them by the same rule.
TEST(SoftwareShortcutTest, RealShortcutAfterTheRegistry) {
    TProfileMachine machine;
    machine.AddFile("C:\\Program Files\\Acme\\acmeview.exe", ReadFixture("windows/acmeview.exe"));
    machine.AddFile(Profiles + "Clerk\\Start Menu\\Programs\\Acme\\Acme Viewer.lnk",
                    ReadFixture("windows/acme.lnk"));
    machine.RegistryData.SetString(TRegRoot::LocalMachine,
                                   "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\U",
                                   "DisplayName", "Acme Viewer 2.1 Update");
    machine.RegistryData.SetDWord(TRegRoot::LocalMachine,
                                  "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\U",
                                  "WindowsInstaller", 1);
    std::vector<TSoftware> software;
    // Called directly, because Discover leaves the registry out.
    DiscoverSoftware(machine, software, true, true, false);
    // The uninstall entry "Acme Viewer 2.1 Update" and the product "Acme Viewer" must end as one
    // entry, bearing the program's name and version. The assertion stops the test here, as reading
    // software[0] of an empty list would be undefined.
    ASSERT_EQ(software.size(), 1u);
    EXPECT_EQ(software[0].Name, "Acme Viewer");
    EXPECT_EQ(software[0].Version, "2.1.0.7");
    EXPECT_EQ(software[0].Developer, "Acme Software Ltd");
    EXPECT_EQ(software[0].HomePage, "Acme Viewer.lnk");
}

} // namespace
} // namespace quillery
