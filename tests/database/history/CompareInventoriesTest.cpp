/*
 * Checks which events CompareInventories reports for a stored and an arrived inventory of one
 * computer, in what order, and how the resulting group enters the history. Both sides start out
 * equal, a test changes one or both, and Describe turns the returned group into lines compared as
 * text. A line gives event type, source type and hardware class, then the old and new value: type
 * 0 is added, 1 removed, 2 changed. The history owns the group it gains, so a returned pointer
 * lasts only while that history holds it. Null means no group was kept.
 */
#include "HistoryTestSupport.h"

#include "database/history/InventoryCompare.h"
#include "support/InstalledFormats.h"

#include <gtest/gtest.h>

#include <functional>

namespace quillery {
namespace {

using test::Describe;

// The LL suffix makes the whole product 64-bit, so that sizes such as 80 * GiB do not overflow a
// 32-bit int.
constexpr std::int64_t GiB = 1024LL * 1024 * 1024;

class CompareTest : public ::testing::Test {
protected:
    // The classes are registered first because AddDevice and the comparison look them up. Filling
    // both sides alike means a test sees events only for what it changes itself.
    CompareTest() {
        test::RegisterHistoryClasses(Classes);
        FillBaseline(Stored);
        FillBaseline(Arrived);
    }

    // The same computer as both sides start out.
    static void FillBaseline(TInventory& inventory) {
        inventory.UserName = "Clerk Three";
        inventory.HostName = "WS-017";
        inventory.IPAddresses = "10.0.0.17";
        inventory.MACAddresses = "00-A0-C9-14-C8-29";
        inventory.WindowsName = "Windows XP Professional";
        inventory.Drives.push_back({'C', 3, 0, 80 * GiB, false, "NTFS", 0});
    }

    // Settings, Notification and Classes go in by address, so a test may change them between two
    // comparisons and the next one sees the new values. The first value becomes the Time of a new
    // group.
    TCompareContext Context() { return {45000.5, &Settings, &Notification, &Classes}; }
    TInvEvents* Compare() { return CompareInventories(Stored, Arrived, History, Context()); }
    // Turns a null group into an empty list, so that "no events" can be compared like any other
    // result. Each call that finds a difference also adds a group to History.
    std::vector<std::string> Events() {
        const TInvEvents* group = Compare();
        return group ? Describe(*group) : std::vector<std::string>{};
    }

    // The inventories start without device lists, and the result is dereferenced at once, so the
    // call depends on the true argument to have a missing list created. Adding the same name twice
    // gives two devices.
    void AddDevice(TInventory& inventory, const char* classIdentifier, const char* name) {
        inventory.DevicesOfClass(Classes.Get(classIdentifier), true)->Devices.Add(name);
    }
    // The values are positional and must follow the member order of TProcessor. A speed of 0 also
    // clears its flag, which marks the speed as missing, and the serial starts out missing.
    static void SetProcessor(TInventory& inventory, const char* name, int speed, int count = 1) {
        inventory.Processor = {true, true, speed != 0, false, count, name, "", speed};
    }

