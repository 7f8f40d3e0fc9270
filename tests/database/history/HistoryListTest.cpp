/*
 * Covers the history as a list, the texts and icons of single events, and the wording of disk
 * sizes. Groups are kept newest first: a new one is inserted at index 0 and DeleteOld cuts from
 * the back. The list owns its groups, and lookups go by address, so equal contents do not make two
 * groups or events the same.
 */
#include "HistoryTestSupport.h"

#include "database/history/HistoryDiskSpace.h"
#include "support/InstalledFormats.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

// The time serves as a label by which Times can tell the groups apart. The single event gives the
// identity test something to look up.
std::unique_ptr<TInvEvents> GroupAt(double time) {
    auto group = std::make_unique<TInvEvents>();
    group->Time = time;
    group->AddNew(InvEventAdded, InvSourceSoftware, "", "Office Suite", "");
    return group;
}

std::vector<double> Times(const TInvHistory& history) {
    std::vector<double> times;
    for (const auto& group : history)
        times.push_back(group->Time);
    return times;
}

TEST(HistoryListTest, DeleteOldKeepsTheNewestGroups) {
    struct TCase {
        std::int32_t Limit;
        std::size_t Groups;
        std::vector<double> Kept;
    };
    // DeleteOld goes by the number of groups, not by age. Eleven groups with a limit of 10 lose
    // only the one with time 1. A negative limit empties the list just as 0 does.
    const TCase cases[] = {
        {10, 11, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}},
        {10, 10, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {10, 3, {3, 2, 1}},
        {1, 3, {3}},
        {0, 3, {}},
        {-5, 3, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Groups << " groups, limit " << c.Limit);
        TInvHistory history;
        // Inserting at the front with rising times leaves the highest time at index 0, the order
        // DeleteOld relies on.
        for (std::size_t i = 1; i <= c.Groups; ++i)
            history.Insert(0, GroupAt(static_cast<double>(i)));
        history.DeleteOld(c.Limit);
        EXPECT_EQ(Times(history), c.Kept);
    }
}

TEST(HistoryListTest, DeleteOldDefaultsToTheConfiguredLimit) {
    TInvHistory history;
    for (int i = 1; i <= 11; ++i)
        history.Insert(0, GroupAt(i));
    // Without an argument the limit is 10, so of times 11 down to 1 the last one left is 2.
    history.DeleteOld();
    EXPECT_EQ(history.Count(), 10u);
    EXPECT_EQ(history.Get(9).Time, 2);
}

TEST(HistoryListTest, GroupsAndEventsAreFoundByIdentity) {
    TInvHistory history;
    TInvEvents& older = history.Add(GroupAt(1));
    // The reference to the older group stays valid although its index moves from 0 to 1.
    TInvEvents& newer = history.Insert(0, GroupAt(2));
    EXPECT_EQ(history.IndexOf(&newer), 0);
    EXPECT_EQ(history.IndexOf(&older), 1);
    EXPECT_EQ(older.IndexOf(&older.Get(0)), 0);
    // Both events have the same contents, yet the other group's event is not found.
    EXPECT_EQ(older.IndexOf(&newer.Get(0)), -1);
    // Destroys the newer group, so its reference must not be used from here on.
    history.FreeAndDel(0);
    EXPECT_EQ(Times(history), std::vector<double>{1});
    // One group is left, which puts index 5 past the end; the insert throws and does not append.
    EXPECT_THROW(history.Insert(5, GroupAt(3)), std::out_of_range);
}

TEST(HistoryEventTest, CaptionByEventType) {
    struct TCase {
        std::int32_t EventType;
        const char* Expected;
    };
    // An added event shows its new value, a removed one its old value and a changed one both in
    // quotes. An unknown type gives an empty caption.
    const TCase cases[] = {{InvEventAdded, "new one"},
                           {InvEventRemoved, "old one"},
                           {InvEventChanged, "\"old one\" <=> \"new one\""},
                           {3, ""}};
    for (const TCase& c : cases) {
        TInvEvent event;
        event.EventType = c.EventType;
        event.OldValue = "old one";
        event.NewValue = "new one";
        EXPECT_EQ(event.GetCaption(), c.Expected) << "event type " << c.EventType;
    }
}

TEST(HistoryEventTest, KeywordCommentAndIconBySourceType) {
    TDeviceClassTable classes;
    test::RegisterHistoryClasses(classes);
    struct TCase {
        std::int32_t Source;
        const char* HardWareClass;
        const char* Keyword;
        const char* Comment;
        std::int32_t Icon;
    };
    // For source 5 the comment and icon come from the device class, which is found regardless of
    // case, as "hid" shows. An unknown or empty class gives no comment and icon -1 but keeps the
    // keyword, while an unknown source loses all three.
    const TCase cases[] = {
        {0, "", "UserName", "User name", 21},
        {1, "", "Windows", "Windows name", 22},
        {2, "", "IP", "IP Addresses", 23},
        {3, "", "MAC", "MAC addresses", 24},
        {4, "", "Space", "Disk total space", 6},
        {5, "CDROM", "Hardware", "DVD/CD-ROM drives", 5},
        {5, "hid", "Hardware", "Human Interface Devices", 16},
        {5, "NoSuchClass", "Hardware", "", -1},
        {5, "", "Hardware", "", -1},
        {6, "", "Software", "Software:", 25},
        {7, "", "", "", -1},
        {-1, "", "", "", -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "source " << c.Source << " " << c.HardWareClass);
        TInvEvent event;
        event.SourceType = c.Source;
        event.HardWareClass = c.HardWareClass;
        EXPECT_EQ(SourceTypeToStr(c.Source), c.Keyword);
        EXPECT_EQ(event.GetTypeComment(classes), c.Comment);
        EXPECT_EQ(event.GetIcon(classes), c.Icon);
    }
}

TEST(HistoryDiskSpaceTest, GigabytesWithTwoDecimalsInTheLocalesFormat) {
    constexpr std::int64_t GiB = 1024LL * 1024 * 1024;
    const TLocaleFormats c;
    const TLocaleFormats english = test_support::EnglishFormats();
    const TLocaleFormats german = test_support::GermanFormats();
    // 80026361856 bytes divided by 1024 three times is 74.5304, shown as 74.53. From 1274 on the
    // thousands separators appear, and 1234567 needs two of them; the C format has none at any
    // size.
    const struct {
        std::int64_t Bytes;
        const char* C;
        const char* English;
        const char* German;
    } cases[] = {
        {0, "0.00 Gb", "0.00 Gb", "0,00 Gb"},
        {80026361856, "74.53 Gb", "74.53 Gb", "74,53 Gb"},
        {40 * GiB, "40.00 Gb", "40.00 Gb", "40,00 Gb"},
        {999 * GiB, "999.00 Gb", "999.00 Gb", "999,00 Gb"},
        {1274 * GiB, "1274.00 Gb", "1,274.00 Gb", "1.274,00 Gb"},
        {2048 * GiB + GiB / 4, "2048.25 Gb", "2,048.25 Gb", "2.048,25 Gb"},
        {1234567 * GiB, "1234567.00 Gb", "1,234,567.00 Gb", "1.234.567,00 Gb"},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(DiskSpaceText(each.Bytes, c), each.C);
        EXPECT_EQ(DiskSpaceText(each.Bytes, english), each.English);
        EXPECT_EQ(DiskSpaceText(each.Bytes, german), each.German);
    }
    // Without a locale given, the installed one.
    const test_support::TInstalledFormats installed(german);
    EXPECT_EQ(DiskSpaceText(1274 * GiB), "1.274,00 Gb");
}

} // namespace
} // namespace quillery
