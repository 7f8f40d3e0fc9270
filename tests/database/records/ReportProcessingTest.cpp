/*
 * Follows a report from its text to the record list, the history, the data file and the web site
 * updater, and also covers loading the folder and sorting the list. A report for a known host, in
 * memory or on disk, is compared with the stored inventory before replacing it, and the
 * differences become a history group. Without a save group the file is written at once; with one,
 * writing waits for Commit. The sorting tests leave reports out and build their records directly.
 */
#include "database/records/ReportProcessing.h"

#include "database/DatabaseTestSupport.h"
#include "database/records/InventoryLoading.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace quillery {
namespace {

using test::TProgramFolder;

// Notes the calls instead of updating a site. Updates and Grouped grow together, so the same index
// in both belongs to the same call.
class TRecordingUpdater : public TWebSiteUpdater {
public:
    void UpdateComputer(TInventoryData& record, bool isNew, bool grouped) override {
        Updates.emplace_back(&record, isNew);
        Grouped.push_back(grouped);
    }
    void GroupProcessed() override { ++GroupsProcessed; }
    // The record and whether it was new. The pointers are not owned and serve for comparison.
    std::vector<std::pair<TInventoryData*, bool>> Updates;
    std::vector<bool> Grouped;
    int GroupsProcessed = 0;
};

class ReportProcessing : public test::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        SetWebSiteUpdater(&Updater);
    }
    void TearDown() override {
        // Updater is a member of the fixture, so it must be detached before it is destroyed.
        // LocalInventory is shared by the tests and is reset so that none inherits a pointer from
        // the one before.
        SetWebSiteUpdater(nullptr);
        LocalInventory = nullptr;
        DatabaseTest::TearDown();
    }

    // The extra program goes in last, which lets the tests find it at the end of the software
    // list.
    static std::string Report(const std::string& hostName, const std::string& extraSoftware = "") {
        auto inventory = test::SampleInventory(hostName);
        if (!extraSoftware.empty())
            inventory->Software.push_back({extraSoftware, "", "", ""});
        return inventory->RenderReport();
    }
    std::filesystem::path DataFile(const std::string& hostName) const {
        return Folder.Inventory() / (hostName + ".ini");
    }
    // Host names in list order, so a comparison checks the order as well as the content.
    std::vector<std::string> HostNames() const {
        std::vector<std::string> names;
        for (const auto& record : InventoryDatas())
            names.push_back(record->Inventory->HostName);
        return names;
    }

    TRecordingUpdater Updater;
};

TEST_F(ReportProcessing, ANewHostGetsARecordWithoutHistoryAndAFile) {
    TInventoryData* record = ProcessInventoryStr(Report("PC1"));
    ASSERT_TRUE(record);
    EXPECT_EQ(InventoryDatas().Count(), 1u);
    EXPECT_EQ(record->History.Count(), 0u);
    EXPECT_NE(record->UpdateTime, 0);
    // The report was saved at once, and a successful save clears the mark.
    EXPECT_FALSE(record->Modified());
    ASSERT_TRUE(std::filesystem::exists(DataFile("PC1")));
    EXPECT_NE(TProgramFolder::Read(DataFile("PC1")).find(" HostName=PC1\r\n"), std::string::npos);
    EXPECT_EQ(Updater.Updates, (std::vector<std::pair<TInventoryData*, bool>>{{record, true}}));
}

TEST_F(ReportProcessing, AKnownHostInMemoryRecordsHistoryAndTakesTheNewInventory) {
    TInventoryData* first = ProcessInventoryStr(Report("PC1"));
    TInventoryData* second = ProcessInventoryStr(Report("PC1", "Game"));
    ASSERT_TRUE(first);
    // The record object stays the same and just its inventory is exchanged, so pointers to the
    // record remain valid across reports.
    EXPECT_EQ(second, first);
    EXPECT_EQ(InventoryDatas().Count(), 1u);
    ASSERT_EQ(second->History.Count(), 1u);
    // One event, because the two reports differ by a single program.
    ASSERT_EQ(second->History.Get(0).Count(), 1u);
    EXPECT_EQ(second->History.Get(0).Get(0).EventType, InvEventAdded);
    EXPECT_EQ(second->History.Get(0).Get(0).NewValue, "Game");
    EXPECT_EQ(second->Inventory->Software.back().Name, "Game");
    EXPECT_NE(TProgramFolder::Read(DataFile("PC1")).find("NewValue=Game"), std::string::npos);
    ASSERT_EQ(Updater.Updates.size(), 2u);
    EXPECT_FALSE(Updater.Updates[1].second);
}

