/*
 * Checks how the stored settings reach the receiving server: whether it listens, on which port and
 * under which limits. The settings live in process-wide objects that the tests change directly or
 * load from an ini store, and UpdateInventoryAccess or the Configured functions then read them.
 * Values out of range are replaced by defaults and reported through a message handler. The last
 * test ties the number of connections to the process's limit of open files.
 */
#include "ServerTestSupport.h"

#include "database/history/HistoryMail.h"
#include "database/mail/EMailConfig.h"
#include "database/store/MyIniFile.h"
#include "options/ConfigSection.h"
#include "options/InventoryOptions.h"
#include "support/Process.h"

#include <QTcpServer>

#include <algorithm>

namespace quillery::test {

namespace {

// A port nothing listens on at the moment.
quint16 FreePort() {
    // Listening on port 0 lets the system choose an unused port. The probe closes when it goes out
    // of scope, so the server under test can bind the number returned.
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

class InventoryAccessConfig : public ServerTest {
protected:
    // The options and notification settings outlive a test, so they go back to their defaults
    // here; otherwise a port or limit set by one test would carry over into the next.
    void TearDown() override {
        InventoryOptions() = TInventoryOptions();
        NotificationSettings() = TNotificationSettings();
        ServerTest::TearDown();
    }
};

} // namespace

TEST_F(InventoryAccessConfig, FollowsAcceptAndPort) {
    TInventoryAccessServer server;
    const quint16 first = FreePort();
    InventoryOptions().Config.Port = first;

    // A port is already configured, so it is Accept alone that keeps the server from listening.
    NotificationSettings().Accept = false;
    UpdateInventoryAccess(server);
    EXPECT_FALSE(server.IsListening());

    NotificationSettings().Accept = true;
    UpdateInventoryAccess(server);
    EXPECT_EQ(server.Port(), first);

    const quint16 second = FreePort();
    InventoryOptions().Config.Port = second;
    // The same server object is updated again while it listens: a changed port has to move it
    // without a stop by the caller.
    UpdateInventoryAccess(server);
    EXPECT_EQ(server.Port(), second);

    NotificationSettings().Accept = false;
    UpdateInventoryAccess(server);
    EXPECT_FALSE(server.IsListening());
}

TEST_F(InventoryAccessConfig, LimitsAreWrittenOnlyWhenNotDefaultAndReadBack) {
    TMyIniFile defaults;
    SaveConfigSection(defaults, TConfigOptions(), THistorySettings(), TNotificationSettings());
    ASSERT_TRUE(defaults.SelectSection("Config"));
    // The fallback "absent" cannot be a stored number, so reading it back proves that the key was
    // not written.
    for (const char* key : {"IdleTimeout", "MaxConnections", "MaxReportSize", "ReportTimeout",
                            "MaxPendingBytes", "MaxReportEntries", "MaxRecords"})
        EXPECT_EQ(defaults.ReadString(key, "absent"), "absent") << key;

    TConfigOptions changed;
    changed.IdleTimeout = 5;
    changed.MaxConnections = 7;
    // This value and MaxPendingBytes do not fit in 32 bits, so a narrowing anywhere between
    // saving, loading and the limits would change them and fail the test.
    changed.MaxReportSize = 5'000'000'000;
    changed.ReportTimeout = 30;
    changed.MaxPendingBytes = 6'000'000'000;
    changed.MaxReportEntries = 1000;
    changed.MaxRecords = 20;
    TMyIniFile store;
    SaveConfigSection(store, changed, THistorySettings(), TNotificationSettings());
    THistorySettings history;
    TNotificationSettings notification;
    // Loads straight into the global options because ConfiguredInventoryAccessLimits takes its
    // values from there; the history and notification settings are needed only as arguments.
    LoadConfigSection(store, InventoryOptions().Config, history, notification, "ADMINPC");

    const TInventoryAccessLimits limits = ConfiguredInventoryAccessLimits();
    EXPECT_EQ(limits.IdleSeconds, 5);
    EXPECT_EQ(limits.MaxConnections, 7);
    EXPECT_EQ(limits.MaxReportSize, 5'000'000'000);
    EXPECT_EQ(limits.ReportSeconds, 30);
    EXPECT_EQ(limits.MaxPendingBytes, 6'000'000'000);
    EXPECT_EQ(limits.MaxReportEntries, 1000);
    EXPECT_EQ(limits.MaxRecords, 20);
}

TEST_F(InventoryAccessConfig, ValuesOutOfRangeAreReplacedByTheDefaultWithALineNamingTheKey) {
    struct TCase {
        const char* Key;
        std::function<void(TConfigOptions&)> Set;
    };
    const std::vector<TCase> cases = {
        {"MaxConnections", [](TConfigOptions& c) { c.MaxConnections = 0; }},
        {"MaxConnections", [](TConfigOptions& c) { c.MaxConnections = 2'000'000'000; }},
        {"IdleTimeout", [](TConfigOptions& c) { c.IdleTimeout = -5; }},
        {"IdleTimeout", [](TConfigOptions& c) { c.IdleTimeout = 3'000'000; }},
        {"MaxReportSize", [](TConfigOptions& c) { c.MaxReportSize = 0; }},
        {"ReportTimeout", [](TConfigOptions& c) { c.ReportTimeout = 0; }},
        {"ReportTimeout", [](TConfigOptions& c) { c.ReportTimeout = 2'147'483'647; }},
        {"MaxPendingBytes", [](TConfigOptions& c) { c.MaxPendingBytes = -1; }},
        {"MaxReportEntries", [](TConfigOptions& c) { c.MaxReportEntries = 0; }},
        {"MaxRecords", [](TConfigOptions& c) { c.MaxRecords = -1; }},
        {"Port", [](TConfigOptions& c) { c.Port = 70000; }},
        {"Port", [](TConfigOptions& c) { c.Port = -9997; }},
    };
    const TInventoryAccessLimits defaults;
    for (const TCase& c : cases) {
        // Starts each case from defaults, so exactly one value is out of range and the single
        // expected log line can only be about that one.
        InventoryOptions().Config = TConfigOptions();
        c.Set(InventoryOptions().Config);
        std::vector<std::string> log;
        const TMessageHandler handler = [&log](const std::string& line) { log.push_back(line); };
        const TInventoryAccessLimits limits = ConfiguredInventoryAccessLimits(handler);
        // The range has to be checked before the value becomes a quint16: cut to 16 bits, 70000
        // would turn into 4464 and -9997 into 55539, both of which look like usable ports.
        const quint16 port = ConfiguredInventoryAccessPort(handler);
        SCOPED_TRACE(log.empty() ? std::string(c.Key) : log.front());
        // Limits and port report to the same log, so one line in total also shows that the other
        // values raised no complaint.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log.front().find(std::string(c.Key) + "="), std::string::npos);
        // Holds for every case: the port is either untouched or, in the two Port cases, replaced
        // by its default.
        EXPECT_EQ(port, 9997);
        EXPECT_EQ(limits.MaxConnections, defaults.MaxConnections);
        EXPECT_EQ(limits.IdleSeconds, defaults.IdleSeconds);
        EXPECT_EQ(limits.MaxReportSize, defaults.MaxReportSize);
        EXPECT_EQ(limits.ReportSeconds, defaults.ReportSeconds);
        EXPECT_EQ(limits.MaxPendingBytes, defaults.MaxPendingBytes);
        EXPECT_EQ(limits.MaxReportEntries, defaults.MaxReportEntries);
        EXPECT_EQ(limits.MaxRecords, defaults.MaxRecords);
    }
}

TEST_F(InventoryAccessConfig, AValueOutOfRangeIsLoggedThroughTheServersLogHandler) {
    TInventoryAccessServer server;
    std::vector<std::string> log;
    server.SetLogHandler([&log](const std::string& line) { log.push_back(line); });
    InventoryOptions().Config.MaxConnections = 0;
    NotificationSettings().Accept = false;
    // The values are checked even with Accept off, so a bad setting is reported although the
    // server is not to listen.
    UpdateInventoryAccess(server);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.front().find("MaxConnections=0"), std::string::npos);
}

// The descriptor limit stays lowered for the rest of this test program.
TEST_F(InventoryAccessConfig, ConnectionsAreServedWithinTheRaisedDescriptorLimit) {
    if (!std::filesystem::exists("/usr/bin/prlimit"))
        GTEST_SKIP() << "prlimit is not installed";
    const auto pid = std::to_string(QCoreApplication::applicationPid());
    // Sets the soft limit to 50 and the hard limit to 100 for this running process. It must happen
    // before the server is updated, since the update raises the limit and works out how many
    // connections fit.
    ASSERT_EQ(test_support::RunProgram("/usr/bin/prlimit", {"--pid", pid, "--nofile=50:100"}, {})
                  .ExitCode,
              0);
    TInventoryAccessServer server;
    std::vector<std::string> log;
    // The handler has to be in place before the update, which is when the line about the limit is
    // written.
    server.SetLogHandler([&log](const std::string& line) { log.push_back(line); });
    InventoryOptions().Config.Port = FreePort();
    UpdateInventoryAccess(server);
    ASSERT_TRUE(server.IsListening());
    // Raised from 50 to the hard limit; 64 of them are kept for everything else.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.front().find("limit of open files (100)"), std::string::npos) << log.front();
    EXPECT_NE(log.front().find("serving 36 at once"), std::string::npos) << log.front();

    std::vector<std::unique_ptr<TAgent>> agents;
    for (int i = 0; i < 40; ++i)
        agents.push_back(std::make_unique<TAgent>(server.Port()));
    // With 100 descriptors and 64 kept back, 36 connections are served; of the 40 agents, 40 - 36
    // = 4 must therefore see their connection closed.
    ASSERT_TRUE(WaitUntil([&] {
        return std::count_if(agents.begin(), agents.end(),
                             [](const auto& a) { return a->Closed(); }) == 4;
    }));
    EXPECT_EQ(server.ConnectionCount(), 36);
}

} // namespace quillery::test
