/*
 * Checks how the recorded change history becomes the groups and events of a display, and which
 * colour an event type gets. The fixture fills a history with two groups, and each test alters
 * settings or classes before the view is built anew. The view is flattened into strings, so a
 * single comparison covers order, captions, images and indexes.
 */
#include "admin/core/HistoryView.h"
#include "support/InstalledFormats.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace quillery;

namespace {

class HistoryViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAgentDeviceClasses(Classes);
        Classes.Get("DiskDrive").Caption = "Disk drives";
        Classes.Get("DiskDrive").ImageIndex = 6;
        // 2023-03-15 14:30:05, the newest group first.
        TInvEvents& newest = AddGroup(45000.60422453704);
        newest.AddNew(InvEventAdded, InvSourceHardware, "", "New Disk", "DiskDrive");
        newest.AddNew(InvEventAdded, InvSourceHardware, "", "OTi Flash Disk USB Device",
                      "DiskDrive");
        newest.AddNew(InvEventRemoved, InvSourceSoftware, "Old Game", "", "");
        // A whole number of days is midnight. In the group above, the fraction 0.60422453704 times
        // 86,400 seconds is 52,205 seconds, which is 14:30:05 on the same day.
        TInvEvents& older = AddGroup(45000.0);
        older.AddNew(InvEventChanged, InvSourceUserName, "anna", "bob", "");
        older.Expanded = false;
    }

    // The history takes ownership of the group and returns a reference, through which the events
    // are added afterwards.
    TInvEvents& AddGroup(double time) {
        auto group = std::make_unique<TInvEvents>();
        group->Time = time;
        return History.Add(std::move(group));
    }

    // "time|expanded|group: caption/image/type@event, ...".
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const THistoryGroupNode& group : HistoryView(History, Settings, Classes)) {
            std::string text = group.Time + "|" + (group.Expanded ? "+" : "-") + "|" +
                               std::to_string(group.Group) + ":";
            // The number after "@" is the event's position in its stored group and the one before
            // the colon is the group's position, so a node can be traced back to its record.
            for (const THistoryEventNode& event : group.Events)
                text += " " + event.Caption + "/" + std::to_string(event.Image) + "/" +
                        std::to_string(event.EventType) + "@" + std::to_string(event.Event);
            texts.push_back(text);
        }
        return texts;
    }

    TDeviceClassTable Classes;
    THistorySettings Settings;
    TInvHistory History;
    // The expected dates and times are in English form, so these formats must be in place for the
    // whole test.
    test_support::TInstalledFormats English{test_support::EnglishFormats()};
};

TEST_F(HistoryViewTest, UnfilteredEveryGroupAndEventInOrder) {
    // The user name change still appears: this switch hides nothing as long as
    // ForHistoryDisplaying is not set.
    Settings.Filters.UserName = false;
    EXPECT_EQ(Shown(), (std::vector<std::string>{
                           "3/15/23 2:30:05 PM|+|0: New Disk/6/0@0 OTi Flash Disk USB Device/6/0@1 "
                           "Old Game/25/1@2",
                           "3/15/23 12:00:00 AM|-|1: \"anna\" <=> \"bob\"/21/2@0"}));
}

// The older group loses its only event and disappears with it. In the newer one the removal goes
// through the Uninstallations switch, and the flash disk goes although no switch is set for it
// here.
TEST_F(HistoryViewTest, FilteredForTheDisplayGroupsWithoutADisplayableEventGo) {
    Settings.Filters.ForHistoryDisplaying = true;
    Settings.Filters.UserName = false;
    Settings.Filters.Uninstallations = false;
    EXPECT_EQ(Shown(), (std::vector<std::string>{"3/15/23 2:30:05 PM|+|0: New Disk/6/0@0"}));

    // Taking the class out of the history removes the last event left, and therefore the last
    // group.
    Classes.Get("DiskDrive").InHistory = false;
    EXPECT_TRUE(Shown().empty());
}

TEST_F(HistoryViewTest, EmptyHistory) {
    History.Clear();
    EXPECT_TRUE(Shown().empty());
}

TEST(HistoryColours, ByEventType) {
    const std::vector<std::tuple<std::int32_t, bool, TRgbColour>> cases = {
        {InvEventAdded, true, {0, 96, 0}},
        {InvEventRemoved, true, {128, 0, 0}},
        {InvEventChanged, true, {0, 0, 128}},
        {3, false, {}},
        {-1, false, {}},
    };
    for (const auto& [type, coloured, expected] : cases) {
        TRgbColour colour;
        EXPECT_EQ(EventColour(type, colour), coloured) << type;
        // For an unknown type only the false result counts; the colour is not looked at.
        if (coloured) {
            EXPECT_EQ(colour, expected) << type;
        }
    }
}

} // namespace
