/*
 * Runs the built program as a separate process against a simulated machine kept in a scratch
 * folder. Each test passes command-line options and then checks the exit code and printed text
 * and, where they matter, the saved file or the reports that reached a loopback listener. Failures
 * to save or send show up in the output only: the run still completes with exit code 0.
 */
#include "support/LoopbackListener.h"
#include "support/Process.h"
#include "support/Scratch.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using quillery::test_support::ClosedLoopbackPort;
using quillery::test_support::RunProgram;
using quillery::test_support::TLoopbackListener;

namespace {

// The machine is described by files. Its host entry slow.example is set to hang, which gives the
// time-out test a lookup that does not answer.
class Zevezez : public ::testing::Test {
protected:
    void SetUp() override {
        // Created up front because the program does not make a missing target folder, as the last
        // test shows.
        fs::create_directories(Root / "out");
        Scratch.Write({{"machine/machine.ini", "[Identity]\nComputerName=WS-017\nUserName=clerk3\n"
                                               "[System]\nPhysicalMemory=268435456\n"
                                               "[Hosts]\nslow.example=hang\n"
                                               "[Libraries]\nuser32.dll=EnumDisplayDevicesA\n"},
                       {"machine/files/C/Inventory.txt", "Room: 12\r\n"}});
    }

    static std::string Read(const fs::path& path) { return quillery::test_support::ReadFile(path); }
    quillery::test_support::TProgramRun Run(const std::vector<std::string>& arguments) {
        return RunProgram(ZEVEZEZ_PATH, arguments,
                          {{"QUILLERY_MACHINE", (Root / "machine").string()},
                           {"QUILLERY_HOME", (Root / "home").string()}});
    }

    // Scratch must be declared before Root: members are initialised in this order, and Root is
    // taken from it.
    const quillery::test_support::TScratchFolder Scratch;
    const fs::path Root = Scratch.Path();
};

} // namespace

TEST_F(Zevezez, SavesAndSendsTheSameBytes) {
    TLoopbackListener listener;
    const auto run =
        Run({"-f:" + (Root / "out").string(), "-s:127.0.0.1:" + std::to_string(listener.Port())});
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_TRUE(listener.WaitForReports(1, 10000)) << run.Output;
    const std::string saved = Read(Root / "out" / "WS-017.ini");
    EXPECT_EQ(listener.Reports().front(), saved);
    EXPECT_EQ(saved.rfind("[General]\r\n UserName=clerk3\r\n HostName=WS-017\r\n", 0), 0u) << saved;
    // Comes from the line "Room: 12" in the machine's Inventory.txt.
    EXPECT_NE(saved.find("[Additional]\r\n Room=12\r\n"), std::string::npos) << saved;
    // The 268435456 bytes set up above divided by 1048576 give 256.
    EXPECT_NE(saved.find(" Class=Memory\r\n Name=256 Mb\r\n"), std::string::npos) << saved;
    EXPECT_NE(run.Output.find("\nSaving...\nSending...\n\nOperation completed.\n"),
              std::string::npos)
        << run.Output;
}

TEST_F(Zevezez, AClosedPortGivesTheHintAndTheNextAddressIsTried) {
    TLoopbackListener listener;
    // A port with nothing listening makes the connection fail, and the working second address
    // proves that the list is followed further.
    const std::string closed = "127.0.0.1:" + std::to_string(ClosedLoopbackPort());
    const auto run = Run({"-s:" + closed + ";127.0.0.1:" + std::to_string(listener.Port())});
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_NE(
        run.Output.find("Sending...\n"
                        "  Unable to connect to " +
                        closed +
                        "\n"
                        "  Please, make sure, that Quillbox starter on " +
                        closed +
                        ",\n"
                        "  and the following box is checked on it:\n"
                        "  \"Inventory Options | Collection | Server | Receive information...\"\n"
                        "\nOperation completed.\n"),
        std::string::npos)
        << run.Output;
    EXPECT_TRUE(listener.WaitForReports(1, 10000));
}

TEST_F(Zevezez, ANameThatNeverResolvesIsGivenUpAfterTheTimeOut) {
    TLoopbackListener listener;
    const auto start = std::chrono::steady_clock::now();
    const auto run =
        Run({"-t:100", "-s:slow.example;127.0.0.1:" + std::to_string(listener.Port())});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_NE(
        run.Output.find("Sending...\n  Incorrect address: slow.example\n\nOperation completed.\n"),
        std::string::npos)
        << run.Output;
    EXPECT_TRUE(listener.WaitForReports(1, 10000));
    // The limit is generous for slow hosts, yet it fails if the program waits at exit for the
    // hanging lookup.
    EXPECT_LT(took, std::chrono::seconds(20)) << "the run ends while the lookup is still blocked";
}

TEST_F(Zevezez, AMissingFolderIsReportedAndTheRunStillCompletes) {
    const auto run = Run({"-f:" + (Root / "absent").string()});
    EXPECT_EQ(run.ExitCode, 0);
    // The message joins folder and file with a backslash, although the folder itself has native
    // separators.
    EXPECT_NE(run.Output.find("Saving...\n  Unable to create file \"" + (Root / "absent").string() +
                              "\\WS-017.ini\"\n\nOperation completed.\n"),
              std::string::npos)
        << run.Output;
}
