/*
 * Checks the data file of an inventory record: the exact text written, what loads back from it,
 * the defaults for missing keys, and the older layouts still accepted. FullRecord builds the
 * record that most saving tests start from, while WriteFile plants hand-made files for the loader.
 * History filters, installed formats and property definitions are shared state that saving or
 * loading consults, so a test sets them before the call they should affect. The last tests need no
 * file and check the texts a record gives for its display settings and update time.
 */
#include "database/records/InventoryData.h"

#include "database/DatabaseTestSupport.h"
#include "database/properties/ICPDefinitions.h"
#include "database/records/InventoryLoading.h"
#include "support/Golden.h"
#include "support/InstalledFormats.h"
#include "util/DateTimeText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillery {
namespace {

using test::TProgramFolder;

// Parts of the time that are left out are zero, so a bare date means midnight.
double At(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour = 0,
          std::int32_t minute = 0, std::int32_t second = 0) {
    TDateTimeFields fields;
    fields.Year = year;
    fields.Month = month;
    fields.Day = day;
    fields.Hour = hour;
    fields.Minute = minute;
    fields.Second = second;
    return EncodeDateTime(fields);
}

// Sets just the editor's ID, as a data file does; the value is not linked to an editor.
std::unique_ptr<TICPValue> Value(std::int32_t editorID, std::string text) {
    auto value = std::make_unique<TICPValue>();
    value->EditorID = editorID;
    value->Value = std::move(text);
    return value;
}

// The history takes ownership and appends, so groups keep the order of the calls. The returned
// reference lets the caller add events to the stored group.
TInvEvents& AddGroup(TInvHistory& history, double time) {
    auto group = std::make_unique<TInvEvents>();
    group->Time = time;
    return history.Add(std::move(group));
}

// Reads and writes the files directly under the host's name, so that saving and loading can be
// tested apart from each other.
class InventoryDataFile : public test::DatabaseTest {
protected:
    std::string FileText(const std::string& hostName) {
        return TProgramFolder::Read(Folder.Inventory() / (hostName + ".ini"));
    }
    void WriteFile(const std::string& hostName, const std::string& text) {
        TProgramFolder::Write(Folder.Inventory() / (hostName + ".ini"), text);
    }

