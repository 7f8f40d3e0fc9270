/*
 * Checks that the receiving server keeps to its configured limits on report entries, known
 * computers, time, connections and unread memory. Each test starts the server with small limits,
 * lets agents send reports, and then looks at the data files, the log and the server's counters.
 * Finished counts dropped and refused connections as well as stored reports, so waiting on it
 * works for the failures too.
 */
#include "ServerTestSupport.h"

#include "database/records/InventoryLoading.h"
#include "util/SectionedText.h"

#include <algorithm>

namespace quillery::test {

namespace {

std::size_t LinesMentioning(const std::vector<std::string>& log, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [&](const auto& line) {
        return line.find(text) != std::string::npos;
    }));
}

std::int32_t EntriesOf(const std::string& report) {
    return static_cast<std::int32_t>(CountSectionedEntries(report));
}

} // namespace

// Each case sends reports one after another under one small limit; the last report is dropped
// with a line naming the reason, the others are stored.
TEST_F(ServerTest, AReportPastAConfiguredLimitIsDroppedAndLogged) {
    struct TCase {
        const char* Name;
        std::function<void(TInventoryAccessLimits&)> Limit;
        std::vector<std::string> Kept;
        std::string Dropped;
        std::string Reason;
    };
    // Measured from a real report, so the first case sits exactly on the limit whatever the report
    // text contains.
    const std::int32_t entries = EntriesOf(ReportText("ws-entries"));
    const std::vector<TCase> cases = {
        {"entries at the limit and one past it",
         [&](TInventoryAccessLimits& l) { l.MaxReportEntries = entries; },
         {"ws-entries"},
         "ws-entries-more",
         "sections and keys"},
        {"a new computer past the records on record, a known one still taken",
         [](TInventoryAccessLimits& l) { l.MaxRecords = 2; },
         {"ws-one", "ws-two", "ws-one"},
         "ws-three",
         "MaxRecords"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Records left by the previous case would count against MaxRecords in the next one.
        InventoryDatas().Clear();
        TInventoryAccessLimits limits;
        c.Limit(limits);
        StartWith(limits);
        // Cleared after the restart, so the count of lines below covers this case's reports alone.
        Log.clear();
        for (const std::string& host : c.Kept)
            Deliver(ReportText(host));
        // The added section and key push the first case's report over its entry limit. In the
        // second case the host is what matters: ws-one and ws-two fill the two places, so ws-three
        // is one too many.
        Deliver(ReportText(c.Dropped) + " [More]\r\n  Key=value\r\n");
        for (const std::string& host : c.Kept)
            EXPECT_TRUE(std::filesystem::exists(DataFile(host))) << host;
        EXPECT_FALSE(std::filesystem::exists(DataFile(c.Dropped)));
        EXPECT_EQ(LinesMentioning(Log, c.Reason), 1u) << (Log.empty() ? "" : Log.front());
    }
}

// Records are read when first needed: the computers known only by their data files count too.
TEST_F(ServerTest, ComputersKnownByTheirDataFilesCountAgainstMaxRecords) {
    TInventoryAccessLimits limits;
    limits.MaxRecords = 2;
    StartWith(limits);
    Deliver(ReportText("ws-one"));
    Deliver(ReportText("ws-two"));
    // Emptying memory and indexing the folder leaves no loaded records but two computers known by
    // their files, so the refusal of ws-three must come from the index.
    InventoryDatas().Clear();
    IndexInventoryFolder();
    ASSERT_EQ(InventoryDatas().Count(), 0u);
    Log.clear();
    Deliver(ReportText("ws-three"));
    EXPECT_FALSE(std::filesystem::exists(DataFile("ws-three")));
    EXPECT_EQ(LinesMentioning(Log, "MaxRecords"), 1u);
    // The limit is already reached, but ws-one is known by its file, so its report is an update
    // and is still taken.
    Deliver(ReportText("ws-one", "Again"));
    EXPECT_NE(DataFileText("ws-one").find("UserName=Again"), std::string::npos);
}

TEST_F(ServerTest, AnAgentDrippingWithinTheIdleTimeIsDroppedAtTheReportDeadline) {
    // One second for the whole report against 60 idle seconds: even if the agent runs out of bytes
    // and falls silent, the deadline strikes first.
    StartWith({60, 512, 8388608, 1});
    TAgent agent(Server->Port());
    const std::string report = ReportText("ws-drip");
    std::size_t sent = 0;
    // Each byte keeps the connection from being idle; only the whole-connection deadline ends it.
    ASSERT_TRUE(WaitUntil([&] {
        if (sent < report.size())
            agent.Send(report.substr(sent++, 1));
        return agent.Closed();
    }));
    ASSERT_TRUE(WaitForFinished(1));
    // The part received before the deadline must not be stored as a report.
    EXPECT_TRUE(StoredFiles().empty());
    EXPECT_EQ(LinesMentioning(Log, "seconds after it was accepted"), 1u);
}

TEST_F(ServerTest, RefusedConnectionsAreLoggedOnceWithTheirCount) {
    StartWith({60, 1, 8388608});
    TAgent served(Server->Port());
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 1; }));
    for (int i = 0; i < 3; ++i) {
        TAgent refused(Server->Port());
        // Waiting for each refusal before the next attempt makes them three separate events, not
        // one burst.
        ASSERT_TRUE(WaitUntil([&] { return refused.Closed(); }));
    }
    ASSERT_TRUE(WaitForFinished(3));
    EXPECT_EQ(LinesMentioning(Log, "refused"), 1u);
    // The count is 1 and not 3 because the line is written at the first refusal; the two that
    // follow add no line of their own here.
    EXPECT_EQ(LinesMentioning(Log, "1 connection(s) refused: 1 (MaxConnections)"), 1u);
}

TEST_F(ServerTest, ReadingPausesAtThePendingBytesAndResumesAsTheyAreFreed) {
    const std::string first = ReportText("ws-first");
    const std::string second = ReportText("ws-second");
    TInventoryAccessLimits limits;
    limits.MaxPendingBytes = 16;
    StartWith(limits);
    TAgent older(Server->Port());
    // The first connection must be accepted before the second one opens, since the server's choice
    // of which to keep reading depends on their age.
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 1; }));
    TAgent younger(Server->Port());
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 2; }));

    // The oldest connection reads on past the ceiling, so one report still completes.
    older.Send(first.substr(0, 100));
    // 100 bytes are far past the ceiling of 16, so from here on the younger connection is not
    // read.
    ASSERT_TRUE(WaitUntil([this] { return Server->PendingBytes() == 100; }));
    younger.Send(second);
    older.Send(first.substr(100));
    // The total equals the first report alone; had the younger connection been read, its bytes
    // would be counted as well.
    ASSERT_TRUE(WaitUntil(
        [&] { return Server->PendingBytes() == static_cast<std::int64_t>(first.size()); }));
    EXPECT_EQ(Server->PendingBytes(), static_cast<std::int64_t>(first.size()));

    // The younger agent closes while its report is still unread, yet the report must be stored
    // once the older one has freed its bytes.
    younger.Close();
    older.Close();
    ASSERT_TRUE(WaitForFinished(2));
    EXPECT_TRUE(std::filesystem::exists(DataFile("ws-first")));
    EXPECT_TRUE(std::filesystem::exists(DataFile("ws-second")));
    EXPECT_EQ(Server->PendingBytes(), 0);
}

} // namespace quillery::test