    TDeviceClassTable Classes;
    THistorySettings Settings;
    TNotificationSettings Notification;
    // Google Test builds a new fixture for each test, so groups gather here only within one test.
    TInvHistory History;
    TInventory Stored;
    TInventory Arrived;
};

// One row of a table-driven test. Prepare edits two inventories made for that row alone, and an
// empty Expected stands for a null group.
struct TCompareCase {
    const char* Name;
    std::function<void(TInventory& stored, TInventory& arrived)> Prepare;
    std::vector<std::string> Expected;
};

TEST_F(CompareTest, IdentityTextsAndDiskTotals) {
    // Disk totals are compared as the text shown. 120000000000 bytes divided by 1024 three times
    // is 111.7587, shown as 111.76, while one more megabyte on 80 GB gives 80.00098, which still
    // reads 80.00 and so yields no event.
    const std::vector<TCompareCase> cases = {
        {"user name differing only in case",
         [](TInventory&, TInventory& a) { a.UserName = "CLERK three"; },
         {}},
        {"user name changed",
         [](TInventory&, TInventory& a) { a.UserName = "Clerk Four"; },
         {"2 0 |Clerk Three|Clerk Four"}},
        {"user name with accented letters differing only in case",
         [](TInventory& s, TInventory& a) {
             // A case fold limited to A to Z would leave the two spellings different here and
             // report a change.
             s.UserName = "Jürgen";
             a.UserName = "JÜRGEN";
         },
         {}},
        {"user name losing an accent",
         [](TInventory& s, TInventory& a) {
             // Folding case must not strip accents: u and ü remain different letters.
             s.UserName = "Jürgen";
             a.UserName = "Jurgen";
         },
         {"2 0 |Jürgen|Jurgen"}},
        {"IP address differing only in case",
         [](TInventory& s, TInventory& a) {
             // Addresses are compared as exact text, unlike user names, so a change of case alone
             // is reported.
             s.IPAddresses = "fe80::a";
             a.IPAddresses = "fe80::A";
         },
         {"2 2 |fe80::a|fe80::A"}},
        {"MAC address differing only in case",
         [](TInventory&, TInventory& a) { a.MACAddresses = "00-a0-c9-14-c8-29"; },
         {"2 3 |00-A0-C9-14-C8-29|00-a0-c9-14-c8-29"}},
        {"Windows name",
         [](TInventory&, TInventory& a) { a.WindowsName = "Windows 2000"; },
         {"2 1 |Windows XP Professional|Windows 2000"}},
        {"service pack alone", [](TInventory&, TInventory& a) { a.WindowsSP = "SP2"; }, {}},
        {"disk total",
         [](TInventory&, TInventory& a) { a.Drives[0].Size = 120000000000; },
         {"2 4 |80.00 Gb|111.76 Gb"}},
        {"disk total too small a change to show",
         [](TInventory&, TInventory& a) { a.Drives[0].Size += 1024 * 1024; },
         {}},
        {"disk total while the stored drive is compressed",
         [](TInventory& s, TInventory& a) {
             // One compressed drive on either side is enough to suppress the disk event, even
             // though the total doubles from 80 to 160 GB. The next case sets the flag on the
             // other side.
             s.Drives[0].Compressed = true;
             a.Drives[0].Size *= 2;
         },
         {}},
        {"disk total while the arrived drive is compressed",
         [](TInventory&, TInventory& a) {
             a.Drives[0].Compressed = true;
             a.Drives[0].Size *= 2;
         },
         {}},
        {"a substituted drive does not count",
         [](TInventory&, TInventory& a) {
             // If this drive were counted, the total would rise from 80.00 to 160.00 and an event
             // would appear.
             a.Drives.push_back({'S', 10, 0, 80 * GiB, false, "", 0});
         },
         {}},
        {"a new fixed drive counts",
         [](TInventory&, TInventory& a) {
             // The total is the sum over the fixed drives: 80 + 40 = 120.
             a.Drives.push_back({'D', 3, 0, 40 * GiB, false, "", 0});
         },
         {"2 4 |80.00 Gb|120.00 Gb"}},
    };
    for (const TCompareCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row gets its own inventories and history, so no edit or group leaks into the next
        // row. The fixture's Stored and Arrived stay unused here.
        TInventory stored;
        TInventory arrived;
        FillBaseline(stored);
        FillBaseline(arrived);
        c.Prepare(stored, arrived);
        TInvHistory history;
        const TInvEvents* group = CompareInventories(stored, arrived, history, Context());
        EXPECT_EQ(group ? Describe(*group) : std::vector<std::string>{}, c.Expected);
    }
}

TEST_F(CompareTest, DiskTotalsInTheInstalledLocale) {
    Stored.Drives[0].Size = 40 * GiB;
    // A total above 999 is needed to show the thousands separator, the point where the C and
    // English formats part.
    Arrived.Drives[0].Size = 1274 * GiB;
    const struct {
        const char* Name;
        TLocaleFormats Formats;
        const char* Expected;
    } cases[] = {
        {"C", TLocaleFormats(), "2 4 |40.00 Gb|1274.00 Gb"},
        {"en_US", test_support::EnglishFormats(), "2 4 |40.00 Gb|1,274.00 Gb"},
        {"de_DE", test_support::GermanFormats(), "2 4 |40,00 Gb|1.274,00 Gb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Has to stay in scope while Events runs, because the comparison is given no locale and
        // its texts follow the installed one.
        const test_support::TInstalledFormats installed(c.Formats);
        EXPECT_EQ(Events(), std::vector<std::string>{c.Expected});
    }
}

TEST_F(CompareTest, ProcessorWithinAndBeyondTheTolerance) {
    struct TCase {
        const char* Name;
        std::int32_t Tolerance;
        std::function<void(TInventory& stored, TInventory& arrived)> Prepare;
        bool Changed;
    };
    // A speed counts as changed once the difference reaches the tolerance, in either direction:
    // with 20, a step of 15 is ignored and a step of 20 is reported; with 5, a step of 4 is
    // ignored and 5 is reported.
    const std::vector<TCase> cases = {
        {"2400 to 2415", 20, [](TInventory&, TInventory& a) { a.Processor.Speed = 2415; }, false},
        {"2400 to 2420", 20, [](TInventory&, TInventory& a) { a.Processor.Speed = 2420; }, true},
        {"2420 to 2400", 20,
         [](TInventory& s, TInventory& a) {
             s.Processor.Speed = 2420;
             a.Processor.Speed = 2400;
         },
         true},
        {"2400 to 2404 with tolerance 5", 5,
         [](TInventory&, TInventory& a) { a.Processor.Speed = 2404; }, false},
        {"2400 to 2405 with tolerance 5", 5,
         [](TInventory&, TInventory& a) { a.Processor.Speed = 2405; }, true},
        {"speed missing on one side", 20,
         [](TInventory&, TInventory& a) {
             // The speed is set far off on purpose. With its flag cleared the value must not be
             // looked at, or 2400 against 900 would be reported.
             a.Processor.HasSpeed = false;
             a.Processor.Speed = 900;
         },
         false},
        {"name changed", 20, [](TInventory&, TInventory& a) { a.Processor.Name = "AMD Athlon"; },
         true},
        {"name missing on one side", 20,
         [](TInventory&, TInventory& a) {
             a.Processor.HasName = false;
             a.Processor.Name = "x";
         },
         false},
        {"serial differs", 20,
         [](TInventory& s, TInventory& a) {
             // Serials are compared only when both sides have one, so both flags are set before
             // the texts are made to differ.
             s.Processor.HasSerial = a.Processor.HasSerial = true;
             s.Processor.Serial = "0000-0001";
             a.Processor.Serial = "0000-0002";
         },
         true},
        {"serial missing on one side", 20,
         [](TInventory&, TInventory& a) {
             a.Processor.HasSerial = true;
             a.Processor.Serial = "1";
         },
         false},
        {"count changed", 20, [](TInventory&, TInventory& a) { a.Processor.Count = 2; }, true},
        {"no processor data arrived", 20,
         [](TInventory&, TInventory& a) { a.Processor = TProcessor(); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInventory stored;
        TInventory arrived;
        FillBaseline(stored);
        FillBaseline(arrived);
        // Runs before Prepare, which then changes single fields of two equal processors.
        SetProcessor(stored, "Intel Xeon", 2400);
        SetProcessor(arrived, "Intel Xeon", 2400);
        c.Prepare(stored, arrived);
        // Settings outlives the row, so the tolerance is set anew for every row before the
        // comparison reads it.
        Settings.PossibleProcessorError = c.Tolerance;
        TInvHistory history;
        const TInvEvents* group = CompareInventories(stored, arrived, history, Context());
        // A processor change is reported as a removed and an added device, not as one changed
        // event. The texts are taken from ProcessorText here; the next test pins their wording.
        const std::vector<std::string> expected = {"1 5 Processor|" + stored.ProcessorText() + "|",
                                                   "0 5 Processor||" + arrived.ProcessorText()};
        EXPECT_EQ(group ? Describe(*group) : std::vector<std::string>{},
                  c.Changed ? expected : std::vector<std::string>{});
    }
}

TEST_F(CompareTest, ProcessorEventsCarryTheProcessorTexts) {
    SetProcessor(Stored, "Intel Xeon", 2400);
    // A count of 2 puts "2x " in front of the name, while the single stored processor has no
    // prefix.
    SetProcessor(Arrived, "Intel Xeon", 2420, 2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"1 5 Processor|Intel Xeon 2400|",
                                                  "0 5 Processor||2x Intel Xeon 2420"}));
}

TEST_F(CompareTest, DevicesMatchOneToOneIgnoringCase) {
    // Matching uses up copies: one stored device pairs with at most one arrived device, and
    // whatever is left over on either side becomes an event. Two copies against one therefore give
    // exactly one event.
    const std::vector<TCompareCase> cases = {
        {"a second identical device",
         [this](TInventory& s, TInventory& a) {
             AddDevice(s, "Net", "Intel PRO/100");
             AddDevice(a, "Net", "Intel PRO/100");
             AddDevice(a, "Net", "Intel PRO/100");
         },
         {"0 5 Net||Intel PRO/100"}},
        {"one copy of two removed",
         [this](TInventory& s, TInventory& a) {
             AddDevice(s, "Net", "Intel PRO/100");
             AddDevice(s, "Net", "Intel PRO/100");
             AddDevice(a, "Net", "Intel PRO/100");
         },
         {"1 5 Net|Intel PRO/100|"}},
        {"a name differing only in case",
         [this](TInventory& s, TInventory& a) {
             AddDevice(s, "DiskDrive", "WDC WD800JB");
             AddDevice(a, "DiskDrive", "wdc wd800jb");
         },
         {}},
        {"a name with accented letters differing only in case",
         [this](TInventory& s, TInventory& a) {
             AddDevice(s, "DiskDrive", "für Büro");
             AddDevice(a, "DiskDrive", "FÜR BÜRO");
         },
         {}},
        {"a name whose accented letter changed",
         [this](TInventory& s, TInventory& a) {
             // Ü and ü fold together but Ö does not match them, so the pair is reported as one
             // device removed and another added, each in its own spelling.
             AddDevice(s, "DiskDrive", "für Büro");
             AddDevice(a, "DiskDrive", "FÜR BÖRO");
         },
         {"1 5 DiskDrive|für Büro|", "0 5 DiskDrive||FÜR BÖRO"}},
        {"the second stored copy is the unmatched one",
         [this](TInventory& s, TInventory& a) {
             // The arrived "Disk" is taken by the first stored copy that matches, "disk", so
             // "DISK" is left over and is reported as it was stored.
             AddDevice(s, "DiskDrive", "disk");
             AddDevice(s, "DiskDrive", "DISK");
             AddDevice(a, "DiskDrive", "Disk");
         },
         {"1 5 DiskDrive|DISK|"}},
        {"removed first, in stored order, then added in arrived order",
         [this](TInventory& s, TInventory& a) {
             // B matches B. A and C are then reported as removed, followed by E and D in the order
             // they arrived, not sorted.
             AddDevice(s, "DiskDrive", "A");
             AddDevice(s, "DiskDrive", "B");
             AddDevice(s, "DiskDrive", "C");
             AddDevice(a, "DiskDrive", "E");
             AddDevice(a, "DiskDrive", "B");
             AddDevice(a, "DiskDrive", "D");
         },
         {"1 5 DiskDrive|A|", "1 5 DiskDrive|C|", "0 5 DiskDrive||E", "0 5 DiskDrive||D"}},
        {"classes in table order, whatever the inventory's order",
         [this](TInventory& s, TInventory& a) {
             // Removals come before additions only within a class. Across classes the table
             // decides, so the removed DiskDrive stands between the added CDROM and Net devices.
             AddDevice(s, "DiskDrive", "WDC WD800JB");
             AddDevice(a, "Net", "Realtek RTL8139");
             AddDevice(a, "CDROM", "LITE-ON LTR-52327S");
         },
         {"0 5 CDROM||LITE-ON LTR-52327S", "1 5 DiskDrive|WDC WD800JB|",
          "0 5 Net||Realtek RTL8139"}},
        {"the processor class's devices are left to the processor comparison",
         [this](TInventory& s, TInventory& a) {
             // Neither inventory has processor data, so the processor step has nothing to report,
             // and the device step must skip this class.
             AddDevice(s, "Processor", "Intel Xeon 2400");
             AddDevice(a, "Processor", "Intel Xeon 3000");
         },
         {}},
    };
    for (const TCompareCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInventory stored;
        TInventory arrived;
        // No baseline is filled in: both sides have equal empty texts and no drives, which leaves
        // the devices as the only possible difference.
        c.Prepare(stored, arrived);
        TInvHistory history;
        const TInvEvents* group = CompareInventories(stored, arrived, history, Context());
        EXPECT_EQ(group ? Describe(*group) : std::vector<std::string>{}, c.Expected);
    }
}

TEST_F(CompareTest, SoftwareNamesAreComparedExactly) {
    const std::vector<TCompareCase> cases = {
        {"Foo becomes FOO",
         [](TInventory& s, TInventory& a) {
             // Software names, unlike device names, are case-sensitive, so a new spelling is one
             // program removed and another installed.
             s.Software.push_back({"Foo", "1.0", "", ""});
             a.Software.push_back({"FOO", "1.0", "", ""});
         },
         {"1 6 |Foo|", "0 6 ||FOO"}},
        {"version, developer and home page are not compared",
         [](TInventory& s, TInventory& a) {
             // Only the name identifies a program; an update to version 2.0 under the same name
             // goes unreported.
             s.Software.push_back({"Foo", "1.0", "Foo Ltd", "http://foo"});
             a.Software.push_back({"Foo", "2.0", "Foo Inc", "http://foo.example"});
         },
         {}},
        {"removed in stored order, then installed in arrived order",
         [](TInventory& s, TInventory& a) {
             for (const char* name : {"Alpha", "Beta", "Gamma"})
                 s.Software.push_back({name, "", "", ""});
             for (const char* name : {"Zeta", "Beta", "Eta"})
                 a.Software.push_back({name, "", "", ""});
         },
         {"1 6 |Alpha|", "1 6 |Gamma|", "0 6 ||Zeta", "0 6 ||Eta"}},
    };
    for (const TCompareCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInventory stored;
        TInventory arrived;
        c.Prepare(stored, arrived);
        TInvHistory history;
        const TInvEvents* group = CompareInventories(stored, arrived, history, Context());
        EXPECT_EQ(group ? Describe(*group) : std::vector<std::string>{}, c.Expected);
    }
}

TEST_F(CompareTest, EventsFollowTheStepOrder) {
    // Every step is given a difference, so one group holds all nine events. The Windows name comes
    // after both addresses although its source number, 1, is lower than theirs.
    Arrived.UserName = "Clerk Four";
    Arrived.IPAddresses = "10.0.0.18";
    Arrived.MACAddresses = "00-A0-C9-14-C8-30";
    Arrived.WindowsName = "Windows 2000";
    Arrived.Drives[0].Size = 40 * GiB;
    SetProcessor(Stored, "Intel Xeon", 2400);
    SetProcessor(Arrived, "Intel Xeon", 3000);
    AddDevice(Arrived, "Net", "Realtek RTL8139");
    Stored.Software.push_back({"Foo", "", "", ""});
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "2 0 |Clerk Three|Clerk Four",
                            "2 2 |10.0.0.17|10.0.0.18",
                            "2 3 |00-A0-C9-14-C8-29|00-A0-C9-14-C8-30",
                            "2 1 |Windows XP Professional|Windows 2000",
                            "2 4 |80.00 Gb|40.00 Gb",
                            "1 5 Processor|Intel Xeon 2400|",
                            "0 5 Processor||Intel Xeon 3000",
                            "0 5 Net||Realtek RTL8139",
                            "1 6 |Foo|",
                        }));
}

