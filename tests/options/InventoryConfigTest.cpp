/*
 * Runs the whole configuration through a real file in a program folder of its own: Init loads it,
 * the test changes settings, SaveInventoryConfig writes it, and the test looks at the file or at
 * the settings after another Init. The settings are global objects reached through functions such
 * as InventoryOptions() and HistorySettings(), so values outlive a load unless something resets
 * them. Destroy puts them back to their defaults and, followed by Init, plays a restart. The
 * remaining tests cover first starts, absent sections, file permissions, backups, and files that
 * cannot be read or written.
 */
#include "options/InventoryConfig.h"

#include "database/departments/Departments.h"
#include "database/history/HistoryMail.h"
#include "database/history/HistorySettings.h"
#include "database/mail/EMailConfig.h"
#include "database/properties/ICPPropertyDefinitions.h"
#include "engine/CollectSettings.h"
#include "engine/files/ProgramPaths.h"
#include "engine/platform/io/Paths.h"
#include "options/InventoryOptions.h"
#include "options/SearchCfg.h"
#include "support/Files.h"
#include "support/Golden.h"
#include "util/StringUtils.h"

#include "ConfigTestSupport.h"
#include "support/ScriptedInteraction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using InventoryConfig::Destroy;
using InventoryConfig::Init;
using InventoryConfig::SaveInventoryConfig;
using ::testing::ElementsAre;

// Names of the sections in the order the file lists them.
std::vector<std::string> SectionNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // The last line may lack its line break. The end of the text then ends the line, and start
        // moves past the size, which stops the loop.
        if (end == std::string::npos)
            end = text.size();
        // Only a bracket in the first column opens a section; the lists inside a section are
        // indented and so are passed over. For "[Config]" at position 0, end is 8, and the 8 - 0 -
        // 2 = 6 characters from position 1 give "Config".
        if (text[start] == '[')
            names.push_back(text.substr(start + 1, end - start - 2));
        start = end + 2;
    }
    return names;
}

