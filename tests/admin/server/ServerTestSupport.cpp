/*
 * Supplies the application object, the agents and the fixture behind the server tests. Everything
 * rests on WaitUntil, which runs the event loop on the test thread until a condition holds;
 * connecting, Deliver, Receive and WaitForFinished are built on it. StartWith wires each new
 * server to the fixture, so that log messages land in Log and ConnectionFinished raises Finished.
 * Records, history settings and device classes are process-wide, which is why SetUp and TearDown
 * reset the first two around each test.
 */
#include "ServerTestSupport.h"

#include "localization/Localization.h"
#include "support/Files.h"

#include <QDeadlineTimer>
#include <QHostAddress>

namespace quillery::test {

namespace {

// The one application object of the test program, made before the first test.
class TQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QCoreApplication keeps referring to argc and argv as long as it exists, so they are
        // static rather than local to this call.
        static int argc = 1;
        static char name[] = "admin_server_tests";
        static char* argv[] = {name, nullptr};
        App = std::make_unique<QCoreApplication>(argc, argv);
        InitLocalization();
    }
    void TearDown() override { App.reset(); }

private:
    std::unique_ptr<QCoreApplication> App;
};

// Registered during static initialization, before the tests run. GoogleTest takes ownership of the
// environment, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const QtEnvironment =
    ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

} // namespace

bool WaitUntil(const std::function<bool()>& condition) {
    // The condition is tested before the guard, so one that already holds returns true without
    // processing any event.
    QDeadlineTimer guard(60000);
    while (!condition()) {
        if (guard.hasExpired())
            return false;
        // A pass handles events for at most about 20 ms, so the condition is looked at again even
        // under a steady stream of events.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

std::string ReportText(const std::string& hostName, const std::string& userName) {
    TInventory inventory;
    inventory.HostName = hostName;
    inventory.UserName = userName;
    inventory.IPAddresses = "10.0.0.17";
    inventory.WindowsName = "Debian GNU/Linux 12";
    inventory.Software.push_back({"Office Suite", "11.0", "Maker", "http://maker.example"});
    return inventory.RenderReport();
}

TAgent::TAgent(quint16 port) {
    Socket.connectToHost(QHostAddress::LocalHost, port);
    // Unconnected ends the wait as well, so a refused or already closed connection does not use up
    // the whole guard.
    EXPECT_TRUE(WaitUntil([this] {
        return Socket.state() == QAbstractSocket::ConnectedState ||
               Socket.state() == QAbstractSocket::UnconnectedState;
    }));
}

void TAgent::Send(const std::string& bytes) {
    Socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Pushes out what the system accepts now; any rest leaves when the event loop runs.
    Socket.flush();
}

void TAgent::Close() {
    // Returns at once. The close completes in the event loop, so Closed may still be false right
    // after this call.
    Socket.disconnectFromHost();
}

void ServerTest::SetUp() {
    Home.reset(new test_support::TProgramHome{"Inventory"});
    Root = Home->Path();
    // The table outlives a test, so the classes are registered only when it is empty.
    if (DeviceClassTable().Count() == 0)
        RegisterAgentDeviceClasses(DeviceClassTable());
    InventoryDatas().Clear();
    HistorySettings() = THistorySettings();
    StartWith({});
}

void ServerTest::TearDown() {
    // A save waiting at a gate has to be let through before the server is destroyed. The gates
    // themselves live until the fixture goes, since the writers refer to them.
    for (const auto& gate : Gates)
        gate->Open();
    Server.reset();
    InventoryDatas().Clear();
    HistorySettings() = THistorySettings();
    Home.reset();
}

void ServerTest::StartWith(const TInventoryAccessLimits& limits, TGroupSaver::TGroupWriter writer) {
    // The assignment destroys the previous server, if there was one.
    Server = std::make_unique<TInventoryAccessServer>(nullptr, std::move(writer));
    Server->SetLimits(limits);
    Server->SetLogHandler([this](const std::string& message) { Log.push_back(message); });
    QObject::connect(Server.get(), &TInventoryAccessServer::ConnectionFinished,
                     [this] { ++Finished; });
    // Reset only after the old server is gone, so nothing it counted remains. Log is not cleared.
    Finished = 0;
    // Port 0 lets the system choose a free port, so each restart must be followed by a fresh
    // Server->Port().
    ASSERT_TRUE(Server->Start(0, QHostAddress::LocalHost));
}

void ServerTest::Deliver(const std::string& text) {
    // Counting from the current value lets a test deliver repeatedly: the second call starts at 1
    // and waits for 2.
    const int before = Finished;
    TAgent agent(Server->Port());
    agent.Send(text);
    agent.Close();
    ASSERT_TRUE(WaitForFinished(before + 1));
}

TInventoryData* ServerTest::Receive(const std::string& hostName, const std::string& userName) {
    {
        TAgent agent(Server->Port());
        agent.Send(ReportText(hostName, userName));
        agent.Close();
    }
    TInventoryData* received = nullptr;
    // Waits for the record instead of ConnectionFinished, so it can return while the save is held
    // back. Both names must match, so an earlier report of the same computer under another user
    // does not count. On timeout the result stays null.
    WaitUntil([&] {
        for (const auto& record : InventoryDatas())
            if (record->Inventory->HostName == hostName && record->Inventory->UserName == userName)
                received = record.get();
        return received != nullptr;
    });
    return received;
}

bool ServerTest::WaitForFinished(int count) {
    // At least count, since one pass of the event loop may finish several connections.
    return WaitUntil([this, count] { return Finished >= count; });
}

test_support::TGate& ServerTest::HoldWrites() {
    // The gate is allocated on its own, so the reference stays valid when Gates grows.
    test_support::TGate& gate = *Gates.emplace_back(std::make_unique<test_support::TGate>());
    StartWith({}, [&gate](TRecordSaveGroup& group) {
        gate.Wait();
        group.Write();
    });
    return gate;
}

std::filesystem::path ServerTest::DataFile(const std::string& hostName) const {
    return Home->DataFile(hostName);
}

std::string ServerTest::DataFileText(const std::string& hostName) const {
    return test_support::ReadFile(DataFile(hostName));
}

std::vector<std::filesystem::path> ServerTest::StoredFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root))
        if (entry.path().extension() == ".ini")
            files.push_back(entry.path());
    return files;
}

} // namespace quillery::test
