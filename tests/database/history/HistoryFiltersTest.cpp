/*
 * Checks how the filter settings and the device class table decide whether a history event may be
 * shown. Most tests send a single event through Displayable, which runs UpdateCanDisplay and
 * returns the flag it leaves on the event. Groups and whole histories pass the same update down
 * and take their own flag from their events. The flag is a stored result, so after a change of
 * settings or classes it stays as it was until the next update.
 */
#include "HistoryTestSupport.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

class HistoryFiltersTest : public ::testing::Test {
protected:
    HistoryFiltersTest() { test::RegisterHistoryClasses(Classes); }

    // Builds a lone event outside any group and judges it by the fixture's present Settings and
    // Classes, so a test changes those first and then calls this.
    bool Displayable(std::int32_t eventType, std::int32_t sourceType, std::string oldValue,
                     std::string newValue, std::string hardWareClass = "") {
        TInvEvent event;
        event.EventType = eventType;
        event.SourceType = sourceType;
        event.OldValue = std::move(oldValue);
        event.NewValue = std::move(newValue);
        event.HardWareClass = std::move(hardWareClass);
        event.UpdateCanDisplay(Settings, Classes);
        return event.CanDisplay;
    }

    TDeviceClassTable Classes;
    THistorySettings Settings;
};

TEST_F(HistoryFiltersTest, DefaultsAreThoseOfAMissingSection) {
    const THistoryFilters filters;
    EXPECT_TRUE(filters.ForEmailNotification);
    EXPECT_FALSE(filters.ForHistoryStoring || filters.ForHistoryDisplaying ||
                 filters.ForExportToSQLFile || filters.ForExportToTextFile ||
                 filters.ForExportToTextFiles || filters.OnlyUndesirableSoftware);
    EXPECT_TRUE(filters.UserName && filters.Windows && filters.IPAddresses &&
                filters.MACAddresses && filters.TotalSpace && filters.Software &&
                filters.Installations && filters.Uninstallations);
    // Copied into a vector so that both the names and their order are checked.
    EXPECT_EQ(std::vector<std::string>(filters.HWExceptions.begin(), filters.HWExceptions.end()),
              (std::vector<std::string>{"FieTian FlashDisk USB Device",
                                        "Luwen EasyDisk Driver USB Device",
                                        "OTi Flash Disk USB Device"}));
    const THistorySettings settings;
    EXPECT_EQ(settings.NumberOfEventsToRemember, 10);
    EXPECT_EQ(settings.PossibleProcessorError, 20);
    EXPECT_TRUE(settings.BadSoftware.Empty());
}

TEST_F(HistoryFiltersTest, EachIdentitySourceFollowsItsOwnSwitch) {
    struct TCase {
        std::int32_t Source;
        // A pointer to member lets one loop turn off each switch in turn without a branch per
        // source.
        bool THistoryFilters::*Switch;
    };
    const TCase cases[] = {{InvSourceUserName, &THistoryFilters::UserName},
                           {InvSourceWindows, &THistoryFilters::Windows},
                           {InvSourceIP, &THistoryFilters::IPAddresses},
                           {InvSourceMAC, &THistoryFilters::MACAddresses},
                           {InvSourceSpace, &THistoryFilters::TotalSpace}};
    for (const TCase& off : cases) {
        SCOPED_TRACE(SourceTypeToStr(off.Source));
        // Starting again from the defaults turns the previous switch back on, so exactly one is
        // off. Of the five sources checked, only the one belonging to that switch may be hidden.
        Settings = THistorySettings();
        Settings.Filters.*off.Switch = false;
        for (const TCase& c : cases)
            EXPECT_EQ(Displayable(InvEventChanged, c.Source, "a", "b"), c.Source != off.Source);
    }
}

TEST_F(HistoryFiltersTest, HardwareNeedsAKnownClassInHistoryAndNoExceptedName) {
    EXPECT_TRUE(Displayable(InvEventAdded, InvSourceHardware, "", "Realtek RTL8139", "Net"));
    EXPECT_TRUE(Displayable(InvEventAdded, InvSourceHardware, "", "USB Receiver", "HID"));
    // A class missing from the table hides the event, and so does an empty class name.
    EXPECT_FALSE(Displayable(InvEventAdded, InvSourceHardware, "", "Gadget", "NoSuchClass"));
    EXPECT_FALSE(Displayable(InvEventAdded, InvSourceHardware, "", "Gadget", ""));

    // Get returns a reference into the table, so this edit takes effect for the next event judged.
    Classes.Get("Net").InHistory = false;
    EXPECT_FALSE(Displayable(InvEventAdded, InvSourceHardware, "", "Realtek RTL8139", "Net"));
}

TEST_F(HistoryFiltersTest, ExceptedDevicesAreNeverDisplayable) {
    // An excepted name stays hidden whether or not its class is kept in history. The name is
    // matched without regard to case, and is the new value of an added device and the old value of
    // a removed one.
    for (bool inHistory : {true, false}) {
        Classes.Get("DiskDrive").InHistory = inHistory;
        EXPECT_FALSE(Displayable(InvEventAdded, InvSourceHardware, "", "oti FLASH disk usb device",
                                 "DiskDrive"));
        EXPECT_FALSE(Displayable(InvEventRemoved, InvSourceHardware, "FieTian FlashDisk USB Device",
                                 "", "DiskDrive"));
    }
    Classes.Get("DiskDrive").InHistory = true;
    Settings.Filters.HWExceptions.Add("WDC WD800JB");
    EXPECT_FALSE(Displayable(InvEventRemoved, InvSourceHardware, "wdc wd800jb", "", "DiskDrive"));
    // An exception has to match the whole name: the longer "WDC WD800JB-00JJC0" only begins with
    // the entry and stays visible.
    EXPECT_TRUE(
        Displayable(InvEventRemoved, InvSourceHardware, "WDC WD800JB-00JJC0", "", "DiskDrive"));
}

