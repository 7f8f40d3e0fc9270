#include "engine/files/MyFile.h"
#include "engine/files/MyFileUtils.h"
#include "support/Environment.h"
#include "support/Files.h"
#include "support/Scratch.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

using namespace quillery;
namespace fs = std::filesystem;

TEST(ResolvePath, ProgramRelativeUnlessAbsolute) {
    const test_support::TScopedVariable program("QUILLERY_HOME", "/opt/quillery");
    const test_support::TScopedVariable home("HOME", "/home/clerk");
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"   ", ""},
        {" Inventory.ini ", "/opt/quillery/Inventory.ini"},
        {"Inventory\\WS-017.dat", "/opt/quillery/Inventory/WS-017.dat"},
        {"Templates/Report.htm", "/opt/quillery/Templates/Report.htm"},
        {"/var/reports/a.ini", "/var/reports/a.ini"},
        {"C:\\Export.txt", "/home/clerk/Export.txt"},
        {"a:\\", "/home/clerk/"},
        {"\\\\server\\share\\a.ini", "//server/share/a.ini"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(ResolvePath(path), expected) << path;
}

TEST(MyFile, OpenModesAndReadingBack) {
    const test_support::TScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    fs::create_directories(folder);
    const std::string path = (folder / "a.txt").string();

    TMyFile file;
    EXPECT_FALSE(file.Open(path, FileRead)) << "without a create flag the file must exist";
    ASSERT_TRUE(file.CreateNew(path));
    EXPECT_EQ(file.Path(), path);
    EXPECT_TRUE(file.Write(""));
    EXPECT_TRUE(file.Write("one"));
    EXPECT_TRUE(file.WriteLine("two"));
    EXPECT_EQ(file.Seek(TSeekOrigin::Begin, 0), 0);
    EXPECT_EQ(file.ReadAll(), "onetwo\r\n");
    file.Close();

    ASSERT_TRUE(file.Open(path, FileWrite | FileOpenOrCreate));
    EXPECT_TRUE(file.Write("ON"));
    file.Close();
    ASSERT_TRUE(file.Open(path, FileRead));
    char buffer[4];
    std::size_t got = 0;
    EXPECT_TRUE(file.Read(buffer, sizeof buffer, got));
    EXPECT_EQ(std::string(buffer, got), "ONet");
    EXPECT_FALSE(file.Write("x")) << "opened for reading only";
    file.Close();

    ASSERT_TRUE(file.CreateNew(path));
    EXPECT_EQ(file.ReadAll(), "") << "create truncates";
    EXPECT_FALSE(file.Open(folder.string(), FileRead)) << "a folder is not a file";
    EXPECT_EQ(file.ReadAll(), "");
}