TEST_F(ReportProcessing, AKnownHostOnlyOnDiskIsLoadedAndCompared) {
    ASSERT_TRUE(ProcessInventoryStr(Report("PC1")));
    // Empties memory but leaves PC1.ini, so the next report has to find its predecessor on disk.
    InventoryDatas().Clear();
    TInventoryData* record = ProcessInventoryStr(Report("PC1", "Game"));
    ASSERT_TRUE(record);
    EXPECT_EQ(InventoryDatas().Count(), 1u);
    ASSERT_EQ(record->History.Count(), 1u);
    EXPECT_EQ(record->History.Get(0).Get(0).NewValue, "Game");
    EXPECT_FALSE(Updater.Updates.back().second);
}

TEST_F(ReportProcessing, HostNamesMatchExactly) {
    TInventoryData* upper = ProcessInventoryStr(Report("PC1"));
    TInventoryData* lower = ProcessInventoryStr(Report("pc1"));
    ASSERT_TRUE(upper && lower);
    EXPECT_NE(upper, lower);
    // Names differing in case are two computers; the second must not take over the record or the
    // history of the first.
    EXPECT_EQ(HostNames(), (std::vector<std::string>{"PC1", "pc1"}));
    EXPECT_EQ(lower->History.Count(), 0u);
}

TEST_F(ReportProcessing, TheFileNameWinsOverTheHostNameInside) {
    TProgramFolder::Write(DataFile("PC1"), "[General]\r\n HostName=pc1\r\n");
    TInventoryData* record = InventoryDatas().FindByHostName("PC1");
    ASSERT_TRUE(record);
    // The record takes the name it was looked up by. Under the inner "pc1" a later lookup of "PC1"
    // would miss it in the list.
    EXPECT_EQ(record->Inventory->HostName, "PC1");
    EXPECT_EQ(InventoryDatas().Count(), 1u);
}

TEST_F(ReportProcessing, FilesWithoutUsableGeneralSectionLoadNothing) {
    TProgramFolder::Write(DataFile("NoGeneral"), "[HW0]\r\n Class=Mouse\r\n Name=M\r\n");
    TProgramFolder::Write(DataFile("NoHost"), "[General]\r\n UserName=Clerk\r\n");
    EXPECT_FALSE(InventoryDatas().FindByHostName("NoGeneral"));
    EXPECT_FALSE(InventoryDatas().FindByHostName("NoHost"));
    EXPECT_FALSE(InventoryDatas().FindByHostName("Missing"));
    // A lookup that fails must not leave a half-filled record behind.
    EXPECT_EQ(InventoryDatas().Count(), 0u);
}

TEST_F(ReportProcessing, ReportsWithoutUsableHostNameChangeNothing) {
    // The host name becomes a file name, so names with path parts, a drive, a device name, a
    // forbidden character or too great a length are refused, as is an empty one.
    for (const std::string& hostName :
         {std::string(), std::string("../Escaped"), std::string("/tmp/Escaped"),
          std::string("a\\b"), std::string("C:Escaped"), std::string("LPT1"), std::string("what?"),
          std::string(300, 'x')}) {
        // The name is put into the finished text, replacing the 11 characters of the placeholder,
        // so the text route gets it exactly as written here. The call below with an inventory
        // object tests the route that skips the parser.
        std::string report = Report("PLACEHOLDER");
        report.replace(report.find("PLACEHOLDER"), 11, hostName);
        EXPECT_FALSE(ProcessInventoryStr(report)) << hostName;
        EXPECT_FALSE(ProcessInventory(test::SampleInventory(hostName))) << hostName;
    }
    EXPECT_EQ(InventoryDatas().Count(), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Inventory()));
    EXPECT_FALSE(std::filesystem::exists(Folder.Root / "Escaped.ini"));
    EXPECT_TRUE(Updater.Updates.empty());
    EXPECT_FALSE(InventoryDatas().FindByHostName("../Inventory/PC1"));
}

TEST_F(ReportProcessing, ARecordWhoseSaveFailedStaysModified) {
    // Without its folder the file cannot be written. The report is still accepted, and the mark
    // shows that the record is not yet stored.
    std::filesystem::remove_all(Folder.Inventory());
    TInventoryData* record = ProcessInventoryStr(Report("PC1"));
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->Modified());
}

