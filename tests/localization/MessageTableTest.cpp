#include "localization/MessageTable.h"
#include "database/history/HistoryMessages.h"
#include "database/mail/SmtpMessages.h"
#include "database/properties/ICPMessages.h"
#include "localization/LanguageLines.h"
#include "localization/Localization.h"
#include "localization/StrHolder.h"
#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace quillery {
namespace {

TEST(MessageTableTest, RegistersEveryMessageOnceInTableOrder) {
    const auto table = MessageTable();
    ASSERT_EQ(table.size(), 143u);
    EXPECT_EQ(table.front().Key, "Help");
    EXPECT_EQ(table.back().Key, "InventoryHint");

    // The added messages come after the table, and no key is there twice in any letter case.
    std::vector<TMessageEntry> all(table.begin(), table.end());
    all.insert(all.end(), AddedMessageTable().begin(), AddedMessageTable().end());
    std::set<std::string> lowered;
    for (const TMessageEntry& message : all)
        EXPECT_TRUE(lowered.insert(LowerCase(message.Key)).second) << message.Key;

    TStrHolder holder;
    RegisterMessages(holder);
    ASSERT_EQ(holder.RegisteredKeys().size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(holder.RegisteredKeys()[i], all[i].Key);
        EXPECT_EQ(holder.GetItem(all[i].Key), all[i].Text) << all[i].Key;
    }
}

TEST(MessageTableTest, TextsWithBreaksQuotesAndBackslashesAreExact) {
    TStrHolder holder;
    RegisterMessages(holder);
    EXPECT_EQ(holder.GetItem("UpdateComplete"),
              "Update complete. Old keys: %d, new: %d.\r\n"
              "The new keys are added to the end of file, old keys are deleted");
    EXPECT_EQ(holder.GetItem("Encoding"),
              "<META HTTP-EQUIV=\"Content-type\" CONTENT=\"text/html; charset=UTF-8\">");
    EXPECT_EQ(holder.GetItem("InventoryHint"),
              "Choose \"Options\\Collection\" and make step-by-step instructions");
    EXPECT_EQ(holder.GetItem("UnableToExecuteSQLCommand"),
              "Unable to execute the following SQL command from template file:\r\n\r\n%s\r\n\r\n"
              "---\r\nReason:\r\n%s");
    EXPECT_EQ(holder.GetItem("hardware NAME"), "Hardware name");
    EXPECT_EQ(holder.GetItem("1394"), "IEEE 1394 Devices");
}

// The history module keeps English stand-ins for the keys it shows; the registry must serve each
// of them with the same default.
TEST(MessageTableTest, ServesTheHistoryMessagesWithTheirEnglishTexts) {
    TStrHolder holder;
    RegisterMessages(holder);
    for (const char* key :
         {"TXTUserName", "TXTWindowsName", "TXTIPAddresses", "TXTMACAddresses", "TXTDiskTotal",
          "TXTSoftware", "Gb", "Added", "Removed", "Changed", "InvSubject"}) {
        ASSERT_NE(holder.Find(key), nullptr) << key;
        EXPECT_EQ(holder.GetItem(key), HistoryMessage(key)) << key;
    }
}

// So do the notification mail's failures.
TEST(MessageTableTest, ServesTheMailMessagesWithTheirEnglishTexts) {
    TStrHolder holder;
    RegisterMessages(holder);
    for (const char* key :
         {"EmailTimeOut", "SMTPServerErrorCode", "IncorrectSMTPAddress", "TCPSocketError",
          "UnableToConnectToSMTP", "SMTPNoStartTLS", "SMTPTLSFailed", "SMTPPlainLogin"}) {
        ASSERT_NE(holder.Find(key), nullptr) << key;
        EXPECT_EQ(holder.GetItem(key), SmtpMessage(key, "%s")) << key;
    }
}

// Writing the messages and loading them again gives every text back, except that a "|" of a
// file-dialog filter returns as a line break, which the filter's user turns back.
TEST(MessageTableTest, TheMessagesSectionLoadsBackToTheSameTexts) {
    TStrHolder written;
    RegisterMessages(written);
    std::vector<std::string> lines;
    written.Fill(lines);
    ASSERT_EQ(lines.size(), 143u + AddedMessageTable().size() + 2);
    EXPECT_EQ(lines.front(), "# Messages");
    EXPECT_EQ(lines.back(), "");
    // Padded to the longest key, "UnableToExecuteSQLCommand".
    EXPECT_EQ(lines[1], "Help" + std::string(21, ' ') + " = &Help");

    TStrHolder read;
    read.LoadLines(lines);
    for (const TMessageEntry& message : MessageTable()) {
        if (message.Key == "TXTExportFilter")
            EXPECT_EQ(FilterText(read.GetItem(message.Key)), message.Text);
        else
            EXPECT_EQ(read.GetItem(message.Key), message.Text) << message.Key;
    }
}

TEST(LocalizationTest, InitRegistersTheMessagesAndLendsTheLookupToTheProperties) {
    InitLocalization();
    EXPECT_EQ(MessageText("cancel"), "Cancel");
    EXPECT_EQ(NameMessage(), "Name");
    StrHolder().Add("Name", "Nom");
    EXPECT_EQ(NameMessage(), "Nom");
    StrHolder().Add("Name", "Name");
}

} // namespace
} // namespace quillery
