// The receiving server's tests: an event loop on the test thread, a program folder of their
// own, a server on a free loopback port, and agents that connect to it from the same thread.
#pragma once

#include "admin/server/InventoryAccessServer.h"
#include "database/history/HistorySettings.h"
#include "database/records/InventoryDatas.h"
#include "engine/DeviceClasses.h"
#include "engine/Inventory.h"
#include "support/Gate.h"
#include "support/ProgramHome.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillery::test {

// Runs the event loop until the condition holds; false when it still fails after a guard long
// enough that only a hang reaches it.
bool WaitUntil(const std::function<bool()>& condition);

// A report of a small computer; the user name lets two reports of one computer differ.
std::string ReportText(const std::string& hostName, const std::string& userName = "Clerk");

// One agent's connection, driven from the test thread.
class TAgent {
public:
    // Connected once this returns.
    explicit TAgent(quint16 port);
    void Send(const std::string& bytes);
    // Closes after everything sent has gone out.
    void Close();
    // True once the connection is closed, by either side.
    bool Closed() const { return Socket.state() == QAbstractSocket::UnconnectedState; }

private:
    QTcpSocket Socket;
};

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Restarts the server with these limits, and with the groups' writer when one is given.
    void StartWith(const TInventoryAccessLimits& limits,
                   TGroupSaver::TGroupWriter writer = nullptr);
    // Restarts the server so that every group waits at the gate before it is written; the gate
    // is opened at the latest when the test ends.
    test_support::TGate& HoldWrites();
    // Sends one whole report over its own connection and waits until the server is done.
    void Deliver(const std::string& text);
    // Sends the computer's report (ReportText) without waiting for its save; its record once
    // the report is processed, none when it never is.
    TInventoryData* Receive(const std::string& hostName, const std::string& userName = "Clerk");
    bool WaitForFinished(int count);

    std::filesystem::path DataFile(const std::string& hostName) const;
    // The whole data file; empty when there is none.
    std::string DataFileText(const std::string& hostName) const;
    // Every ".ini" file in the program folder and below.
    std::vector<std::filesystem::path> StoredFiles() const;

    std::unique_ptr<test_support::TProgramHome> Home;
    std::filesystem::path Root;
    std::unique_ptr<TInventoryAccessServer> Server;
    int Finished = 0;
    std::vector<std::string> Log;

private:
    std::vector<std::unique_ptr<test_support::TGate>> Gates;
};

} // namespace quillery::test