bool Holds(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Keeps the container's own order, so the tests can compare that order and not just the contents.
std::vector<std::string> Names(const TSortedNames& names) {
    return {names.begin(), names.end()};
}

// A value other than the default in every section the file holds.
void ChangeEverySetting() {
    TInventoryOptions& options = InventoryOptions();
    options.Config.LastInvPage = 7;
    options.Config.Language = "Deutsch";
    options.Config.Addresses = {"admin-pc:9000", "10.0.0.2"};
    options.Config.TimeOut = 5000;
    options.Config.Port = 8123;
    options.Config.EditMode = false;
    options.Config.OpenInWord = true;
    options.Config.PathToCollectExe = "\\\\server\\share\\Zevezez.exe";
    options.Config.HotKey = "Ctrl+Shift+Q";
    NotificationSettings().SendEMail = true;
    NotificationSettings().Emails = {"first@example.org", "second@example.org"};
    NotificationSettings().Accept = false;
    HistorySettings().NumberOfEventsToRemember = 25;
    HistorySettings().PossibleProcessorError = 50;

    EMailCfg() = {"mail.example.org:2525",
                  "inventory@example.org",
                  EMailEncodingKOI8,
                  true,
                  "mailer",
                  "c2VjcmV0",
                  "",
                  ""};

    // These lists fill the members by position. Reordering the boolean members of the struct would
    // still compile and silently give the values to other settings.
    options.System = {true, true, true, false, false, false, true, true};
    options.Export = {"/srv/export/inventory.txt", "/srv/export/tab", "/srv/www", "DSN=inv", 7, 90};
    // The placement has to be a valid one: without a known position and size the save leaves out
    // the whole Window section, and the splitter and tab values below would not reach the file.
    options.Window.Placement = {100, 50, 800, 600, true};
    options.Window.SplitterPos = 240;
    options.Window.ICPSplitterPos = 180;
    options.Window.TabIndex = 3;
    options.Window.ICPTabIndex = 1;
    options.Scheduler = {true, true, "2024-05-17"};
    options.ExportToSQL = {"D:\\dump.sql", 2, "\"dd.mm.yyyy\"", 1, "GO"};
    options.OlderThanDays = 30;

    TCollectSettings& collect = CollectSettings();
    // Flipping gives a value off the default only while the flags still stand at their defaults.
    // Call this function once after a fresh start; a second call would turn the flags back.
    for (bool* flag : {&collect.UserName, &collect.WindowsVersion, &collect.IPAddresses,
                       &collect.MACAddresses, &collect.LocalDiskDrives, &collect.Software,
                       &collect.ScanDesktop, &collect.ScanStartMenu, &collect.HDSerials,
                       &collect.DisplaySettings, &collect.VideoMemory, &collect.HDWithoutSerials})
        *flag = !*flag;
    // Each of the four switches is changed on a different class, so a switch saved or loaded in
    // place of another shows up in the checks.
    DeviceClassTable().Get("CDROM").Enabled = false;
    DeviceClassTable().Get("Mouse").Expanded = false;
    DeviceClassTable().Get("Modem").InHistory = false;
    DeviceClassTable().Get("Battery").InComputerReport = false;

    THistoryFilters& filters = HistorySettings().Filters;
    for (bool* flag :
         {&filters.ForHistoryStoring, &filters.ForHistoryDisplaying, &filters.ForEmailNotification,
          &filters.ForExportToSQLFile, &filters.ForExportToTextFile, &filters.ForExportToTextFiles,
          &filters.UserName, &filters.Windows, &filters.IPAddresses, &filters.MACAddresses,
          &filters.TotalSpace, &filters.Software, &filters.Installations, &filters.Uninstallations,
          &filters.OnlyUndesirableSoftware})
        *flag = !*flag;
    // The names are given out of order on purpose: sorted without regard to case, "alpha Stick"
    // comes first, whereas a plain byte comparison would put the capital "Z" ahead.
    filters.HWExceptions = {"Zeta Card Reader", "alpha Stick"};
    options.HistoryFiltersTabIndex = 2;
    options.UndesirableSWOnly = true;

    // The collection takes ownership of the editor, so the pointer is empty after the move and the
    // caption has to be set before it. The department below is handed over in the same way.
    auto editor = std::make_unique<TICPEditor>();
    editor->Caption = "Inventory Number";
    ComputerEditors().Add(std::move(editor));
    auto department = std::make_unique<TDepartment>();
    department->Name = "Accounting";
    department->Hosts = {"PC-7", "pc-2"};
    department->Expanded = false;
    Departments().Add(std::move(department));
    HistorySettings().BadSoftware = {"game", "Toolbar"};

    SearchCfg() = {"Office", true, true, false, false, true, false, true, false, true};
}

class InventoryConfigFile : public test::ConfigTest {};

TEST_F(InventoryConfigFile, RoundTripRestoresEverySection) {
    Init("ADMINPC");
    ChangeEverySetting();
    SaveInventoryConfig();
    const std::string saved = ReadConfig();

    Destroy();
    // Proves that Destroy really reset the globals. Without this, the checks after the second Init
    // could pass on values left in memory, even if nothing had been read from the file.
    ASSERT_EQ(InventoryOptions().Config.Port, 9997);
    Init("ADMINPC");
    const TInventoryOptions& options = InventoryOptions();
    EXPECT_EQ(options.Config.Port, 8123);
    EXPECT_EQ(options.Config.TimeOut, 5000);
    EXPECT_THAT(options.Config.Addresses, ElementsAre("admin-pc:9000", "10.0.0.2"));
    EXPECT_THAT(NotificationSettings().Emails,
                ElementsAre("first@example.org", "second@example.org"));
    EXPECT_FALSE(NotificationSettings().Accept);
    EXPECT_EQ(HistorySettings().PossibleProcessorError, 50);
    EXPECT_EQ(EMailCfg().UserName, "mailer");
    EXPECT_EQ(EMailCfg().Password, "c2VjcmV0");
    EXPECT_TRUE(options.Window.Placement.Maximized);
    EXPECT_EQ(options.Window.Placement.Width, 800);
    EXPECT_EQ(options.Window.ICPSplitterPos, 180);
    EXPECT_EQ(options.Scheduler.LastDate, "2024-05-17");
    EXPECT_EQ(options.ExportToSQL.CustomCommandsSeparator, "GO");
    EXPECT_EQ(options.Export.LoginTimeout, 7);
    EXPECT_EQ(options.Export.QueryTimeout, 90);
    EXPECT_TRUE(CollectSettings().ScanStartMenu);
    EXPECT_FALSE(CollectSettings().HDWithoutSerials);
    EXPECT_FALSE(DeviceClassTable().Get("CDROM").Enabled);
    // CDROM was only disabled, so its other switch must come back untouched.
    EXPECT_TRUE(DeviceClassTable().Get("CDROM").Expanded);
    EXPECT_FALSE(DeviceClassTable().Get("Mouse").Expanded);
    EXPECT_FALSE(DeviceClassTable().Get("Modem").InHistory);
    EXPECT_FALSE(DeviceClassTable().Get("Battery").InComputerReport);
    EXPECT_TRUE(HistorySettings().Filters.OnlyUndesirableSoftware);
    EXPECT_THAT(Names(HistorySettings().Filters.HWExceptions),
                ElementsAre("alpha Stick", "Zeta Card Reader"));
    // Init had already created the default editors on the first start, so the one added by
    // ChangeEverySetting is the last.
    EXPECT_EQ(ComputerEditors().Get(ComputerEditors().Count() - 1).Caption, "Inventory Number");
    ASSERT_EQ(Departments().Count(), 1u);
    // The host was stored as "pc-2"; the lookup ignores case.
    EXPECT_TRUE(Departments().Get(0).Hosts.Contains("PC-2"));
    EXPECT_EQ(HistorySettings().BadSoftware, (TNameList{"game", "Toolbar"}));
    EXPECT_EQ(SearchCfg(),
              (TSearchCfg{"Office", true, true, false, false, true, false, true, false, true}));

    // Whatever was not read back would now be written as its default.
    SaveInventoryConfig();
    EXPECT_EQ(ReadConfig(), saved);

    const std::vector<std::string> sections = SectionNames(saved);
    // One name for each kind of section the changed settings produce. The numbered ones come from
    // the definitions and the department, whose count decides how many there are.
    for (const char* name : {"BadSoftware", "CollectionControl", "ComputerReport", "Config",
                             "Department0", "EMail", "Expand", "Export", "ExportToSQL", "Filters",
                             "HistoryFilters", "ICPComputers0", "ICPJournal0", "ICPJournalItem0_0",
                             "ICPUsers0", "Scheduler", "Search", "System", "Window"})
        EXPECT_TRUE(Holds(sections, name)) << name;
    // The file lists its sections alphabetically without regard to case, so a new section has to
    // take its place in that order too.
    EXPECT_TRUE(std::is_sorted(
        sections.begin(), sections.end(),
        [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; }));
}

TEST_F(InventoryConfigFile, DefaultsWriteOnlyTheKeysWrittenAlways) {
    Init("ADMINPC");
    SaveInventoryConfig();
    TMyIniFile store = SavedStore();
    // Port, TimeOut and PossibleProcessorError are absent because they stand at their defaults.
    // The bracketed names are lists, which KeysOf appends after the plain keys.
    EXPECT_THAT(KeysOf(store, "Config"),
                ElementsAre("LastInvPage", "Language", "SendEMail", "Accept", "EditMode",
                            "OpenInWord", "NumberOfEventsToRemember", "PathToCollectExe", "HotKey",
                            "[Addresses]", "[Emails]"));
    EXPECT_THAT(KeysOf(store, "System"),
                ElementsAre("LaunchOnStartup", "AllowOnlyOneCopy", "LaunchAsMinimized",
                            "ShowTrayIcon", "MinimizeInTray", "MinimizeByESC", "MinimizeOnClose",
                            "CheckNewVersion"));
    EXPECT_THAT(KeysOf(store, "Export"),
                ElementsAre("TXTFile", "Folder", "WebFolder", "ConnectionString", "LoginTimeout",
                            "QueryTimeout"));
    // No window position is known yet, so the section itself is missing, not just empty.
    EXPECT_THAT(KeysOf(store, "Window"), ElementsAre("<missing>"));
    // An empty match means that the section is there without keys, as a missing one would give
    // "<missing>". The difference matters on loading: a present [HistoryFilters] without its list,
    // for instance, means no excepted devices, while an absent one brings the built-in names.
    EXPECT_THAT(KeysOf(store, "Scheduler"), ElementsAre());
    EXPECT_THAT(KeysOf(store, "ExportToSQL"),
                ElementsAre("FileName", "DateTimeFormat", "CustomDateTimeFormat",
                            "CommandsSeparator", "CustomCommandsSeparator"));
    EXPECT_THAT(KeysOf(store, "CollectionControl"), ElementsAre("OlderThanDays"));
    EXPECT_THAT(KeysOf(store, "Filters"), ElementsAre());
    EXPECT_THAT(KeysOf(store, "Expand"), ElementsAre());
    EXPECT_THAT(KeysOf(store, "HistoryFilters"),
                ElementsAre("ForHistoryStoring", "ForHistoryDisplaying", "ForEmailNotification",
                            "ForExportToSQLFile", "ForExportToTextFile", "ForExportToTextFiles",
                            "OnlyUndesirableSoftware", "TabIndex", "[HWExceptions]"));
    EXPECT_THAT(KeysOf(store, "ComputerReport"), ElementsAre());
    EXPECT_THAT(KeysOf(store, "BadSoftware"), ElementsAre("[BadSoftware]"));
    EXPECT_THAT(KeysOf(store, "Search"), ElementsAre());
    ASSERT_TRUE(store.SelectSection("Config"));
    EXPECT_EQ(store.ReadString("HotKey", ""), "Ctrl+Alt+I");
    EXPECT_EQ(store.ReadString("PathToCollectExe", ""), "Zevezez.exe");
}

TEST_F(InventoryConfigFile, ValuesOffTheirDefaultsWriteTheConditionalKeys) {
    Init("ADMINPC");
    ChangeEverySetting();
    SaveInventoryConfig();
    TMyIniFile store = SavedStore();
    for (const char* key : {"TimeOut", "Port", "PossibleProcessorError"})
        EXPECT_TRUE(Holds(KeysOf(store, "Config"), key)) << key;
    EXPECT_THAT(KeysOf(store, "Window"),
                ElementsAre("Maximized", "FormLeft", "FormTop", "FormWidth", "FormHeight",
                            "SplitterPos", "ICPSplitterPos", "TabIndex", "ICPTabIndex"));
    EXPECT_THAT(KeysOf(store, "Scheduler"), ElementsAre("bADODatabase", "bWebSite", "LastDate"));
    // The fixed switches come first, then a key for each device class whose switch is off its
    // default. Only CDROM was disabled, so no other class appears.
    EXPECT_THAT(KeysOf(store, "Filters"),
                ElementsAre("UserName", "WindowsVersion", "IPAddresses", "MACAddresses",
                            "LocalDiskDrives", "Software", "ScanDesktop", "ScanStartMenu",
                            "HDSerials", "DisplaySettings", "VideoMemory", "HDWithoutSerials",
                            "CDROM"));
    EXPECT_THAT(KeysOf(store, "Expand"), ElementsAre("Mouse"));
    // The Modem key comes from its InHistory switch. Device classes stand between the six "For"
    // keys and the remaining filters, so their place here differs from the one in [Filters].
    EXPECT_THAT(KeysOf(store, "HistoryFilters"),
                ElementsAre("ForHistoryStoring", "ForHistoryDisplaying", "ForEmailNotification",
                            "ForExportToSQLFile", "ForExportToTextFile", "ForExportToTextFiles",
                            "Modem", "UserName", "Windows", "IPAddresses", "MACAddresses",
                            "TotalSpace", "Software", "Installations", "Uninstallations",
                            "OnlyUndesirableSoftware", "TabIndex", "[HWExceptions]"));
    EXPECT_THAT(KeysOf(store, "ComputerReport"), ElementsAre("UndesirableSWOnly", "Battery"));
    // Only six of the nine flags appear. ChangeEverySetting sets the other three to true, which is
    // their default, and so they get no key.
    EXPECT_THAT(KeysOf(store, "Search"),
                ElementsAre("TextToFind", "CaseSensitive", "WholeWordsOnly", "FromCursor",
                            "ByHostName", "ByIPAddress", "ByHardwareName"));
}

TEST_F(InventoryConfigFile, FirstStartListsTheLocalHostAndAPlaceholderRecipient) {
    // No file has been written to the folder yet, which makes this a first start.
    Init("ADMINPC");
    EXPECT_THAT(InventoryOptions().Config.Addresses, ElementsAre("ADMINPC"));
    EXPECT_THAT(NotificationSettings().Emails, ElementsAre("administrator@localhost"));

    // The two entries are saved as ordinary list items, so the next start finds them in the file
    // and does not have to make them up again.
    SaveInventoryConfig();
    TMyIniFile store = SavedStore();
    ASSERT_TRUE(store.SelectSection("Config"));
    std::vector<std::string> lines;
    ASSERT_TRUE(store.ReadStrings("Addresses", lines));
    EXPECT_THAT(lines, ElementsAre("ADMINPC"));
    ASSERT_TRUE(store.ReadStrings("Emails", lines));
    EXPECT_THAT(lines, ElementsAre("administrator@localhost"));
}

// The whole file a first start writes beside the program, byte for byte.
TEST_F(InventoryConfigFile, FirstStartWritesTheGoldenFile) {
    Init("ADMINPC");
    SaveInventoryConfig();
    // A changed default, a new key or a different order of keys shows up here, and the golden file
    // then has to be changed along with the code.
    EXPECT_TRUE(test_support::MatchesGolden(ReadConfig(), "options/FirstStart.ini"));
}

TEST_F(InventoryConfigFile, AnExistingConfigWithoutListsHasEmptyOnes) {
    // The file has a [Config] section but neither list. The local host and the placeholder
    // recipient belong to a first start only, so both lists must come out empty.
    WriteConfig("[Config]\r\n LastInvPage=4\r\n");
    Init("ADMINPC");
    EXPECT_EQ(InventoryOptions().Config.LastInvPage, 4);
    EXPECT_TRUE(InventoryOptions().Config.Addresses.empty());
    EXPECT_TRUE(NotificationSettings().Emails.empty());
}

TEST_F(InventoryConfigFile, PortAndTheOtherConditionalNumbersReadBackTheirDefaults) {
    Init("ADMINPC");
    SaveInventoryConfig();
    TMyIniFile store = SavedStore();
    ASSERT_TRUE(store.SelectSection("Config"));
    EXPECT_FALSE(store.ValueExists("Port"));

    // Port is changed in memory and Init follows without Destroy. The new file has no Port key, so
    // the load itself must put 9997 back instead of leaving 7000.
    InventoryOptions().Config.Port = 7000;
    WriteConfig("[Config]\r\n EditMode=0\r\n");
    Init("ADMINPC");
    EXPECT_EQ(InventoryOptions().Config.Port, 9997);
    EXPECT_EQ(InventoryOptions().Config.TimeOut, -1);
    EXPECT_EQ(HistorySettings().PossibleProcessorError, 20);
    EXPECT_FALSE(InventoryOptions().Config.EditMode);
}

TEST_F(InventoryConfigFile, FiltersWithOnlyTheDesktopScanKeepEveryOtherSwitchOn) {
    WriteConfig("[Filters]\r\n ScanDesktop=1\r\n");
    Init("ADMINPC");
    const TCollectSettings& collect = CollectSettings();
    EXPECT_TRUE(collect.ScanDesktop);
    // The start menu scan is off by default, so a missing key leaves it off, unlike the switches
    // checked in the loop below.
    EXPECT_FALSE(collect.ScanStartMenu);
    for (bool on :
         {collect.UserName, collect.WindowsVersion, collect.IPAddresses, collect.MACAddresses,
          collect.LocalDiskDrives, collect.Software, collect.HDSerials, collect.DisplaySettings,
          collect.VideoMemory, collect.HDWithoutSerials})
        EXPECT_TRUE(on);
    EXPECT_FALSE(collect.WaitForUserName);
    EXPECT_FALSE(collect.RootDevices);
    for (const TDeviceClass& entry : DeviceClassTable())
        EXPECT_TRUE(entry.Enabled) << entry.Identifier;
}

TEST_F(InventoryConfigFile, WithoutAnyDefinitionsTheDefaultsAreCreated) {
    Init("ADMINPC");
    ASSERT_EQ(ComputerEditors().Count(), 5u);
    EXPECT_EQ(ComputerEditors().Get(0).Caption, "Acquisition Date");
    EXPECT_EQ(UserEditors().Get(0).Caption, "JobTitle");
    ASSERT_EQ(Journals().Count(), 3u);
    EXPECT_EQ(Journals().Get(0).Name, "Repair");

    // Every definition removed in the options dialog: the file keeps none ...
    ComputerEditors().Clear();
    // All three kinds have to be emptied: one definition left in the file would be enough to keep
    // the defaults from returning.
    UserEditors().Clear();
    Journals().Clear();
    SaveInventoryConfig();
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // exactly when the name begins with "ICP".
    for (const std::string& name : SectionNames(ReadConfig()))
        EXPECT_NE(name.rfind("ICP", 0), 0u) << name;
    // ... and the next start brings the defaults back.
    Destroy();
    Init("ADMINPC");
    EXPECT_EQ(ComputerEditors().Count(), 5u);
    EXPECT_EQ(Journals().Count(), 3u);
}

TEST_F(InventoryConfigFile, DefinitionsOfOneKindAloneAreKept) {
    // A single user definition is enough to count as "definitions present". The defaults are then
    // left out for computers and journals as well, not only for users.
    WriteConfig("[ICPUsers0]\r\n ID=40\r\n Caption=Room\r\n Type=0\r\n");
    Init("ADMINPC");
    EXPECT_EQ(ComputerEditors().Count(), 0u);
    EXPECT_EQ(Journals().Count(), 0u);
    ASSERT_EQ(UserEditors().Count(), 1u);
    EXPECT_EQ(UserEditors().Get(0).Caption, "Room");
}

TEST_F(InventoryConfigFile, HistoryFiltersTabIsShownAgainAfterARestart) {
    Init("ADMINPC");
    InventoryOptions().HistoryFiltersTabIndex = 4;
    SaveInventoryConfig();
    Destroy();
    // Shows that the 4 is gone from memory, so the value checked after Init must come from the
    // file.
    ASSERT_EQ(InventoryOptions().HistoryFiltersTabIndex, 0);
    Init("ADMINPC");
    EXPECT_EQ(InventoryOptions().HistoryFiltersTabIndex, 4);
}

TEST_F(InventoryConfigFile, ExceptedDevicesAreSortedAndDefaultOnlyWithoutTheSection) {
    struct TCase {
        const char* Text;
        std::vector<std::string> Expected;
    };
    // An empty file brings the three built-in names, a section without the list means no
    // exceptions, and a written list is sorted on loading. By bytes the last one would be Mid,
    // Zeta, alpha; ignoring case it is alpha, Mid, Zeta.
    const TCase cases[] = {
        {"",
         {"FieTian FlashDisk USB Device", "Luwen EasyDisk Driver USB Device",
          "OTi Flash Disk USB Device"}},
        {"[HistoryFilters]\r\n TabIndex=1\r\n", {}},
        {"[HistoryFilters]\r\n [HWExceptions]\r\n  Count=3\r\n  Item0=Zeta\r\n  Item1=alpha\r\n"
         "  Item2=Mid\r\n",
         {"alpha", "Mid", "Zeta"}},
    };
    for (const TCase& c : cases) {
        WriteConfig(c.Text);
        // There is no Destroy between the cases, so each load must replace the whole list,
        // including the "beta" added at the end of the case before.
        Init("ADMINPC");
        EXPECT_EQ(Names(HistorySettings().Filters.HWExceptions), c.Expected) << c.Text;
        // A name added later must go to its sorted place too: in the last case "beta" belongs
        // between "alpha" and "Mid".
        HistorySettings().Filters.HWExceptions.Add("beta");
        EXPECT_TRUE(std::is_sorted(
            HistorySettings().Filters.HWExceptions.begin(),
            HistorySettings().Filters.HWExceptions.end(),
            [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; }));
    }
}

TEST_F(InventoryConfigFile, SavedFileIsOwnerOnlyWhateverTheOldOneAllowed) {
    WriteConfig("[Config]\r\n");
    // The old file is opened to everyone first, so a save that carried over the existing
    // permissions would fail the check.
    fs::permissions(ConfigPath(), fs::perms::all);
    Init("ADMINPC");
    SaveInventoryConfig();
    // The mask keeps the nine read, write and execute bits and drops special ones such as the
    // sticky bit.
    EXPECT_EQ(fs::status(ConfigPath()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::vector<std::string> files;
    // Listing the whole folder also shows that the save leaves no temporary file behind, and no
    // backup, as the old file held a known section.
    for (const auto& entry : fs::directory_iterator(Root))
        files.push_back(entry.path().filename().string());
    // The e-mail settings hold no login, so no key file is needed.
    EXPECT_THAT(files, ElementsAre("Inventory.ini"));
}

TEST_F(InventoryConfigFile, FailureToSaveIsToldToTheUser) {
    test_support::TScriptedInteraction user;
    Init("ADMINPC");
    // The folder is removed only after Init, so loading succeeds and it is the save that has
    // nowhere to write.
    fs::remove_all(Root);
    EXPECT_FALSE(SaveInventoryConfig());
    // The comparison covers the complete list of calls, so the user is told exactly once, with the
    // path on a line of its own.
    EXPECT_EQ(user.Calls(),
              std::vector<std::string>{"error: Unable to write file\r\n" + ConfigPath().string()});
    EXPECT_FALSE(fs::exists(ConfigPath()));
}

// A file that is there but cannot be read stops the start; nothing is written over it.
TEST_F(InventoryConfigFile, AFileThatCannotBeReadStopsTheStart) {
    // A directory under the file's name is a simple way to have something that exists but cannot
    // be read as a file.
    fs::create_directory(ConfigPath());
    const Result<void> loaded = Init("ADMINPC");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error().Text, "Unable to read the configuration file " +
                                       ConfigPath().string() + "; it is left as it is.");
    EXPECT_TRUE(fs::is_directory(ConfigPath()));
}

// A file that was read but held none of the program's sections is kept as the backup before
// its first rewrite, and only then; a file of the program's own gets none.
TEST_F(InventoryConfigFile, AFileWithoutKnownSectionsIsBackedUpOnce) {
    const fs::path backup = Root / "Inventory.ini.bak";
    // The second text has keys without a section and bare line feeds, and still has to be copied
    // unchanged. [ICPJournal0] shows that a numbered definition section counts as the program's
    // own. An empty file has nothing worth keeping.
    const struct {
        std::string Text;
        bool BackedUp;
    } cases[] = {
        {"[Garbage]\r\n Port=1234\r\n", true},
        {"Port=1234\nno sections at all\n", true},
        {"[Config]\r\n Port=1234\r\n", false},
        {"[ICPJournal0]\r\n Caption=Repairs\r\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // A backup left by an earlier case would make the cases that expect none fail.
        fs::remove(backup);
        WriteConfig(c.Text);
        ASSERT_TRUE(Init("ADMINPC")) << c.Text;
        ASSERT_TRUE(SaveInventoryConfig()) << c.Text;
        ASSERT_EQ(fs::exists(backup), c.BackedUp) << c.Text;
        if (c.BackedUp) {
            EXPECT_EQ(test_support::ReadFile(backup), c.Text);
            EXPECT_EQ(fs::status(backup).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::owner_write);
            // The next rewrite, in the same run and after a restart, keeps the first backup.
            ASSERT_TRUE(SaveInventoryConfig());
            // The file now holds the program's own sections, so this load finds a known file and
            // the save after it must not replace the backup with the rewritten text.
            ASSERT_TRUE(Init("ADMINPC"));
            ASSERT_TRUE(SaveInventoryConfig());
            EXPECT_EQ(test_support::ReadFile(backup), c.Text);
        }
        Destroy();
    }
}

TEST_F(InventoryConfigFile, DriveDefaultsNameTheHomeFolder) {
    Init("ADMINPC");
    const TInventoryOptions& options = InventoryOptions();
    // The setting itself keeps the drive form; only the path functions turn it into a place on
    // this system. "C:\Export.txt" becomes "Export.txt" in the home folder, and a folder path gets
    // a closing slash.
    EXPECT_EQ(options.Export.TXTFile, "C:\\Export.txt");
    const std::string home = HomeFolder() + "/";
    EXPECT_EQ(ProgramFilePath(options.Export.TXTFile), home + "Export.txt");
    EXPECT_EQ(ProgramFolderPath(options.Export.Folder), home + "Export/");
    EXPECT_EQ(ProgramFolderPath(options.Export.WebFolder), home + "Export/");
    EXPECT_EQ(ProgramFilePath(options.ExportToSQL.FileName), home + "Export.sql");
}

TEST_F(InventoryConfigFile, WindowIsWrittenOnlyForAKnownPlacement) {
    struct TCase {
        TFormPlacement Placement;
        bool Written;
    };
    // Position 0, 0 is a real place and gets written, while a left of -1 or a size of 0 does not.
    // The written case comes first, so the next one also checks that a Window section already in
    // the file is dropped on saving.
    for (const TCase& c :
         {TCase{{0, 0, 640, 480, false}, true}, TCase{{-1, 0, 640, 480, false}, false},
          TCase{{10, 10, 0, 480, true}, false}, TCase{{10, 10, 640, 0, false}, false}}) {
        Init("ADMINPC");
        InventoryOptions().Window.Placement = c.Placement;
        SaveInventoryConfig();
        TMyIniFile store = SavedStore();
        EXPECT_EQ(store.SelectSection("Window"), c.Written)
            << c.Placement.Left << " " << c.Placement.Width << " " << c.Placement.Height;
    }
}

TEST_F(InventoryConfigFile, MissingSectionsAndKeysLeaveTheDefaults) {
    // Each of these sections holds a single key, while others such as [EMail] and [Config] are
    // absent altogether. Both kinds of gap must end in the defaults.
    WriteConfig("[System]\r\n ShowTrayIcon=0\r\n[Window]\r\n TabIndex=2\r\n"
                "[ExportToSQL]\r\n FileName=/tmp/x.sql\r\n[Search]\r\n ByUserName=0\r\n");
    Init("ADMINPC");
    const TInventoryOptions& options = InventoryOptions();
    EXPECT_FALSE(options.System.ShowTrayIcon);
    EXPECT_TRUE(options.System.MinimizeInTray);
    // The tab index is read although the section gives no position or size; those stay unset, so
    // the placement is not valid.
    EXPECT_EQ(options.Window.TabIndex, 2);
    EXPECT_EQ(options.Window.SplitterPos, -1);
    EXPECT_FALSE(options.Window.Placement.IsPlacementValid());
    EXPECT_EQ(options.ExportToSQL.FileName, "/tmp/x.sql");
    EXPECT_EQ(options.ExportToSQL.CustomDateTimeFormat, "'yyyy-mm-dd hh:mm:ss'");
    EXPECT_EQ(options.OlderThanDays, 7);
    EXPECT_FALSE(SearchCfg().ByUserName);
    EXPECT_TRUE(SearchCfg().FromCursor);
    EXPECT_EQ(EMailCfg(), TEMailCfg());
    EXPECT_TRUE(NotificationSettings().Accept);
    EXPECT_EQ(HistorySettings().NumberOfEventsToRemember, 10);
}

} // namespace
} // namespace quillery
