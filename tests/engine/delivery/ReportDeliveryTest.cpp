#include "engine/delivery/ReportDelivery.h"

#include "engine/files/MyFile.h"
#include "engine/platform/io/Socket.h"
#include "engine/platform/simulated/SimulatedResolver.h"
#include "support/Environment.h"
#include "support/LoopbackListener.h"
#include "support/Scratch.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace quillery;
namespace fs = std::filesystem;

namespace {

class ReportDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Root / "home");
        Inventory.HostName = "WS-017";
        Inventory.UserName = "Clerk Three";
        Resolver->AddHost("receiver.example", {ParseDottedAddress("127.0.0.1")});
    }
    static std::string Read(const fs::path& path) {
        TMyFile file;
        return file.Open(path.string(), FileRead) ? file.ReadAll() : "<missing>";
    }
    std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const test_support::TScratchFolder Scratch;
    const fs::path Root = Scratch.Path();
    const test_support::TScopedVariable Home{"QUILLERY_HOME", (Root / "home").string()};
    TInventory Inventory;
    TStringConsole Console;
    std::shared_ptr<TSimulatedResolver> Resolver = std::make_shared<TSimulatedResolver>();
};

} // namespace

TEST_F(ReportDelivery, SavesTheReportNamedAfterTheComputer) {
    fs::create_directories(Root / "share");
    fs::create_directories(Root / "home" / "Reports");
    const struct {
        std::string Folder;
        fs::path Expected;
    } cases[] = {
        {(Root / "share").string(), Root / "share" / "WS-017.ini"},
        {(Root / "share").string() + "\\", Root / "share" / "WS-017.ini"},
        {"Reports", Root / "home" / "Reports" / "WS-017.ini"},
        {"", Root / "home" / "WS-017.ini"},
    };
    for (const auto& c : cases) {
        fs::remove(c.Expected);
        SaveReport(Inventory, c.Folder, Console);
        EXPECT_EQ(Read(c.Expected), Inventory.RenderReport()) << c.Folder;
        EXPECT_EQ(Entries(c.Expected.parent_path()).size(),
                  c.Expected.parent_path() == Root / "home" ? 2u : 1u)
            << "no temporary file is left beside the report";
    }
    EXPECT_EQ(Console.Text, "");
}

TEST_F(ReportDelivery, AMissingFolderIsACreationFailureAndKeepsNothing) {
    const std::string folder = (Root / "absent").string();
    SaveReport(Inventory, folder, Console);
    EXPECT_EQ(Console.Text, "  Unable to create file \"" + folder + "\\WS-017.ini\"\n");
    EXPECT_FALSE(fs::exists(Root / "absent"));
}

TEST_F(ReportDelivery, AComputerNameThatCannotNameAFileIsACreationFailureAndWritesNothing) {
    fs::create_directories(Root / "share" / "inner" / "sub");
    const std::string folder = (Root / "share" / "inner").string();
    for (const std::string name :
         {"../escape", "..\\escape", "sub/escape", "..", "C:escape", "CON", "a*b", ""}) {
        Console.Text.clear();
        Inventory.HostName = name;
        SaveReport(Inventory, folder, Console);
        EXPECT_EQ(Console.Text, "  Unable to create file \"" + folder + "\\" + name + ".ini\"\n")
            << name;
    }
    for (const auto& entry : fs::recursive_directory_iterator(Root / "share"))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
}

TEST_F(ReportDelivery, ASecondSaveReplacesTheWholeReport) {
    fs::create_directories(Root / "share");
    Inventory.Software.push_back(
        {"A long software name that makes the first report longer", "", "", ""});
    SaveReport(Inventory, (Root / "share").string(), Console);
    Inventory.Software.clear();
    SaveReport(Inventory, (Root / "share").string(), Console);
    EXPECT_EQ(Read(Root / "share" / "WS-017.ini"), Inventory.RenderReport());
}

TEST_F(ReportDelivery, TheReceiverGetsExactlyTheReportBytes) {
    test_support::TLoopbackListener listener;
    const std::string port = std::to_string(listener.Port());
    SendReport(Inventory, "127.0.0.1:" + port, -1, Resolver, Console);
    SendReport(Inventory, " receiver.example : " + port, 1000, Resolver, Console);
    ASSERT_TRUE(listener.WaitForReports(2, 5000));
    EXPECT_EQ(listener.Reports(),
              (std::vector<std::string>{Inventory.RenderReport(), Inventory.RenderReport()}));
    EXPECT_EQ(Console.Text, "");
}

TEST_F(ReportDelivery, TheTextEndsAtItsFirstZeroByte) {
    test_support::TLoopbackListener listener;
    Inventory.WindowsName = std::string("Windows\0tail", 12);
    SendReport(Inventory, "127.0.0.1:" + std::to_string(listener.Port()), -1, Resolver, Console);
    ASSERT_TRUE(listener.WaitForReports(1, 5000));
    const std::string full = Inventory.RenderReport();
    EXPECT_EQ(listener.Reports().front(), full.substr(0, full.find('\0')));
}

TEST_F(ReportDelivery, FailuresPrintTheirLinesAndTheNextAddressIsStillTried) {
    test_support::TLoopbackListener listener;
    const std::string closed = "127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
    for (const std::string& address :
         {std::string("nowhere.example"), closed, "127.0.0.1:" + std::to_string(listener.Port())})
        SendReport(Inventory, address, 500, Resolver, Console);
    EXPECT_EQ(Console.Text,
              "  Incorrect address: nowhere.example\n"
              "  Unable to connect to " +
                  closed +
                  "\n"
                  "  Please, make sure, that Quillbox starter on " +
                  closed +
                  ",\n"
                  "  and the following box is checked on it:\n"
                  "  \"Inventory Options | Collection | Server | Receive information...\"\n");
    ASSERT_TRUE(listener.WaitForReports(1, 5000));
}

TEST_F(ReportDelivery, AReceiverThatNeverReadsEndsTheSendWithinTheTimeOut) {
    // Far more than the socket buffers of both ends hold.
    for (int i = 0; i < 64; ++i)
        Inventory.Software.push_back({std::string(128 * 1024, 'a' + i % 26), "1.0", "", ""});
    const std::string report = Inventory.RenderReport();
    for (const std::int32_t timeOut : {250, 500}) {
        test_support::TLoopbackListener stalled(test_support::TPeerReads::Nothing);
        test_support::TLoopbackListener reading;
        const std::string stalledAddress = "127.0.0.1:" + std::to_string(stalled.Port());
        Console.Text.clear();
        SendReport(Inventory, stalledAddress, timeOut, Resolver, Console);
        SendReport(Inventory, "127.0.0.1:" + std::to_string(reading.Port()), -1, Resolver, Console);
        EXPECT_EQ(Console.Text, "  Unable to send data to " + stalledAddress + "\n") << timeOut;
        ASSERT_TRUE(reading.WaitForReports(1, 10000)) << timeOut;
        EXPECT_TRUE(reading.Reports().front() == report) << timeOut;
    }
}
