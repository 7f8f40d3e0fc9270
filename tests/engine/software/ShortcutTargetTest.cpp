/*
 * Checks that the target path is read out of a shortcut's bytes and that anything unusable gives
 * an empty string instead of an error. Whole fixture links come first, then the same parser gets
 * links cut at each length and links with damaged offsets. The last test goes through the
 * simulated machine's file system.
 */
#include "engine/software/ShortcutTarget.h"

#include "engine/platform/simulated/SimulatedMachine.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quillery {
namespace {

using test_support::ReadFixture;

TEST(ShortcutTargetTest, FixtureLinksGiveTheirTargetsOrNothing) {
    const struct {
        const char* File;
        const char* Target;
    } cases[] = {
        {"windows/acme.lnk", "C:\\Program Files\\Acme\\acmeview.exe"},
        {"shortcuts/program.lnk", "C:\\Program Files\\Beta\\beta.exe"},
        // Without an ID list the link info follows the header; base path and suffix join.
        {"shortcuts/program-suffix.lnk", "C:\\Program Files\\Gamma\\gamma.exe"},
        {"shortcuts/document.lnk", "C:\\Documents\\report.doc"},
        {"shortcuts/windows-folder.lnk", "C:\\WINDOWS\\system32\\notepad.exe"},
        {"shortcuts/network-drive.lnk", ""},
        {"shortcuts/cdrom.lnk", ""},
        {"shortcuts/network-share.lnk", ""},
        {"shortcuts/short-header.lnk", ""},
        {"shortcuts/wrong-header-size.lnk", ""},
        {"shortcuts/no-link-info.lnk", ""},
        {"shortcuts/truncated-link-info.lnk", ""},
        {"shortcuts/unicode-link-info.lnk", ""},
        {"shortcuts/missing-suffix.lnk", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseShortcutTarget(ReadFixture(c.File)), c.Target) << c.File;
}

// Every cut of a real link: nothing until the suffix's zero byte is there, and no read past the
// end of the cut (the address sanitizer watches the exact allocation).
TEST(ShortcutTargetTest, TruncatedLinksNeverReadPastTheirEnd) {
    const std::string link = ReadFixture("windows/acme.lnk");
    const std::string target = "C:\\Program Files\\Acme\\acmeview.exe";
    // find gives the start p of the base path, whose 34 characters end in a zero byte at p + 34.
    // The empty suffix is the single zero byte at p + 35, so p + 36 is the first length that gives
    // the target.
    const std::size_t suffixAt = link.find(target) + target.size() + 1;
    for (std::size_t length = 0; length <= link.size(); ++length) {
        // Exactly as long as the cut and without a closing zero byte, so a read one byte too far
        // leaves the allocation.
        const std::unique_ptr<char[]> copy(new char[length]);
        link.copy(copy.get(), length);
        const std::string found = ParseShortcutTarget({copy.get(), length});
        EXPECT_EQ(found, length > suffixAt ? target : "") << length;
    }
}

TEST(ShortcutTargetTest, OffsetsBeyondTheFileGiveNothing) {
    std::string link = ReadFixture("shortcuts/program.lnk");
    // Header, ID list length and the list's 22 bytes: this link's info block starts at 100.
    const std::size_t block = 76 + 2 + 22;
    for (const std::size_t field : {12, 16, 24}) {
        std::string damaged = link;
        // Reads as 0xFFFFFFF0, low byte first. Added to 100 in 32 bits it would wrap to 84, back
        // inside the file, so a check made after such a sum would miss it.
        damaged.replace(block + field, 4, "\xF0\xFF\xFF\xFF");
        EXPECT_EQ(ParseShortcutTarget(damaged), "") << field;
    }
    // An ID list of 65535 bytes would put the link info beyond the end.
    link.replace(76, 2, "\xFF\xFF");
    EXPECT_EQ(ParseShortcutTarget(link), "");
}

TEST(ShortcutTargetTest, ReadsTheMachinesFile) {
    TSimulatedMachine machine;
    machine.AddFile("C:\\Links\\Acme.lnk", ReadFixture("windows/acme.lnk"));
    // The path differs from the added one in case and must still find the file.
    EXPECT_EQ(ReadShortcutTarget(machine, "c:\\links\\acme.LNK"),
              "C:\\Program Files\\Acme\\acmeview.exe");
    EXPECT_EQ(ReadShortcutTarget(machine, "C:\\Links\\Missing.lnk"), "");
}

} // namespace
} // namespace quillery
