// The test kit itself: scratch folders go away (or stay when asked), the program home and the
// locale come back as they were, and golden files compare every byte.
#include "support/Environment.h"
#include "support/Files.h"
#include "support/Golden.h"
#include "support/PostgresServer.h"
#include "support/ProgramHome.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace quillery::test_support {
namespace {

namespace fs = std::filesystem;

// getenv returns null for an unset name. That becomes an empty optional, so unset stays distinct
// from set to an empty text.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ScratchFolder, EachIsNewAndGoesAwayWithEverythingInIt) {
    // Declared outside the block so that the path can still be checked after the folder objects
    // are destroyed.
    fs::path first;
    {
        const TScratchFolder one;
        const TScratchFolder two;
        first = one.Path();
        EXPECT_NE(one.Path(), two.Path());
        EXPECT_TRUE(fs::is_empty(one.Path()));
        // The folder's name carries the name of the running test. Only its beginning is looked
        // for, so what follows may be cut or extended.
        EXPECT_NE(first.filename().string().find("ScratchFolder.EachIsNew"), std::string::npos)
            << first;
        one.Write({{"a/b/c.txt", "deep"}, {"crlf.ini", "x\r\n\r\n"}});
        EXPECT_EQ(one.Read("a/b/c.txt"), "deep");
        EXPECT_EQ(ReadFile(one / "crlf.ini"), "x\r\n\r\n");
        // With only the read bit left on "a", an ordinary user on a POSIX system can delete
        // nothing inside it. The destructor has to cope with that for the folder to be gone below.
        fs::permissions(one / "a", fs::perms::owner_read);
    }
    EXPECT_FALSE(fs::exists(first));
}

TEST(ScratchFolder, IsKeptWhenAskedFor) {
    fs::path kept;
    {
        // Declared before the scratch folder and therefore destroyed after it: the variable is
        // still set when the folder's destructor runs.
        const TScopedVariable keep("QUILLERY_KEEP_SCRATCH", "1");
        const TScratchFolder scratch("kept");
        kept = scratch.Write("note.txt", "look").parent_path();
    }
    EXPECT_EQ(ReadFile(kept / "note.txt"), "look");
    // No object owns the kept folder any more, so the test removes it itself.
    fs::remove_all(kept);
}

TEST(ProgramHome, StandsInForTheProgramFolderAndRestoresTheVariable) {
    // One pass starts with the variable set and one with it unset, since putting back "unset"
    // differs from putting back a value.
    for (const std::optional<std::string>& before :
         {std::optional<std::string>("/opt/before"), std::optional<std::string>()}) {
        const TScopedVariable outer("QUILLERY_HOME", before);
        fs::path root;
        {
            const TProgramHome home{"Inventory"};
            root = home.Path();
            EXPECT_EQ(Variable("QUILLERY_HOME"), home.Path().string());
            EXPECT_TRUE(fs::is_directory(home.Inventory()));
            home.WriteConfig("[Config]\r\n");
            EXPECT_EQ(ReadFile(root / "Inventory.ini"), "[Config]\r\n");
            // WriteData takes the file name with its extension and DataFile takes it without; both
            // must arrive at the same path.
            EXPECT_EQ(home.WriteData("PC1.ini", "[General]\r\n"), home.DataFile("PC1"));
            EXPECT_EQ(ReadFile(home.DataFile("PC1")), "[General]\r\n");
        }
        // The home is gone but outer still lives, so the value seen here is the one outer gave.
        EXPECT_EQ(Variable("QUILLERY_HOME"), before);
        EXPECT_FALSE(fs::exists(root));
    }
}

TEST(GoldenFile, EveryByteCountsAndTheFirstDifferenceIsNamed) {
    const TScratchFolder scratch;
    const fs::path golden = scratch.Write("report.ini", "[General]\r\n HostName=PC1\r\n");
    EXPECT_TRUE(MatchesGoldenFile("[General]\r\n HostName=PC1\r\n", golden));

    // Lines and columns count from 1. "[General]" fills columns 1 to 9, so a line feed in place of
    // the carriage return differs at column 10. An extra line, or a missing one, is reported at
    // the first column where only one side has text.
    const struct {
        std::string Produced;
        std::string Where;
    } cases[] = {
        {"[General]\n HostName=PC1\n", "line 1, column 10"},
        {"[General]\r\n HostName=PC2\r\n", "line 2, column 13"},
        {"[General]\r\n HostName=PC1\r\n\r\n", "line 3, column 1"},
        {"[General]\r\n", "line 2, column 1"},
    };
    for (const auto& c : cases) {
        const ::testing::AssertionResult result = MatchesGoldenFile(c.Produced, golden);
        EXPECT_FALSE(result) << c.Produced;
        EXPECT_NE(std::string(result.message()).find(c.Where), std::string::npos)
            << result.message();
    }
    // The line ends must appear escaped in the message; printed raw, CR LF and LF would look
    // alike.
    const std::string message = MatchesGoldenFile("[General]\n", golden).message();
    EXPECT_NE(message.find("expected: \"[General]\\r\\n\""), std::string::npos) << message;
    EXPECT_NE(message.find("produced: \"[General]\\n\""), std::string::npos) << message;
    // A missing golden file is a failure even when the produced text is empty.
    EXPECT_FALSE(MatchesGoldenFile("", scratch / "absent.ini"));
}

TEST(GoldenFile, UpdateWritesTheProducedBytesAsTheyAre) {
    const TScratchFolder scratch;
    // The length is given because the literal contains NULs; without it the string would end after
    // its first three bytes.
    const std::string utf16("\xFF\xFE[\0G\0]\0\r\0\n\0", 12);
    {
        // The folder "new" does not exist yet, so updating has to create it as well as the file.
        const TScopedVariable update("QUILLERY_UPDATE_GOLDEN", "1");
        EXPECT_TRUE(MatchesGoldenFile(utf16, scratch / "new" / "utf16.reg"));
    }
    EXPECT_EQ(ReadFile(scratch / "new" / "utf16.reg"), utf16);
    EXPECT_TRUE(MatchesGoldenFile(utf16, scratch / "new" / "utf16.reg"));
    // The golden file is the only entry: updating leaves no helper file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch / "new"), fs::directory_iterator()), 1);
}

TEST(PostgresServer, ServesOnLoopbackUntilItGoes) {
    std::uint16_t port = 0;
    {
        TPostgresServer server;
        // Only a machine without the PostgreSQL programs skips the test. Where they are found, a
        // server that does not run is a failure.
        if (!server.Running() && PostgresBinFolder().empty())
            GTEST_SKIP() << server.Problem();
        ASSERT_TRUE(server.Running()) << server.Problem();
        port = server.Port();
        ASSERT_TRUE(server.CreateDatabase("kit"));
        EXPECT_EQ(server.QueryValue("kit", "SELECT 6 * 7"), "42");
        EXPECT_EQ(server.QueryValue("kit", "SHOW listen_addresses"), "127.0.0.1");
        // A failed query gives no value, which differs from an empty one.
        EXPECT_FALSE(server.QueryValue("kit", "SELECT FROM nowhere"));
    }
    // Stopped with the object: nothing answers on its port any more.
    EXPECT_NE(RunProgram(FindProgramOnPath("pg_isready"),
                         {"-h", "127.0.0.1", "-p", std::to_string(port), "-t", "2"}, {})
                  .ExitCode,
              0);
}

} // namespace
} // namespace quillery::test_support