TEST_F(ReportProcessing, AGroupSavesItsRecordsWhenCommitted) {
    // Saved outside the group, which gives PC2 an older file to compare with and accounts for the
    // first false in Grouped.
    ASSERT_TRUE(ProcessInventoryStr(Report("PC2")));
    TRecordSaveGroup group;
    TInventoryData* first =
        ProcessInventoryStr(Report("PC1"), InventoryDatas(), DeviceClassTable(), &group);
    ProcessInventoryStr(Report("PC2", "Game"), InventoryDatas(), DeviceClassTable(), &group);
    TInventoryData* again = ProcessInventoryStr(Report("PC1", "Spreadsheet Pro"), InventoryDatas(),
                                                DeviceClassTable(), &group);
    ASSERT_TRUE(first);
    EXPECT_EQ(again, first);
    // Three reports went into the group, but PC1 came twice and is held once.
    EXPECT_EQ(group.Count(), 2u);
    // The updater hears of each record, marked as one of a group, and of the group's end.
    EXPECT_EQ(Updater.Grouped, (std::vector<bool>{false, true, true, true}));
    WebSiteGroupProcessed();
    EXPECT_EQ(Updater.GroupsProcessed, 1);
    // Until Commit nothing reaches the disk: PC1 has no file yet, and the file of PC2 lacks
    // "Game".
    EXPECT_TRUE(first->Modified());
    EXPECT_FALSE(std::filesystem::exists(DataFile("PC1")));
    EXPECT_EQ(TProgramFolder::Read(DataFile("PC2")).find("Game"), std::string::npos);

    EXPECT_TRUE(group.Commit());
    EXPECT_EQ(group.Count(), 0u);
    for (const auto& record : InventoryDatas())
        EXPECT_FALSE(record->Modified()) << record->Inventory->HostName;
    // The file holds the record as it was at its last report, history included.
    const std::string pc1 = TProgramFolder::Read(DataFile("PC1"));
    // The history entry compares two reports of the same group, although the first of them had
    // never been written.
    EXPECT_NE(pc1.find("NewValue=Spreadsheet Pro"), std::string::npos);
    EXPECT_NE(TProgramFolder::Read(DataFile("PC2")).find("NewValue=Game"), std::string::npos);
    // With the list empty, the record checked below can come from the file alone.
    InventoryDatas().Clear();
    const auto loaded = LoadInventoryData("PC1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Inventory->Software.back().Name, "Spreadsheet Pro");
}

TEST_F(ReportProcessing, RecordsOfAFailedGroupStayModified) {
    TRecordSaveGroup group;
    TInventoryData* record =
        ProcessInventoryStr(Report("PC1"), InventoryDatas(), DeviceClassTable(), &group);
    // Removed after the report was taken in but before the commit, so the failure falls into the
    // writing of the group.
    std::filesystem::remove_all(Folder.Inventory());
    ASSERT_TRUE(record);
    EXPECT_FALSE(group.Commit());
    EXPECT_TRUE(record->Modified());
}

TEST_F(ReportProcessing, LoadInventoryDatasAddsTheRecordsTheListLacks) {
    ASSERT_TRUE(ProcessInventoryStr(Report("Kept")));
    TInventoryData* kept = &InventoryDatas().Get(0);
    for (const char* name : {"B", "A", "Upper"})
        TProgramFolder::Write(DataFile(name), Report(name));
    // From here on the folder gets entries that must not load: an extension in capitals, a device
    // name, forbidden characters, a temporary file, another extension, a file without a host name
    // and a directory.
    std::filesystem::rename(DataFile("Upper"), Folder.Inventory() / "Upper.INI");
    TProgramFolder::Write(Folder.Inventory() / "CON.ini", Report("CON"));
    TProgramFolder::Write(Folder.Inventory() / "bad:name.ini", Report("bad"));
    TProgramFolder::Write(Folder.Inventory() / "back\\slash.ini", Report("back"));
    TProgramFolder::Write(Folder.Inventory() / "A.ini.123.tmp", Report("Temporary"));
    TProgramFolder::Write(Folder.Inventory() / "notes.txt", Report("Notes"));
    TProgramFolder::Write(Folder.Inventory() / "Broken.ini", "[HW0]\r\n");
    std::filesystem::create_directory(Folder.Inventory() / "Folder.ini");

    LoadInventoryDatas();
    // New records follow the existing one in name order, although B was written before A.
    EXPECT_EQ(HostNames(), (std::vector<std::string>{"Kept", "A", "B"}));
    EXPECT_EQ(&InventoryDatas().Get(0), kept);

    // Loading adds and does not remove: a record whose file has gone stays listed, so the count
    // remains 3.
    std::filesystem::remove(DataFile("Kept"));
    LoadInventoryDatas();
    EXPECT_EQ(InventoryDatas().Count(), 3u);
}

TEST_F(ReportProcessing, LocalInventoryFollowsItsRecord) {
    TInventoryData* record = ProcessInventoryStr(Report("Here"));
    ASSERT_TRUE(record);
    // Points into the record, at the inventory that the next report for this host replaces.
    // Without being moved along it would point at a freed object.
    LocalInventory = record->Inventory.get();
    auto arrived = test::SampleInventory("Here");
    // Taken before the move, after which arrived is empty.
    TInventory* arrivedAddress = arrived.get();
    ASSERT_EQ(ProcessInventory(std::move(arrived)), record);
    EXPECT_EQ(LocalInventory, arrivedAddress);

    ASSERT_TRUE(ProcessInventoryStr(Report("Elsewhere")));
    // A report from another computer must leave the pointer alone.
    EXPECT_EQ(LocalInventory, arrivedAddress);
    InventoryDatas().Clear();
    // Clearing frees the inventory it pointed at, so the pointer has to become null.
    EXPECT_EQ(LocalInventory, nullptr);
}

class InventorySorting : public test::DatabaseTest {
protected:
    // The speed selects one of three states: negative means no processor, 0 a processor without a
    // known speed, and a positive value a processor with that speed.
    void Add(const std::string& hostName, double time, std::int32_t speed) {
        auto record = std::make_unique<TInventoryData>();
        record->Inventory->HostName = hostName;
        record->UpdateTime = time;
        record->Inventory->Processor.Valid = speed >= 0;
        record->Inventory->Processor.HasSpeed = speed > 0;
        record->Inventory->Processor.Speed = speed;
        InventoryDatas().Add(std::move(record));
    }
    // Joins the host names in list order; with one-letter names, "CBA" reads as C, B, A.
    std::string Order() const {
        std::string order;
        for (const auto& record : InventoryDatas())
            order += record->Inventory->HostName;
        return order;
    }
};

TEST_F(InventorySorting, ByNameIsDescending) {
    Add("A", 0, 0);
    Add("C", 0, 0);
    Add("B", 0, 0);
    InventoryDatas().SortByName();
    EXPECT_EQ(Order(), "CBA");
}

TEST_F(InventorySorting, ByTimeIsNewestFirst) {
    Add("A", 2, 0);
    Add("B", 3, 0);
    Add("C", 1, 0);
    Add("D", 0, 0);
    InventoryDatas().SortByTime();
    // Times 3, 2, 1 and 0; the record with time 0 comes last.
    EXPECT_EQ(Order(), "BACD");
}

TEST_F(InventorySorting, ByProcessorSpeedIsFastestFirstAndWithoutSpeedLast) {
    Add("N", 0, -1);
    Add("S", 0, 866);
    Add("Z", 0, 0);
    Add("F", 0, 2400);
    InventoryDatas().SortByProcessorSpeed();
    // 2400 before 866, then the processor without a speed, then the record without a processor.
    EXPECT_EQ(Order(), "FSZN");
}

TEST_F(InventorySorting, LookupsFollowSortsAndReplacements) {
    for (const char* name : {"A", "C", "B"})
        Add(name, 0, 0);
    // Looks every name up before the sort, so that positions remembered from here would be wrong
    // afterwards: A moves from 0 to 2, C from 1 to 0 and B from 2 to 1.
    for (const char* name : {"A", "B", "C"})
        ASSERT_EQ(InventoryDatas().FindByHostName(name)->Inventory->HostName, name);
    InventoryDatas().SortByName();
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(InventoryDatas().FindByHostName(name)->Inventory->HostName, name);

    auto replacement = std::make_unique<TInventoryData>();
    replacement->Inventory->HostName = "D";
    // After the descending sort index 0 holds C, so C is the record replaced. It has no data file,
    // and its lookup then finds nothing.
    InventoryDatas().Put(0, std::move(replacement));
    EXPECT_EQ(InventoryDatas().FindByHostName("C"), nullptr);
    EXPECT_EQ(InventoryDatas().FindByHostName("D"), &InventoryDatas().Get(0));
    InventoryDatas().Clear();
    EXPECT_EQ(InventoryDatas().FindByHostName("A"), nullptr);
}

TEST_F(InventorySorting, FewerThanTwoRecordsStayAsTheyAre) {
    // The first call sorts an empty list, the one after Add a list of one.
    InventoryDatas().SortByName();
    Add("A", 0, 0);
    InventoryDatas().SortByName();
    EXPECT_EQ(Order(), "A");
}

} // namespace
} // namespace quillery