    // A record of every kind of administrator's section.
    std::unique_ptr<TInventoryData> FullRecord() {
        auto record = std::make_unique<TInventoryData>();
        record->Inventory->UserName = "U";
        record->Inventory->HostName = "PC1";
        // The result is used at once, so the call must provide a device list even though this new
        // inventory has none yet.
        record->Inventory->DevicesOfClass(DeviceClassTable().Get("Mouse"), true)->Devices.Add("M1");
        record->UpdateTime = At(2003, 12, 20, 14, 5, 9);
        // The line break at the end is deliberate: the file stores two items, so it does not come
        // back on loading.
        record->ComputerValues.Add(Value(3, "Line one\r\nLine two\r\n"));
        record->ComputerValues.Add(Value(4, ""));
        // Add returns the list now owned by the record, so the name and the values can be filled
        // in afterwards.
        auto& user = record->UserValues.Add(std::make_unique<TICPValues>());
        user.Name = "jdoe";
        user.Add(Value(7, "x"));
        auto& journal = record->JournalRecords.Add(std::make_unique<TICPValues>());
        journal.Name = "Repair 1";
        journal.JournalID = 2;
        journal.Add(Value(9, "cost"));
        TInvEvents& group = AddGroup(record->History, At(2003, 12, 19, 10));
        // The third and fourth arguments are the old and the new value; an added item has no old
        // one.
        group.AddNew(InvEventAdded, InvSourceSoftware, "", "Editor", "");
        group.AddNew(InvEventChanged, InvSourceUserName, "a", "b", "");
        return record;
    }
};

TEST_F(InventoryDataFile, WritesTheReportAndTheAdministratorsSectionsInOrder) {
    auto record = FullRecord();
    // Marked first, so that the cleared mark below can be credited to Save.
    record->MarkModified();
    ASSERT_TRUE(record->Save());
    EXPECT_FALSE(record->Modified());
    // Sections are sorted without regard to case, which puts History0 before HW0 and the journal
    // record before the user. A value of several lines becomes a nested Value section with a count
    // and items, a single line becomes a key, and an empty value writes no key at all. Events
    // likewise leave out an empty old or new value, whereas General keeps its empty keys. Nested
    // entries carry both indexes: History0_1 is the second event of the first group.
    EXPECT_EQ(FileText("PC1"),
              "[DateTime]\r\n DateTime=2003-12-20 14:05:09\r\n"
              "[General]\r\n UserName=U\r\n HostName=PC1\r\n IPAddresses=\r\n"
              " MACAddresses=\r\n WindowsName=\r\n WindowsSP=\r\n"
              "[History0]\r\n Time=2003-12-19 10:00:00\r\n"
              "[History0_0]\r\n EventType=0\r\n SourceType=6\r\n NewValue=Editor\r\n"
              "[History0_1]\r\n EventType=2\r\n SourceType=0\r\n OldValue=a\r\n"
              " NewValue=b\r\n"
              "[HW0]\r\n Class=Mouse\r\n Name=M1\r\n"
              "[ICPComputer0]\r\n EditorID=3\r\n [Value]\r\n  Count=2\r\n"
              "  Item0=Line one\r\n  Item1=Line two\r\n"
              "[ICPComputer1]\r\n EditorID=4\r\n"
              "[ICPRecord0]\r\n Name=Repair 1\r\n JournalID=2\r\n"
              "[ICPRecord0_0]\r\n EditorID=9\r\n Value=cost\r\n"
              "[ICPUser0]\r\n Name=jdoe\r\n"
              "[ICPUser0_0]\r\n EditorID=7\r\n Value=x\r\n");
}

// A record with a whole inventory, property values of every kind and two history groups, as
// its data file holds it.
TEST_F(InventoryDataFile, AFullRecordWritesTheGoldenFile) {
    auto record = FullRecord();
    // Replaces the small inventory of FullRecord but leaves its property values and history in
    // place.
    record->AssignInventory(test::SampleInventory("PC1"));
    record->Inventory->Processor.HasSerial = true;
    record->Inventory->Processor.Serial = "0000-0F29-0000-0000-0000-0000";
    // Names and values are paired by position, so both lists need the same length: Room goes with
    // 12.
    record->Inventory->AdditionalNames = TNameList{"Room", "Owner"};
    record->Inventory->AdditionalValues = TNameList{"12", "J. Smith"};
    TInvEvents& later = AddGroup(record->History, At(2003, 12, 20, 14, 5, 9));
    later.AddNew(InvEventAdded, InvSourceHardware, "", "PS/2 Mouse", "Mouse");
    later.AddNew(InvEventRemoved, InvSourceSoftware, "Game", "", "");
    later.AddNew(InvEventChanged, InvSourceIP, "10.0.0.9", "10.0.0.17", "");
    // Both numbers are too large for 32 bits; events carry their values as text.
    later.AddNew(InvEventChanged, InvSourceSpace, "40000000000", "42949672960", "");
    ASSERT_TRUE(record->Save());
    // The comparison covers the whole file, so an intended change of the format needs a new golden
    // file too.
    EXPECT_TRUE(test_support::MatchesGolden(FileText("PC1"), "database/records/FullRecord.ini"));
}

TEST_F(InventoryDataFile, LoadsWhatItSaved) {
    // The saved record is a temporary and gone after this statement, so what is checked below can
    // come from the file alone.
    ASSERT_TRUE(FullRecord()->Save());
    const auto record = LoadInventoryData("PC1");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->Modified());
    EXPECT_EQ(DateTimeToText(record->UpdateTime), "2003-12-20 14:05:09");
    EXPECT_EQ(record->Inventory->RenderReport(), FullRecord()->Inventory->RenderReport());

    ASSERT_EQ(record->ComputerValues.Count(), 2u);
    EXPECT_EQ(record->ComputerValues.Get(0).EditorID, 3);
    // The final line break of the original is lost, because the value is rebuilt from its two
    // items.
    EXPECT_EQ(record->ComputerValues.Get(0).Value, "Line one\r\nLine two");
    // Loading links a value to the record that holds it, also when it sits inside a user's list.
    EXPECT_EQ(record->ComputerValues.Get(0).Owner, record.get());
    // The file has a section with an editor ID but no Value key, which reads as empty text.
    EXPECT_EQ(record->ComputerValues.Get(1).Value, "");
    ASSERT_EQ(record->UserValues.Count(), 1u);
    EXPECT_EQ(record->UserValues.Get(0).Name, "jdoe");
    ASSERT_EQ(record->UserValues.Get(0).Count(), 1u);
    EXPECT_EQ(record->UserValues.Get(0).Get(0).Value, "x");
    EXPECT_EQ(record->UserValues.Get(0).Get(0).Owner, record.get());
    ASSERT_EQ(record->JournalRecords.Count(), 1u);
    EXPECT_EQ(record->JournalRecords.Get(0).JournalID, 2);
    EXPECT_EQ(record->JournalRecords.Get(0).Get(0).EditorID, 9);

