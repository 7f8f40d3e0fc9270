/*
 * Checks where report files are written and who can reach them. XDG_RUNTIME_DIR and the fallback
 * through HOME are pointed at a scratch folder, so the tests stay away from the user's real
 * folders. ShowReport writes a page and hands its path to the opener, which a test replaces to
 * record the calls; WriteReportFile only writes.
 */
#include "reports/html/ReportFile.h"

#include "support/Environment.h"
#include "support/Scratch.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace quillery {
namespace {

namespace fs = std::filesystem;
using test_support::TScopedVariable;

// symlink_status looks at the path itself and not at a link's target, and the mask leaves only the
// permission bits.
fs::perms PermissionsOf(const fs::path& path) {
    return fs::symlink_status(path).permissions() & fs::perms::mask;
}

TEST(ReportFile, ReportsGoToAFolderOfTheUsersOwnEachAsANewFile) {
    const test_support::TScratchFolder scratch;
    const TScopedVariable runtime("XDG_RUNTIME_DIR", scratch.Path().string());
    const fs::path folder = scratch / "quillery-reports";
    EXPECT_EQ(ReportFolderPath(), folder.string());

    std::vector<std::string> opened;
    SetReportOpener([&opened](const std::string& path) { opened.push_back(path); });
    const std::optional<std::string> first = ShowReport("<p>one</p>");
    const std::optional<std::string> second = ShowReport("<p>two</p>");
    // The opener holds a reference to the local vector, so it is reset before the ASSERT below can
    // leave the test.
    SetReportOpener(nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(opened, (std::vector<std::string>{*first, *second}));
    EXPECT_EQ(fs::path(*first).parent_path(), folder);
    EXPECT_EQ(fs::path(*first).extension(), ".htm");
    EXPECT_EQ(test_support::ReadFile(*first), "<p>one</p>");
    EXPECT_EQ(test_support::ReadFile(*second), "<p>two</p>");
    // The folder must be exactly 0700 and the file 0600; an extra bit for group or others fails
    // the comparison.
    EXPECT_EQ(PermissionsOf(folder), fs::perms::owner_all);
    EXPECT_EQ(PermissionsOf(*first), fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ReportFile, AFolderSomeoneElseCouldReachIsRefusedAndNothingWritten) {
    const test_support::TScratchFolder scratch;
    const TScopedVariable runtime("XDG_RUNTIME_DIR", scratch.Path().string());
    const fs::path folder = scratch / "quillery-reports";
    fs::create_directories(scratch / "elsewhere");
    const struct {
        const char* What;
        std::function<void()> Make;
    } cases[] = {
        {"a link to a folder",
         [&] { fs::create_directory_symlink(scratch / "elsewhere", folder); }},
        {"a folder open to others",
         [&] {
             // The permissions are set in a second step because the mode given at creation is cut
             // by the process umask.
             fs::create_directory(folder);
             fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read |
                                         fs::perms::others_exec);
         }},
        {"a file", [&] { test_support::WriteFile(folder, "x"); }},
    };
    for (const auto& c : cases) {
        c.Make();
        // A new recorder for each case keeps the count of errors at one.
        test_support::TScriptedInteraction user;
        EXPECT_FALSE(ShowReport("<p>secret</p>")) << c.What;
        ASSERT_EQ(user.Texts("error").size(), 1u) << c.What;
        // rfind with position 0 tests for a prefix, so the reason that follows the path may differ
        // between cases.
        EXPECT_EQ(user.Texts("error")[0].rfind(
                      "Unable to save '" + folder.string() + "/Report.htm'\r\n", 0),
                  0u)
            << user.Texts("error")[0];
        EXPECT_TRUE(fs::is_empty(scratch / "elsewhere")) << c.What;
        // For the link case this removes the link and not its target, so "elsewhere" remains for
        // the later cases.
        fs::remove_all(folder);
    }
}

TEST(ReportFile, WithoutARuntimeFolderTheUsersCacheFolderHoldsThem) {
    const test_support::TScratchFolder scratch;
    // nullopt leaves the variable unset, which makes the choice fall through to .cache under HOME.
    const TScopedVariable runtime("XDG_RUNTIME_DIR", std::nullopt);
    const TScopedVariable cache("XDG_CACHE_HOME", std::nullopt);
    const TScopedVariable home("HOME", scratch.Path().string());
    const Result<std::string> written = WriteReportFile("x", "Report", ".htm");
    ASSERT_TRUE(written) << written.Error().Text;
    EXPECT_EQ(fs::path(written.Value()).parent_path(), scratch / ".cache" / "quillery-reports");
    EXPECT_EQ(PermissionsOf(scratch / ".cache" / "quillery-reports"), fs::perms::owner_all);
}

} // namespace
} // namespace quillery
