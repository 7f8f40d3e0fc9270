/*
 * Runs a live inventory server on a loopback port and checks what a connection leaves behind: data
 * files, entries in the process-wide record list, log messages and the fixture's Finished counter.
 * Tests that need one whole report use Deliver, which returns once ConnectionFinished has been
 * counted; tests about timing hold TAgent objects and decide themselves when to send and close.
 * Agents live on the test thread, so waiting means running the event loop through WaitUntil.
 * StartWith replaces the server and its port, so it has to come before the first agent of a test
 * connects.
 */
#include "ServerTestSupport.h"

#include "database/records/InventoryData.h"

#include <QTcpServer>

#include <algorithm>

namespace quillery::test {

namespace {

// Looks for the text anywhere inside a single log line, so a test can check for an address without
// fixing the whole wording; an empty log gives false.
bool Mentions(const std::vector<std::string>& log, const std::string& text) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

} // namespace

TEST_F(ServerTest, OneReportIsStoredInItsDataFile) {
    Deliver(ReportText("ws-one"));

    // Deliver has already waited for the connection to finish, and the file is expected by then
    // without any further wait.
    ASSERT_TRUE(std::filesystem::exists(DataFile("ws-one")));
    TInventoryData* record = InventoryDatas().FindByHostName("ws-one");
    // ASSERT ends the test here, so the lines below never dereference a null record.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Inventory->UserName, "Clerk");
    EXPECT_EQ(Server->ConnectionCount(), 0);
}

TEST_F(ServerTest, TwoAgentsSendingAtOnceAreBothStored) {
    const std::string first = ReportText("ws-first");
    const std::string second = ReportText("ws-second");
    TAgent a(Server->Port());
    TAgent b(Server->Port());
    // Both connections have to be open before anything is sent; otherwise one report could be over
    // before the other began and the halves would not interleave.
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 2; }));
    // Both halves are cut at size / 2, rounded down: 101 bytes go out as 50 and 51, so no byte is
    // lost or sent twice.
    a.Send(first.substr(0, first.size() / 2));
    b.Send(second.substr(0, second.size() / 2));
    a.Send(first.substr(first.size() / 2));
    b.Send(second.substr(second.size() / 2));
    b.Close();
    a.Close();
    ASSERT_TRUE(WaitForFinished(2));

    EXPECT_TRUE(std::filesystem::exists(DataFile("ws-first")));
    EXPECT_TRUE(std::filesystem::exists(DataFile("ws-second")));
    EXPECT_EQ(InventoryDatas().Count(), 2u);
}

TEST_F(ServerTest, AReportOfExactlyTheLimitIsReadToTheEndAndStored) {
    // The text is rendered first because its length becomes the limit.
    const std::string report = ReportText("ws-limit");
    // The three limits are idle seconds, open connections and bytes per connection.
    StartWith({60, 512, static_cast<std::int64_t>(report.size())});

    Deliver(report);

    EXPECT_TRUE(std::filesystem::exists(DataFile("ws-limit")));
    // An empty log shows that the limit is inclusive: only a stream longer than it is dropped.
    EXPECT_TRUE(Log.empty());
}

TEST_F(ServerTest, AStreamPastTheLimitIsClosedByTheServerAndNothingStored) {
    const std::string report = ReportText("ws-long");
    // One byte below the report's length, so 300 bytes would meet a limit of 299. With the test
    // above this pins the boundary from both sides.
    StartWith({60, 512, static_cast<std::int64_t>(report.size()) - 1});

    TAgent agent(Server->Port());
    agent.Send(report);
    // The agent never calls Close, so this wait depends on the server ending the connection.
    ASSERT_TRUE(WaitUntil([&] { return agent.Closed(); }));
    // A dropped connection is counted as finished too, just like a stored one.
    ASSERT_TRUE(WaitForFinished(1));

    EXPECT_TRUE(StoredFiles().empty());
    EXPECT_EQ(InventoryDatas().Count(), 0u);
    EXPECT_TRUE(Mentions(Log, "127.0.0.1"));
}