    ASSERT_EQ(record->History.Count(), 1u);
    const TInvEvents& group = record->History.Get(0);
    EXPECT_EQ(DateTimeToText(group.Time), "2003-12-19 10:00:00");
    ASSERT_EQ(group.Count(), 2u);
    EXPECT_EQ(group.Get(0).EventType, InvEventAdded);
    EXPECT_EQ(group.Get(0).SourceType, InvSourceSoftware);
    EXPECT_EQ(group.Get(0).NewValue, "Editor");
    EXPECT_EQ(group.Get(1).OldValue, "a");
}

// The file leaves out the update time, the first value's editor, the journal's ID and the event's
// two types.
TEST_F(InventoryDataFile, MissingNumbersAndKeysReadAsTheirDefaults) {
    WriteFile("PC1", "[General]\r\n HostName=PC1\r\n"
                     "[ICPComputer0]\r\n Value=no editor\r\n"
                     "[ICPComputer2]\r\n EditorID=5\r\n"
                     "[ICPUser0]\r\n Name=guest\r\n"
                     "[ICPRecord0]\r\n Name=Upgrade\r\n"
                     "[History0]\r\n Time=2003-12-19 10:00:00\r\n"
                     "[History0_0]\r\n NewValue=x\r\n");
    const auto record = LoadInventoryData("PC1");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->UpdateTime, 0);
    // Sections are read by rising number until one is missing: ICPComputer1 does not exist, so
    // ICPComputer2 is never reached.
    ASSERT_EQ(record->ComputerValues.Count(), 1u);
    // Missing IDs read as -1, which keeps them apart from an ID of 0. Missing event and source
    // types read as 0 instead, the numbers written for an added item and for the user name.
    EXPECT_EQ(record->ComputerValues.Get(0).EditorID, -1);
    ASSERT_EQ(record->UserValues.Count(), 1u);
    EXPECT_EQ(record->UserValues.Get(0).Name, "guest");
    EXPECT_EQ(record->UserValues.Get(0).Count(), 0u);
    EXPECT_EQ(record->JournalRecords.Get(0).JournalID, -1);
    const TInvEvent& event = record->History.Get(0).Get(0);
    EXPECT_EQ(event.EventType, 0);
    EXPECT_EQ(event.SourceType, 0);
    EXPECT_EQ(event.NewValue, "x");
}

TEST_F(InventoryDataFile, StoringThroughTheFiltersDropsFilteredGroupsAndEvents) {
    // This switch applies the filters to saving; the next test leaves it alone and gets every
    // group written.
    HistorySettings().Filters.ForHistoryStoring = true;
    HistorySettings().Filters.Software = false;
    auto record = FullRecord();
    record->History.Clear();
    // This group has one event of each kind and shrinks to the user name change. The next one
    // holds nothing but a software event and disappears as a whole, and the third is untouched, so
    // two of three groups reach the file.
    TInvEvents& mixed = AddGroup(record->History, At(2003, 12, 3));
    mixed.AddNew(InvEventAdded, InvSourceSoftware, "", "Game", "");
    mixed.AddNew(InvEventChanged, InvSourceUserName, "a", "b", "");
    AddGroup(record->History, At(2003, 12, 2))
        .AddNew(InvEventRemoved, InvSourceSoftware, "Editor", "", "");
    AddGroup(record->History, At(2003, 12, 1))
        .AddNew(InvEventChanged, InvSourceIP, "10.0.0.1", "10.0.0.2", "");
    ASSERT_TRUE(record->Save());

    const auto loaded = LoadInventoryData("PC1");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->History.Count(), 2u);
    ASSERT_EQ(loaded->History.Get(0).Count(), 1u);
    EXPECT_EQ(loaded->History.Get(0).Get(0).SourceType, InvSourceUserName);
    EXPECT_EQ(DateTimeToText(loaded->History.Get(1).Time), "2003-12-01 00:00:00");
    EXPECT_EQ(loaded->History.Get(1).Get(0).NewValue, "10.0.0.2");
}