TEST_F(HistoryFiltersTest, SoftwareSwitches) {
    struct TCase {
        const char* Name;
        bool Software, Installations, Uninstallations;
        std::int32_t EventType;
        bool Expected;
    };
    // Software must be on, and besides it the switch for the event's own direction; the other
    // direction's switch has no say. A changed event has no direction and is hidden even with
    // everything on.
    const TCase cases[] = {
        {"installation", true, true, true, InvEventAdded, true},
        {"uninstallation", true, true, true, InvEventRemoved, true},
        {"software off", false, true, true, InvEventAdded, false},
        {"installations off", true, false, true, InvEventAdded, false},
        {"installations off, uninstallation", true, false, true, InvEventRemoved, true},
        {"uninstallations off", true, true, false, InvEventRemoved, false},
        {"a changed software event", true, true, true, InvEventChanged, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Settings.Filters.Software = c.Software;
        Settings.Filters.Installations = c.Installations;
        Settings.Filters.Uninstallations = c.Uninstallations;
        // Both values carry the same name, so the outcome depends on the switches and the event
        // type alone.
        EXPECT_EQ(Displayable(c.EventType, InvSourceSoftware, "Office Suite", "Office Suite"),
                  c.Expected);
    }
}

TEST_F(HistoryFiltersTest, OnlyUndesirableSoftwareLooksAtTheEventsName) {
    Settings.Filters.OnlyUndesirableSoftware = true;
    Settings.BadSoftware = {"game"};
    EXPECT_TRUE(Displayable(InvEventAdded, InvSourceSoftware, "", "Super Game 2"));
    EXPECT_FALSE(Displayable(InvEventAdded, InvSourceSoftware, "", "Office Suite"));
    EXPECT_TRUE(Displayable(InvEventRemoved, InvSourceSoftware, "Super Game 2", ""));
    // A removed event is judged by its old value. The undesirable name in the new value must not
    // make it visible.
    EXPECT_FALSE(Displayable(InvEventRemoved, InvSourceSoftware, "Office Suite", "Super Game 2"));
    // The undesirable-only switch narrows the other switches and does not override them: even a
    // listed program is hidden once installations are off.
    Settings.Filters.Installations = false;
    EXPECT_FALSE(Displayable(InvEventAdded, InvSourceSoftware, "", "Super Game 2"));
}

TEST_F(HistoryFiltersTest, UnknownSourceIsNeverDisplayable) {
    // 7 and -1 lie just outside the known sources, 0 to 6.
    EXPECT_FALSE(Displayable(InvEventAdded, 7, "", "x"));
    EXPECT_FALSE(Displayable(InvEventAdded, -1, "", "x"));
}

TEST_F(HistoryFiltersTest, GroupIsDisplayableWhenOneEventIs) {
    TInvEvents group;
    // This name is among the default exceptions, so the group's only event is hidden and the group
    // with it.
    group.AddNew(InvEventAdded, InvSourceHardware, "", "OTi Flash Disk USB Device", "DiskDrive");
    EXPECT_FALSE(group.UpdateCanDisplay(Settings, Classes));
    EXPECT_FALSE(group.CanDisplay);
    group.AddNew(InvEventAdded, InvSourceSoftware, "", "Office Suite", "");
    // The second event makes the group visible, but the first keeps its own false flag, so a
    // visible group can still hold hidden events.
    EXPECT_TRUE(group.UpdateCanDisplay(Settings, Classes));
    EXPECT_TRUE(group.CanDisplay);
    EXPECT_FALSE(group.Get(0).CanDisplay);
    EXPECT_TRUE(group.Get(1).CanDisplay);

    Settings.Filters.Software = false;
    TInvHistory history;
    history.Add(std::make_unique<TInvEvents>())
        .AddNew(InvEventAdded, InvSourceSoftware, "", "A", "");
    // Sets an outdated true by hand to prove that the update also clears flags and does not merely
    // set them.
    history.Get(0).CanDisplay = true;
    history.UpdateCanDisplay(Settings, Classes);
    EXPECT_FALSE(history.Get(0).CanDisplay);
}

TEST(IsSoftwareBadTest, LowerCasedSubstringOfAnyNonEmptyEntry) {
    struct TCase {
        const char* Name;
        TNameList List;
        bool Expected;
    };
    // Name and entry are both lower-cased, then the entry is searched for inside the name, not the
    // reverse: "Gam" does not contain "game". An empty entry is skipped, since otherwise it would
    // be found in every name. One matching entry is enough.
    const TCase cases[] = {
        {"Super Game 2", {"game"}, true},  {"super game 2", {"GAME"}, true},
        {"Office Suite", {"game"}, false}, {"Office Suite", {""}, false},
        {"Office Suite", {}, false},       {"Office Suite", {"poker", "suite"}, true},
        {"Gam", {"game"}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsSoftwareBad(c.Name, c.List), c.Expected);
    }
}

} // namespace
} // namespace quillery