TEST(SaveFileSafely, FailuresLeaveNothingBehindInEitherAccess) {
    const test_support::TScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    fs::create_directories(folder / "taken.ini");
    for (const TFileAccess access : {TFileAccess::Standard, TFileAccess::OwnerOnly}) {
        EXPECT_EQ(SaveFileSafely((folder / "absent" / "a.ini").string(), "x", access),
                  TSaveResult::CannotCreate);
        // A folder in the file's place cannot be replaced by a file.
        EXPECT_EQ(SaveFileSafely((folder / "taken.ini").string(), "x", access),
                  TSaveResult::CannotWrite);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

TEST(SaveFileSafely, OwnerOnlyNarrowsTheReplacedFile) {
    const test_support::TScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    fs::create_directories(folder);
    const fs::path path = folder / "Inventory.ini";
    ASSERT_EQ(SaveFileSafely(path.string(), "old"), TSaveResult::Saved);
    fs::permissions(path, fs::perms::all);

    ASSERT_EQ(SaveFileSafely(path.string(), "new", TFileAccess::OwnerOnly), TSaveResult::Saved);
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    TMyFile file;
    ASSERT_TRUE(file.Open(path.string(), FileRead));
    EXPECT_EQ(file.ReadAll(), "new");
}

// A published file (a page of the web site) can be read by everybody, written by its owner
// alone, whether saved alone or in a group.
TEST(SaveFileSafely, PublishedFilesAreReadableByEveryone) {
    const test_support::TScratchFolder scratch;
    fs::create_directories(scratch.Path());
    const fs::path alone = scratch / "Index.htm";
    ASSERT_EQ(SaveFileSafely(alone.string(), "index", TFileAccess::Published), TSaveResult::Saved);
    std::vector<TGroupedFile> group{
        {(scratch / "pc-1.htm").string(), "page", TFileAccess::Published},
        {(scratch / "notes.txt").string(), "notes"}};
    SaveFilesSafely(group);
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_write |
                               fs::perms::group_read | fs::perms::others_read;
    EXPECT_EQ(fs::status(alone).permissions() & fs::perms::all, readable);
    EXPECT_EQ(fs::status(scratch / "pc-1.htm").permissions() & fs::perms::all, readable);
    EXPECT_EQ(fs::status(scratch / "notes.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test_support::ReadFile(scratch / "pc-1.htm"), "page");
}

namespace {

std::string Contents(const fs::path& path) {
    TMyFile file;
    return file.Open(path.string(), FileRead) ? file.ReadAll() : "<missing>";
}

} // namespace

// A temporary has a short name of its own beside its file: a file name as long as a file system
// takes is saved, a link planted at the name the temporary once had is not followed, and the
// saved file is its owner's alone.
TEST(SaveFileSafely, TemporariesAreShortFreshAndPrivate) {
    const test_support::TScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    fs::create_directories(folder);
    const fs::path victim = folder / "victim";
    test_support::WriteFile(victim, "victim");
    const fs::path longName = folder / (std::string(250, 'h') + ".ini");
    const fs::path planted = folder / "WS-1.ini";
    // The name the temporary once had: the file's name, this process's number and ".tmp".
    fs::create_symlink(victim,
                       planted.string() + "." + fs::read_symlink("/proc/self").string() + ".tmp");
    fs::create_symlink(victim, folder / (std::string(TemporaryPrefix) + "planted"));

    for (const fs::path& path : {longName, planted}) {
        ASSERT_EQ(SaveFileSafely(path.string(), "saved"), TSaveResult::Saved) << path;
        EXPECT_EQ(test_support::ReadFile(path), "saved");
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(test_support::ReadFile(victim), "victim");
}

TEST(SaveFileSafely, LeftoverTemporariesAreRemovedAndNothingElse) {
    const test_support::TScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    fs::create_directories(folder / (std::string(TemporaryPrefix) + "folder"));
    const std::vector<std::string> kept = {"WS-1.ini", "WS-1.ini.77.tmp", "quillery-x",
                                           std::string(TemporaryPrefix) + "folder"};
    for (const std::string& name :
         {std::string("WS-1.ini"), std::string("WS-1.ini.77.tmp"), std::string("quillery-x"),
          std::string(TemporaryPrefix) + "k2j4h5g6f7d8"})
        test_support::WriteFile(folder / name, "x");
    fs::create_symlink(folder / "WS-1.ini", folder / (std::string(TemporaryPrefix) + "link"));

    RemoveLeftoverTemporaries(folder.string());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

TEST(SaveFilesSafely, EachFileSucceedsOrFailsOnItsOwn) {
    const test_support::TScratchFolder scratch;
    const fs::path& folder = scratch.Path();
    fs::create_directories(folder / "taken.ini");
    ASSERT_EQ(SaveFileSafely((folder / "b.ini").string(), "old b"), TSaveResult::Saved);
    std::vector<TGroupedFile> files = {
        {(folder / "a.ini").string(), "first a"},
        {(folder / "b.ini").string(), "new b", TFileAccess::OwnerOnly},
        {(folder / "absent" / "c.ini").string(), "c"},
        {(folder / "taken.ini").string(), "d"},
        {(folder / "a.ini").string(), "last a"},
    };
    SaveFilesSafely(files);

    const TSaveResult expected[] = {TSaveResult::Saved, TSaveResult::Saved,
                                    TSaveResult::CannotCreate, TSaveResult::CannotWrite,
                                    TSaveResult::Saved};
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files[i].Result, expected[i]) << files[i].Path;
        EXPECT_EQ(files[i].Error.empty(), expected[i] == TSaveResult::Saved) << files[i].Error;
    }
    // What failed names the step and the file.
    EXPECT_EQ(files[2].Error.rfind("create " + (folder / "absent").string() + "/.quillery-", 0), 0u)
        << files[2].Error;
    EXPECT_EQ(files[3].Error.rfind("replace " + (folder / "taken.ini").string() + " with ", 0), 0u)
        << files[3].Error;
    // Of two texts for one file the later one is the file.
    EXPECT_EQ(Contents(folder / "a.ini"), "last a");
    EXPECT_EQ(Contents(folder / "b.ini"), "new b");
    EXPECT_EQ(fs::status(folder / "b.ini").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // No temporary is left beside the files, whatever became of them.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.ini", "b.ini", "taken.ini"}));
}
