/*
 * Checks the mail that reports inventory events: its text, its recipients and whether it is sent
 * at all. Two tests fill an event group by hand and call SendEmail on it; the other two hand a
 * stored and an arrived inventory to CompareInventories and let the options decide. Either way the
 * mail ends up in a recording sender owned by the fixture, and the assertions read its list.
 */
#include "HistoryTestSupport.h"

#include "database/history/InventoryCompare.h"

#include <gtest/gtest.h>

namespace quillery {
namespace {

// Starts with two recipients and a connected sender; tests change the options from there. The
// sender is held by pointer, so it has to live as long as the notification settings, which being
// members of one fixture ensures.
class HistoryMailTest : public ::testing::Test {
protected:
    HistoryMailTest() {
        test::RegisterHistoryClasses(Classes);
        Notification.Emails = {"admin@example.com", "helpdesk@example.com"};
        Notification.Sender = &Sender;
    }

    TDeviceClassTable Classes;
    THistorySettings Settings;
    TNotificationSettings Notification;
    test::TRecordingSender Sender;
};

TEST_F(HistoryMailTest, ComposesSubjectAndEachRecipientsBody) {
    TInvEvents group;
    group.AddNew(InvEventChanged, InvSourceUserName, "Clerk Three", "Clerk Four", "");
    group.AddNew(InvEventAdded, InvSourceHardware, "", "WDC WD800JB", "DiskDrive");
    group.AddNew(InvEventRemoved, InvSourceSoftware, "Office Suite", "", "");
    group.AddNew(InvEventChanged, InvSourceSpace, "74.53 Gb", "111.76 Gb", "");
    // No class of this name is registered, so there is no caption to show. The event must still be
    // listed, with empty brackets.
    group.AddNew(InvEventAdded, InvSourceHardware, "", "Gadget", "NoSuchClass");
    group.SendEmail("WS-017", Notification, Classes);

    ASSERT_EQ(Sender.Mails.size(), 1u);
    const THistoryMail& mail = Sender.Mails[0];
    EXPECT_EQ(mail.Subject, "Inventory Notification: WS-017");
    // A blank line, the host heading and another blank line come first, then the events in the
    // order they were added. Hardware is labelled with the caption of its class, so DiskDrive
    // gives "Disk drives".
    const std::vector<std::string> body = {
        "",
        "===================== WS-017 =====================",
        "",
        "[*] Changed: \"Clerk Three\" <=> \"Clerk Four\" (User name)",
        "[+] Added: WDC WD800JB (Disk drives)",
        "[-] Removed: Office Suite (Software)",
        "[*] Changed: \"74.53 Gb\" <=> \"111.76 Gb\" (Disk total space)",
        "[+] Added: Gadget ()",
    };
    // One mail carries both recipients, and each has its own full copy of the lines.
    ASSERT_EQ(mail.Recipients.size(), 2u);
    EXPECT_EQ(mail.Recipients[0].Address, "admin@example.com");
    EXPECT_EQ(mail.Recipients[1].Address, "helpdesk@example.com");
    EXPECT_EQ(mail.Recipients[0].Lines, body);
    EXPECT_EQ(mail.Recipients[1].Lines, body);
}

TEST_F(HistoryMailTest, NothingLeavesWithoutASender) {
    TInvEvents group;
    group.AddNew(InvEventAdded, InvSourceSoftware, "", "Office Suite", "");
    // The recording sender still exists but is no longer connected, so its empty list shows that
    // SendEmail copes with a null sender.
    Notification.Sender = nullptr;
    group.SendEmail("WS-017", Notification, Classes);
    EXPECT_TRUE(Sender.Mails.empty());
}

// Compare mails its group only when receiving and mailing are on, and, with the e-mail filter
// on, only when some event is displayable; the mail then lists every event.
TEST_F(HistoryMailTest, CompareNotifiesAccordingToTheOptions) {
    struct TCase {
        const char* Name;
        bool Accept, SendEMail, ForEmailNotification, WithDisplayableEvent;
        bool Mailed;
    };
    const TCase cases[] = {
        {"all on, one event passes", true, true, true, true, true},
        {"all on, every event filtered out", true, true, true, false, false},
        {"filter off, every event filtered out", true, true, false, false, true},
        {"receiving off", false, true, false, true, false},
        {"mailing off", true, false, false, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The sender outlives the cases, so mails of the previous one must go before the count
        // below means anything.
        Sender.Mails.clear();
        Notification.Accept = c.Accept;
        Notification.SendEMail = c.SendEMail;
        Settings.Filters.ForEmailNotification = c.ForEmailNotification;
        TInventory stored;
        TInventory arrived;
        stored.HostName = "WS-017";
        arrived.HostName = "WS-017";
        // This device is the event that the e-mail filter does not count as displayable: alone it
        // stops the mail in the second case, yet it is listed once another event lets the mail
        // through.
        arrived.DevicesOfClass(Classes.Get("DiskDrive"), true)
            ->Devices.Add("OTi Flash Disk USB Device");
        if (c.WithDisplayableEvent)
            arrived.Software.push_back({"Office Suite", "", "", ""});
        TInvHistory history;
        CompareInventories(stored, arrived, history, {1.0, &Settings, &Notification, &Classes});
        ASSERT_EQ(Sender.Mails.size(), c.Mailed ? 1u : 0u);
        if (!c.Mailed)
            continue;
        // Skips the blank line, the heading and the second blank line, leaving only event lines.
        std::vector<std::string> events(Sender.Mails[0].Recipients[0].Lines.begin() + 3,
                                        Sender.Mails[0].Recipients[0].Lines.end());
        std::vector<std::string> expected = {"[+] Added: OTi Flash Disk USB Device (Disk drives)"};
        if (c.WithDisplayableEvent)
            expected.push_back("[+] Added: Office Suite (Software)");
        EXPECT_EQ(events, expected);
    }
}

// The two names differ only in case, which shows which inventory the subject takes its host from.
// The changed user name supplies the event to mail.
TEST_F(HistoryMailTest, MailNamesTheStoredHost) {
    Notification.SendEMail = true;
    TInventory stored;
    TInventory arrived;
    stored.HostName = "WS-017";
    arrived.HostName = "ws-017";
    arrived.UserName = "Clerk Four";
    TInvHistory history;
    CompareInventories(stored, arrived, history, {1.0, &Settings, &Notification, &Classes});
    ASSERT_EQ(Sender.Mails.size(), 1u);
    EXPECT_EQ(Sender.Mails[0].Subject, "Inventory Notification: WS-017");
}

} // namespace
} // namespace quillery
