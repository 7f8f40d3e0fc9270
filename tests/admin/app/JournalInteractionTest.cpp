/*
 * Checks the interaction used where nobody sits at the screen: messages, questions and progress
 * become lines in a stream. Questions return their default at once and input requests return
 * nothing, so a caller is not held up. The tests drive the object through its calls and compare
 * the whole log, which also fixes the order of the lines and rules out extra ones.
 */
#include "admin/app/JournalInteraction.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace quillery;

namespace {

TEST(JournalInteraction, EveryCallIsOneLineAndNobodyIsWaitedFor) {
    std::ostringstream log;
    // The journal goes on writing to this stream, so the stream is declared first and outlives it.
    TJournalInteraction journal(log);
    journal.ShowInfoBox("Import complete:\r\nWS-1, WS-2");
    journal.ShowErrorBox("Unable to write file\r\n/srv/quillery/Inventory.ini");
    EXPECT_FALSE(journal.AskYesNo("Delete selected record?", TDefaultAnswer::No));
    EXPECT_TRUE(journal.AskYesNo("File \"x\" already exist.\r\nDo you want to replace it?",
                                 TDefaultAnswer::Yes));
    // The suggested text is logged in brackets but not returned: the caller gets nullopt, as if
    // the input had been cancelled. An empty suggestion leaves the brackets out.
    EXPECT_EQ(journal.InputQuery("Address", "host:9997"), std::nullopt);
    EXPECT_EQ(journal.InputQuery("Address", ""), std::nullopt);
    EXPECT_EQ(log.str(),
              "Quillery: Import complete: WS-1, WS-2\n"
              "Quillery: error: Unable to write file /srv/quillery/Inventory.ini\n"
              "Quillery: question: Delete selected record? - answered No, the default, as "
              "nobody can be asked\n"
              "Quillery: question: File \"x\" already exist. Do you want to replace it? - "
              "answered Yes, the default, as nobody can be asked\n"
              "Quillery: input: Address [host:9997] - answered none, as nobody can be asked\n"
              "Quillery: input: Address - answered none, as nobody can be asked\n");
}

TEST(JournalInteraction, ALongTaskIsToldAtItsBeginningAndItsEndOnly) {
    std::ostringstream log;
    TJournalInteraction journal(log);
    journal.BeginProgress("Export to SQL", 500);
    // Ends after 120 of the 500 steps, so the closing line has to give the steps really made.
    // StopPressed must stay false, or the count would be lower.
    for (int i = 0; i < 120 && !journal.StopPressed(); ++i)
        journal.StepProgress();
    journal.EndProgress();
    EXPECT_EQ(log.str(), "Quillery: Export to SQL: 500 steps\n"
                         "Quillery: Export to SQL: done, 120 of 500 steps\n");
}

TEST(JournalInteraction, LineEndsOfEveryKindBecomeBlanks) {
    // The pair CR LF gives one blank, not two, and a lone LF or CR gives one each.
    EXPECT_EQ(JournalLine("a\r\nb\nc\rd"), "a b c d");
    // A line end at the close of the text becomes a blank too and is not trimmed.
    EXPECT_EQ(JournalLine("trailing\r\n"), "trailing ");
}

} // namespace