TEST_F(CompareTest, NoDifferenceAddsNoGroup) {
    // The group already present shows that an equal comparison neither adds an empty group nor
    // returns an older one.
    History.Add(std::make_unique<TInvEvents>());
    EXPECT_EQ(Compare(), nullptr);
    EXPECT_EQ(History.Count(), 1u);
}

TEST_F(CompareTest, NewGroupGoesToTheFrontWithTheComparisonTime) {
    Arrived.UserName = "Clerk Four";
    const TInvEvents* first = Compare();
    ASSERT_NE(first, nullptr);
    // Moves the stored side on, as if the first report had been saved, so that the second group
    // records Four to Five.
    Stored.UserName = "Clerk Four";
    Arrived.UserName = "Clerk Five";
    const TInvEvents* second = Compare();
    ASSERT_EQ(History.Count(), 2u);
    // Compares addresses, not contents: the first group keeps its address when a newer one is put
    // in front of it.
    EXPECT_EQ(&History.Get(0), second);
    EXPECT_EQ(&History.Get(1), first);
    EXPECT_EQ(second->Time, 45000.5);
    EXPECT_TRUE(second->Expanded);
}

TEST_F(CompareTest, HistoryIsTrimmedToTheConfiguredGroupsAsEachGroupIsAdded) {
    struct TCase {
        std::int32_t Limit;
        std::size_t GroupsBefore;
        std::size_t GroupsAfter;
    };
    // The new group is added and then the oldest are dropped. With a limit of 10, ten groups stay
    // ten and three become four. A limit of 0 drops even the new group, so the result has to be
    // null and not a pointer to a deleted group.
    for (const TCase& c : std::vector<TCase>{{10, 10, 10}, {10, 3, 4}, {1, 5, 1}, {0, 2, 0}}) {
        SCOPED_TRACE(std::to_string(c.Limit) + " " + std::to_string(c.GroupsBefore));
        Settings.NumberOfEventsToRemember = c.Limit;
        History.Clear();
        for (std::size_t i = 0; i < c.GroupsBefore; ++i)
            History.Add(std::make_unique<TInvEvents>());
        // Always differs from the stored "Clerk Three", so each row really produces a group.
        Arrived.UserName = "Clerk " + std::to_string(c.GroupsBefore);
        const TInvEvents* group = Compare();
        ASSERT_EQ(History.Count(), c.GroupsAfter);
        EXPECT_EQ(group, c.GroupsAfter > 0 ? &History.Get(0) : nullptr);
    }
    // Alternating reports of a computer that stays in memory never pile up groups.
    Settings.NumberOfEventsToRemember = 10;
    for (int i = 0; i < 300; ++i) {
        Arrived.UserName = i % 2 ? "Clerk Three" : "Clerk Four";
        ASSERT_NE(Compare(), nullptr);
        // Without this step the second round would compare "Clerk Three" with itself and return
        // null.
        Stored.UserName = Arrived.UserName;
    }
    EXPECT_EQ(History.Count(), 10u);
}

} // namespace
} // namespace quillery