TEST_F(ServerTest, AnEmptyConnectionIsIgnored) {
    // Connects and closes with no bytes in between. The connection must still be reported as
    // finished, or Deliver would fail after its full wait.
    Deliver("");

    EXPECT_TRUE(StoredFiles().empty());
    EXPECT_EQ(InventoryDatas().Count(), 0u);
    EXPECT_EQ(Server->ConnectionCount(), 0);
}

TEST_F(ServerTest, AReportForAKnownComputerRecordsHistory) {
    Deliver(ReportText("ws-known", "Clerk"));
    // Deliver waits for the first report to finish, so the second one meets a record that is
    // already in the list.
    Deliver(ReportText("ws-known", "Manager"));

    TInventoryData* record = InventoryDatas().FindByHostName("ws-known");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Inventory->UserName, "Manager");
    // The two reports differ only in the user name: the record takes the new name, gains one
    // history entry and is not joined by a second record.
    EXPECT_EQ(record->History.Count(), 1u);
    EXPECT_EQ(InventoryDatas().Count(), 1u);
}

TEST_F(ServerTest, AStalledAgentIsClosedAfterTheIdleTimeAndItsTextDropped) {
    StartWith({1, 512, 8388608});
    const std::string report = ReportText("ws-stalled");

    TAgent agent(Server->Port());
    // The report is complete but the connection stays open. A full text is not enough: without the
    // agent's close it is dropped once the idle second has passed.
    agent.Send(report);
    ASSERT_TRUE(WaitUntil([&] { return agent.Closed(); }));
    ASSERT_TRUE(WaitForFinished(1));

    EXPECT_TRUE(StoredFiles().empty());
    EXPECT_EQ(Server->ConnectionCount(), 0);
    // Comparing the whole vector also proves that the drop is logged exactly once.
    EXPECT_EQ(Log, std::vector<std::string>{
                       "Connection from 127.0.0.1 dropped: nothing arrived for 1 seconds"});
}

TEST_F(ServerTest, ConnectionsPastTheLimitAreClosedAndTheOthersServed) {
    StartWith({60, 2, 8388608});
    TAgent a(Server->Port());
    TAgent b(Server->Port());
    // Both places must be taken before the third agent connects, or the server might turn away a
    // or b instead.
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 2; }));

    TAgent refused(Server->Port());
    refused.Send(ReportText("ws-refused"));
    // The constructor of TAgent returns for a connected as well as an already closed socket, so
    // the refusal is confirmed here.
    ASSERT_TRUE(WaitUntil([&] { return refused.Closed(); }));
    // A refused connection takes no place in the count, and the two open ones are left alone.
    EXPECT_EQ(Server->ConnectionCount(), 2);

    a.Send(ReportText("ws-a"));
    b.Send(ReportText("ws-b"));
    a.Close();
    b.Close();
    // The refused connection has finished already.
    ASSERT_TRUE(WaitForFinished(3));

    EXPECT_EQ(Server->ConnectionCount(), 0);
    EXPECT_TRUE(std::filesystem::exists(DataFile("ws-a")));
    EXPECT_TRUE(std::filesystem::exists(DataFile("ws-b")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("ws-refused")));
}

// Each such report is told with the agent's address; a text without any host name is not a
// report and goes without a word.
TEST_F(ServerTest, AHostNameThatIsAPathIsStoredNowhere) {
    // Covers a parent folder, the backslash form, a subfolder and an absolute path.
    for (const std::string hostName : {"../outside", "..\\outside", "sub/inner", "/tmp/abs"}) {
        SCOPED_TRACE(hostName);
        // Log grows over the whole test, and the comparison below expects this round's message
        // alone.
        Log.clear();
        Deliver(ReportText(hostName));
        EXPECT_TRUE(StoredFiles().empty());
        // StoredFiles searches only below Root, so a file written to the absolute path needs its
        // own check.
        EXPECT_FALSE(std::filesystem::exists("/tmp/abs.ini"));
        EXPECT_EQ(InventoryDatas().Count(), 0u);
        EXPECT_EQ(Log, std::vector<std::string>{"Report from 127.0.0.1 dropped: its host name "
                                                "cannot name a data file"});
    }
    Log.clear();
    Deliver("[General]\r\n UserName=nobody\r\n");
    EXPECT_TRUE(Log.empty());
}