TEST_F(InventoryDataFile, WithoutStoringFiltersEveryGroupIsWritten) {
    // The software filter is off here too, but it does not touch saving without ForHistoryStoring,
    // so the software events survive.
    HistorySettings().Filters.Software = false;
    auto record = FullRecord();
    AddGroup(record->History, At(2003, 12, 2))
        .AddNew(InvEventRemoved, InvSourceSoftware, "Editor", "", "");
    ASSERT_TRUE(record->Save());
    const auto loaded = LoadInventoryData("PC1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->History.Count(), 2u);
    EXPECT_EQ(loaded->History.Get(0).Count(), 2u);
}

TEST_F(InventoryDataFile, ElevenGroupsAreTrimmedToTenAtLoad) {
    auto record = FullRecord();
    record->History.Clear();
    // Added newest first, the order in which trimming drops the oldest.
    for (int day = 11; day >= 1; --day)
        AddGroup(record->History, At(2003, 12, day))
            .AddNew(InvEventChanged, InvSourceIP, "old", std::to_string(day), "");
    ASSERT_TRUE(record->Save());
    // Saving neither trims the record nor the file; the limit is applied on loading.
    EXPECT_EQ(record->History.Count(), 11u);

    const auto loaded = LoadInventoryData("PC1");
    ASSERT_TRUE(loaded);
    // The first ten groups stay, days 11 down to 2, and day 1 is dropped from the end.
    ASSERT_EQ(loaded->History.Count(), 10u);
    EXPECT_EQ(loaded->History.Get(0).Get(0).NewValue, "11");
    EXPECT_EQ(loaded->History.Get(9).Get(0).NewValue, "2");
}

TEST_F(InventoryDataFile, AFailedSaveLeavesTheRecordModified) {
    auto record = FullRecord();
    // Save does not create the folder, so removing it makes the write fail.
    std::filesystem::remove_all(Folder.Inventory());
    EXPECT_FALSE(record->Save());
    // The mark has to survive the failure, or a later save of modified records would pass this one
    // over.
    EXPECT_TRUE(record->Modified());

    std::filesystem::create_directory(Folder.Inventory());
    EXPECT_TRUE(record->Save());
    EXPECT_FALSE(record->Modified());
}

TEST_F(InventoryDataFile, AHostNameThatCannotNameAFileIsNotSaved) {
    auto record = FullRecord();
    // Joined to the inventory folder, this name would lead to Escaped.ini one level up, which the
    // last expectation looks for. The refusal acts like a failed write: Save returns false and the
    // mark stays.
    record->Inventory->HostName = "../Escaped";
    EXPECT_FALSE(record->Save());
    EXPECT_TRUE(record->Modified());
    EXPECT_FALSE(std::filesystem::exists(Folder.Root / "Escaped.ini"));
}

// A Speed of 0 stands for a device name that gives no speed; HasSpeed is then expected to be
// false.
struct TOlderProcessorCase {
    const char* FirstDevice;
    const char* Name;
    std::int32_t Speed;
};

// InventoryDataFile is already a GoogleTest fixture, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class InventoryDataOlderProcessor : public InventoryDataFile,
                                    public ::testing::WithParamInterface<TOlderProcessorCase> {};

TEST_P(InventoryDataOlderProcessor, ComesFromTheProcessorDevices) {
    // There is no Processor section, so the loader has to work the processor out from the devices.
    // Name and speed come from the first one; the second adds to the count, and its 1000 is not
    // used.
    WriteFile("PC1", std::string("[General]\r\n HostName=PC1\r\n"
                                 "[HW0]\r\n Class=Processor\r\n Name=") +
                         GetParam().FirstDevice +
                         "\r\n[HW1]\r\n Class=Processor\r\n Name=Second one 1000\r\n");
    const auto record = LoadInventoryData("PC1");
    ASSERT_TRUE(record);
    const TProcessor& processor = record->Inventory->Processor;
    EXPECT_TRUE(processor.Valid);
    EXPECT_EQ(processor.Name, GetParam().Name);
    EXPECT_TRUE(processor.HasName);
    EXPECT_EQ(processor.Speed, GetParam().Speed);
    EXPECT_EQ(processor.HasSpeed, GetParam().Speed > 0);
    EXPECT_FALSE(processor.HasSerial);
    EXPECT_EQ(processor.Count, 2);
}

// A number as the last word is split off as the speed: Intel Pentium III 866 gives the name Intel
// Pentium III and 866. The last word XP is no number, so that name stays whole, as does the single
// word Cyrix.
INSTANTIATE_TEST_SUITE_P(Names, InventoryDataOlderProcessor,
                         ::testing::Values(TOlderProcessorCase{"Intel Pentium III 866",
                                                               "Intel Pentium III", 866},
                                           TOlderProcessorCase{"AMD Athlon XP", "AMD Athlon XP", 0},
                                           TOlderProcessorCase{"Cyrix", "Cyrix", 0}));

// The section has no speed while the device name ends in 866. The speed stays unset, so the two
// sources are not mixed.
TEST_F(InventoryDataFile, AProcessorSectionIsNotReplacedByTheDevices) {
    WriteFile("PC1", "[General]\r\n HostName=PC1\r\n"
                     "[HW0]\r\n Class=Processor\r\n Name=Intel Pentium III 866\r\n"
                     "[Processor]\r\n Name=Intel Pentium III\r\n Count=1\r\n");
    const auto record = LoadInventoryData("PC1");
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->Inventory->Processor.HasSpeed);
    EXPECT_EQ(record->Inventory->Processor.Count, 1);
}

