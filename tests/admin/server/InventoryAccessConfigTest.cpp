#include "ServerTestSupport.h"

#include "database/history/HistoryMail.h"
#include "database/mail/EMailConfig.h"
#include "database/store/MyIniFile.h"
#include "options/ConfigSection.h"
#include "options/InventoryOptions.h"

#include <QTcpServer>

namespace quillery::test {

namespace {

// A port nothing listens on at the moment.
quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

class InventoryAccessConfig : public ServerTest {
protected:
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

    NotificationSettings().Accept = false;
    UpdateInventoryAccess(server);
    EXPECT_FALSE(server.IsListening());

    NotificationSettings().Accept = true;
    UpdateInventoryAccess(server);
    EXPECT_EQ(server.Port(), first);

    const quint16 second = FreePort();
    InventoryOptions().Config.Port = second;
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
    for (const char* key : {"IdleTimeout", "MaxConnections", "MaxReportSize"})
        EXPECT_EQ(defaults.ReadString(key, "absent"), "absent") << key;

    TConfigOptions changed;
    changed.IdleTimeout = 5;
    changed.MaxConnections = 7;
    changed.MaxReportSize = 5'000'000'000;
    TMyIniFile store;
    SaveConfigSection(store, changed, THistorySettings(), TNotificationSettings());
    THistorySettings history;
    TNotificationSettings notification;
    LoadConfigSection(store, InventoryOptions().Config, history, notification, "ADMINPC");

    const TInventoryAccessLimits limits = ConfiguredInventoryAccessLimits();
    EXPECT_EQ(limits.IdleSeconds, 5);
    EXPECT_EQ(limits.MaxConnections, 7);
    EXPECT_EQ(limits.MaxReportSize, 5'000'000'000);
}

} // namespace quillery::test