TEST_F(ServerTest, StopClosesOpenConnectionsWithoutProcessingThem) {
    TAgent agent(Server->Port());
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 1; }));
    agent.Send(ReportText("ws-stopped"));
    // Gives the server a chance to read the text before it stops, while the connection is still
    // unfinished because the agent has not closed.
    QCoreApplication::processEvents();

    Server->Stop();
    // The agent's socket notices the close only while the event loop runs, so the wait is needed
    // even after Stop has returned.
    ASSERT_TRUE(WaitUntil([&] { return agent.Closed(); }));

    EXPECT_FALSE(Server->IsListening());
    EXPECT_EQ(Server->ConnectionCount(), 0);
    EXPECT_TRUE(StoredFiles().empty());
}

TEST_F(ServerTest, ReportsThatArrivedAreAllStoredEvenWhenTheServerStopsAtOnce) {
    // A TAgent holds a QTcpSocket, which can be neither copied nor moved, so the vector stores
    // pointers.
    std::vector<std::unique_ptr<TAgent>> agents;
    for (int i = 0; i < 3; ++i)
        agents.push_back(std::make_unique<TAgent>(Server->Port()));
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 3; }));
    for (int i = 0; i < 3; ++i) {
        agents[static_cast<std::size_t>(i)]->Send(ReportText("ws-" + std::to_string(i)));
        agents[static_cast<std::size_t>(i)]->Close();
    }
    // Waits for the connections to go, not for Finished, so saves may still be pending when Stop
    // is called.
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 0; }));

    Server->Stop();

    // No wait comes before this check: Stop itself must see the pending reports through, and all
    // three must be counted by the time it returns.
    EXPECT_EQ(Finished, 3);
    EXPECT_EQ(StoredFiles().size(), 3u);
    for (const auto& record : InventoryDatas())
        EXPECT_FALSE(record->Modified()) << record->Inventory->HostName;
}

TEST_F(ServerTest, AHeldServerKeepsReportsWaitingThroughAFlushUntilReleased) {
    // Holds are counted. Two calls need two releases, and after the first release below the report
    // still has to wait.
    Server->Hold();
    Server->Hold();
    {
        TAgent agent(Server->Port());
        ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 1; }));
        agent.Send(ReportText("ws-held"));
        agent.Close();
    }
    // The connection is gone although its report is not stored yet; ConnectionCount and Finished
    // measure different moments.
    ASSERT_TRUE(WaitUntil([this] { return Server->ConnectionCount() == 0; }));
    // Flush must not override the hold. The processEvents call after the first Release gives a
    // wrongly started save the chance to show itself.
    Server->Flush();
    Server->Release();
    QCoreApplication::processEvents();
    EXPECT_EQ(Finished, 0);
    EXPECT_FALSE(std::filesystem::exists(DataFile("ws-held")));

    Server->Release();
    ASSERT_TRUE(WaitForFinished(1));
    EXPECT_TRUE(std::filesystem::exists(DataFile("ws-held")));
}

TEST_F(ServerTest, AStartOnAPortInUseReportsTheFailure) {
    std::vector<std::string> failures;
    TInventoryAccessServer second;
    // Set before Start, because the message is expected by the time Start returns.
    second.SetStartFailureHandler([&](const std::string& message) { failures.push_back(message); });

    // The fixture's server is listening on this very port and address, so the second one cannot
    // bind to it.
    EXPECT_FALSE(second.Start(Server->Port(), QHostAddress::LocalHost));

    EXPECT_FALSE(second.IsListening());
    EXPECT_EQ(failures,
              std::vector<std::string>{"Unable to start Inventory server. Port already in use."});
}

} // namespace quillery::test