// A Time key in General takes precedence over the DateTime section even when it cannot be read:
// PC2 ends with 0, not with the date in 2001.
TEST_F(InventoryDataFile, AnOlderUpdateTimeInGeneralWins) {
    WriteFile("PC1", "[General]\r\n HostName=PC1\r\n Time=12/20/2003 14:05:09\r\n"
                     "[DateTime]\r\n DateTime=2001-01-01 00:00:00\r\n");
    WriteFile("PC2", "[General]\r\n HostName=PC2\r\n Time=sometime\r\n"
                     "[DateTime]\r\n DateTime=2001-01-01 00:00:00\r\n");
    const auto first = LoadInventoryData("PC1");
    const auto second = LoadInventoryData("PC2");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(DateTimeToText(first->UpdateTime), "2003-12-20 14:05:09");
    EXPECT_EQ(second->UpdateTime, 0);
    EXPECT_EQ(first->GetUpdatingTimeToDisplay(), "12/20/03 14:05:09");

    // A file kept in the German order of the day, the month and the year.
    const test_support::TInstalledFormats german(test_support::GermanFormats());
    // The Time key is read in the installed short date order, so this text needs the German
    // formats in place before loading.
    WriteFile("PC3", "[General]\r\n HostName=PC3\r\n Time=20.12.2003 14:05:09\r\n");
    const auto third = LoadInventoryData("PC3");
    ASSERT_TRUE(third);
    EXPECT_EQ(DateTimeToText(third->UpdateTime), "2003-12-20 14:05:09");
    EXPECT_EQ(third->GetUpdatingTimeToDisplay(), "20.12.03 14:05:09");
}

// Stands in for the real definitions: it offers the captions a test sets and notes which records
// it was asked to synchronize. The list is mutable because Synchronize is const, and it holds
// plain addresses for comparison, not ownership.
class TFakeDefinitions : public TICPDefinitions {
public:
    std::vector<TComputerEditorCaption> ComputerEditors() const override { return Editors; }
    void Synchronize(TInventoryData& record) const override { Synchronized.push_back(&record); }

    std::vector<TComputerEditorCaption> Editors;
    mutable std::vector<TInventoryData*> Synchronized;
};

class InventoryDataDefinitions : public InventoryDataFile {
protected:
    void SetUp() override {
        InventoryDataFile::SetUp();
        // Registers the address of a member, so TearDown must withdraw it before the fixture is
        // destroyed.
        SetICPDefinitions(&Definitions);
    }
    void TearDown() override {
        SetICPDefinitions(nullptr);
        InventoryDataFile::TearDown();
    }
    TFakeDefinitions Definitions;
};

TEST_F(InventoryDataDefinitions, AdditionalPairsFillTheValuesOfEditorsWithThatCaption) {
    // Captions match without regard to case. Serial Number has no value yet, so one is appended
    // with ID 5; Owner has one, which is overwritten in its place; Other matches no editor and is
    // ignored.
    Definitions.Editors = {{5, "Serial Number"}, {6, "Room"}, {8, "Owner"}};
    TInventoryData record;
    record.ComputerValues.Add(Value(8, "old owner"));
    record.ComputerValues.Add(Value(6, "kept"));
    for (const auto& [name, value] :
         {std::pair{"serial number", "SN-1"}, std::pair{"Owner", "new owner"},
          std::pair{"Other", "x"}, std::pair{"SERIAL NUMBER", "second"}}) {
        record.Inventory->AdditionalNames.Add(name);
        record.Inventory->AdditionalValues.Add(value);
    }
    record.AssignAdditionalInfoFromInventory();
    ASSERT_EQ(record.ComputerValues.Count(), 3u);
    EXPECT_EQ(record.ComputerValues.Get(0).Value, "new owner");
    // Room has no pair in the inventory, so its value stays as it was.
    EXPECT_EQ(record.ComputerValues.Get(1).Value, "kept");
    EXPECT_EQ(record.ComputerValues.Get(2).EditorID, 5);
    // Two pairs match this caption, and the first one wins over the later SERIAL NUMBER.
    EXPECT_EQ(record.ComputerValues.Get(2).Value, "SN-1");
}

TEST_F(InventoryDataDefinitions, LoadingSynchronizesWithTheDefinitions) {
    ASSERT_TRUE(FullRecord()->Save());
    const auto record = LoadInventoryData("PC1");
    ASSERT_TRUE(record);
    // One entry means that loading synchronized once and saving not at all, and that the
    // definitions saw the very object the caller receives.
    EXPECT_EQ(Definitions.Synchronized, std::vector<TInventoryData*>{record.get()});
}

struct TDisplayCase {
    bool Present;
    std::int32_t Width, Height, Bits, Frequency;
    const char* Text;
};

// Works on a record in memory, so it does without the program folder of the other fixtures.
class InventoryDataDisplay : public ::testing::TestWithParam<TDisplayCase> {};

TEST_P(InventoryDataDisplay, DescribesTheDisplaySettings) {
    TInventoryData record;
    record.Inventory->HasDisplaySettings = GetParam().Present;
    record.Inventory->Width = GetParam().Width;
    record.Inventory->Height = GetParam().Height;
    record.Inventory->BitsPerPixel = GetParam().Bits;
    record.Inventory->Frequency = GetParam().Frequency;
    EXPECT_EQ(record.GetDisplaySettingsAsStr(), GetParam().Text);
}

// Settings that are not present give the notice whatever the numbers say, and a size of zero gives
// an empty text. The frequency appears when it is above 0, so 0 and -1 leave it out. Depths of 1,
// 8, 16, 24 and 32 bits have a colour name; 0 and 48 have none and show just the bits.
INSTANTIATE_TEST_SUITE_P(
    Settings, InventoryDataDisplay,
    ::testing::Values(TDisplayCase{false, 1024, 768, 32, 75,
                                   "Definition is skipped according to filters"},
                      TDisplayCase{true, 0, 0, 0, 0, ""},
                      TDisplayCase{true, 1024, 768, 32, 75, "1024x768, 75 Hz, True Color (32 bit)"},
                      TDisplayCase{true, 640, 480, 8, 0, "640x480, 256 Colors (8 bit)"},
                      TDisplayCase{true, 800, 600, 16, -1, "800x600, High Color (16 bit)"},
                      TDisplayCase{true, 800, 600, 24, 60, "800x600, 60 Hz, High Color (24 bit)"},
                      TDisplayCase{true, 800, 600, 1, 60, "800x600, 60 Hz, 2 Colors (1 bit)"},
                      TDisplayCase{true, 800, 600, 0, 60, "800x600, 60 Hz, (0 bit)"},
                      TDisplayCase{true, 800, 600, 48, 60, "800x600, 60 Hz, (48 bit)"}));

// A new record has no update time and shows an empty text instead of a date made from zero. The
// second check asks merely for some text, since its exact form depends on the installed formats.
TEST(InventoryDataTime, NeverUpdatedShowsNothing) {
    TInventoryData record;
    EXPECT_EQ(record.GetUpdatingTimeToDisplay(), "");
    record.UpdateTime = At(2003, 12, 20, 14, 5, 9);
    EXPECT_NE(record.GetUpdatingTimeToDisplay(), "");
}

} // namespace
} // namespace quillery
