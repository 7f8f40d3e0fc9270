/*
 * Exercises the file wrapper against the real file system of a Linux host: error codes and texts,
 * exclusive creation, the refusal of anything but regular files, folder permissions, reading and
 * seeking, and the closing of descriptors. Each test works in a temporary folder of its own, which
 * the fixture empties before the test and removes after it. Failures come back as values in a
 * Result, so the tests look at Error() after a failed call and at Value() only after a successful
 * one.
 */
#include "engine/platform/io/File.h"

#include "engine/platform/io/OwnerOnlyFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace quillery {
namespace {

namespace fs = std::filesystem;

// The folder carries the test's name, so different tests can run at the same time without sharing
// files. Two runs of the same test at once would delete each other's folder.
class FileWrapper : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears what a run that ended before TearDown may have left, since old files would
        // disturb tests that expect a path to be free.
        fs::remove_all(Folder);
        fs::create_directories(Folder);
    }
    void TearDown() override { fs::remove_all(Folder); }

    std::string Path(const std::string& name) const { return (Folder / name).string(); }

    const fs::path Folder =
        fs::temp_directory_path() /
        ("quillery-file-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

// A failed call gives the system's number and a text that says what was done to which file.
TEST_F(FileWrapper, FailuresCarryTheSystemErrorAndWhatFailed) {
    const std::string missing = Path("missing.txt");
    const std::string inMissingFolder = Path("no folder/key.dat");
    struct TCase {
        const char* Call;
        std::function<TError()> Fails;
        int Code;
        std::string Text;
    };
    // Turns results of different value types into one TError, so that one table can hold all the
    // calls. A success becomes a default TError.
    const auto error = [](const auto& result) { return result ? TError{} : result.Error(); };
    // Linux lets a folder be opened for reading, so EISDIR cannot come from a plain open here; the
    // text "is a folder" is the wrapper's own, while the other texts end in the system's message.
    const TCase cases[] = {
        {"OpenFile of a missing file", [&] { return error(OpenFile(missing, FileRead)); }, ENOENT,
         "open " + missing + ": No such file or directory"},
        {"OpenFile of a folder", [&] { return error(OpenFile(Folder.string(), FileRead)); }, EISDIR,
         "open " + Folder.string() + ": is a folder"},
        {"RemoveFile", [&] { return error(RemoveFile(missing)); }, ENOENT,
         "remove " + missing + ": No such file or directory"},
        {"ReplaceFile", [&] { return error(ReplaceFile(missing, Path("target.txt"))); }, ENOENT,
         "replace " + Path("target.txt") + " with " + missing + ": No such file or directory"},
        {"CreateOwnerOnlyFile", [&] { return error(CreateOwnerOnlyFile(inMissingFolder)); }, ENOENT,
         "create " + inMissingFolder + ": No such file or directory"},
    };
    for (const TCase& c : cases) {
        const TError failure = c.Fails();
        EXPECT_EQ(failure.Code, c.Code) << c.Call;
        EXPECT_EQ(failure.Text, c.Text) << c.Call;
    }
}

// Whatever stands at the path, a file or a link to one (dangling or not), stays as it was.
TEST_F(FileWrapper, AnExclusiveFileNeverOpensOrFollowsWhatIsThere) {
    const std::string victim = Path("victim.txt");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // links are tried.
    std::ofstream(victim) << "victim";
    fs::create_symlink(victim, Path("link"));
    fs::create_symlink(Path("nowhere"), Path("dangling"));
    for (const std::string name : {"victim.txt", "link", "dangling"}) {
        const Result<TFile> created = CreateExclusiveFile(Path(name));
        ASSERT_FALSE(created) << name;
        EXPECT_TRUE(IsAlreadyExistsError(created.Error())) << name << ": " << created.Error().Text;
    }
    // Creating through the dangling link would have made its target, so the target's absence shows
    // that the link was not followed.
    EXPECT_FALSE(fs::exists(Path("nowhere")));
    std::ifstream in(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "victim");

    Result<TFile> fresh = CreateExclusiveFile(Path("fresh"));
    ASSERT_TRUE(fresh) << fresh.Error().Text;
    EXPECT_EQ(fs::status(Path("fresh")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Whatever might keep a reader waiting or never end is refused at once, a link included.
TEST_F(FileWrapper, ARegularFileIsOpenedAndNothingElse) {
    std::ofstream(Path("report.ini")) << "[General]";
    // Starts at a value no file size can have, so that the 9 bytes of "[General]" must have been
    // stored by the call.
    std::int64_t size = -1;
    Result<TFile> regular = OpenRegularFile(Path("report.ini"), size);
    ASSERT_TRUE(regular) << regular.Error().Text;
    EXPECT_EQ(size, 9);
    fs::create_symlink("/dev/zero", Path("zero.ini"));
    fs::create_directory(Path("folder.ini"));
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/null"),
                                    Path("zero.ini"), Path("folder.ini")}) {
        const Result<TFile> refused = OpenRegularFile(path, size);
        ASSERT_FALSE(refused) << path;
        EXPECT_EQ(refused.Error().Text, "open " + path + ": not a regular file");
    }
    // A missing file keeps the system's error number instead of being reported as not regular.
    EXPECT_EQ(OpenRegularFile(Path("missing.ini"), size).Error().Code, ENOENT);
}

// Group members may look into the folder, others not, whatever the umask allowed.
TEST_F(FileWrapper, AGroupFolderIsClosedToOthers) {
    const std::string folder = Path("Inventory");
    ASSERT_TRUE(CreateGroupFolder(folder));
    // The mask drops special bits such as set-group-ID, which a new folder can inherit from its
    // parent; what remains must be 0750.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_TRUE(CreateGroupFolder(folder)) << "an existing folder is fine";
    std::ofstream(Path("file")) << "x";
    EXPECT_FALSE(CreateGroupFolder(Path("file"))) << "a file is no folder";
}

TEST_F(FileWrapper, ReadsWritesAndSeeksThroughTheResult) {
    Result<TFile> opened = OpenFile(Path("data.txt"), FileRead | FileWrite | FileCreateOrTruncate);
    ASSERT_TRUE(opened) << opened.Error().Text;
    TFile& file = opened.Value();
    EXPECT_TRUE(file.Write("hello world", 11));
    // After the write the position is 11, at the end. Going back to 6 leaves five bytes, so the
    // read of 16 answers with the shorter count and "world".
    const Result<std::int64_t> position = file.Seek(TSeekOrigin::Begin, 6);
    ASSERT_TRUE(position);
    EXPECT_EQ(position.Value(), 6);
    char buffer[16] = {};
    const Result<std::size_t> got = file.Read(buffer, sizeof buffer);
    ASSERT_TRUE(got);
    EXPECT_EQ(std::string(buffer, got.Value()), "world");
    const Result<std::int64_t> before = file.Seek(TSeekOrigin::Begin, -1);
    ASSERT_FALSE(before);
    EXPECT_EQ(before.Error().Code, EINVAL);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    // Closing again, and the object going, close nothing twice.
    EXPECT_TRUE(file.Close());
}

// Each file closes when its object goes, on every path: nothing is left open.
TEST_F(FileWrapper, AFileClosesWhenItsObjectGoes) {
    // Listing the folder opens a descriptor of its own, which is counted in both calls and so
    // cancels out.
    const auto openDescriptors = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    std::ofstream(Path("kept.txt")) << "text";
    const auto before = openDescriptors();
    for (int i = 0; i < 50; ++i) {
        Result<TFile> file = OpenFile(Path("kept.txt"), FileRead);
        ASSERT_TRUE(file);
        TFile moved = std::move(file.Value());
        Result<TFile> other = OpenFile(Path("kept.txt"), FileRead);
        ASSERT_TRUE(other);
        // The target already owns an open file here, which the assignment must close before it
        // takes over the other. A descriptor lost in each round would show as 50 more at the end.
        moved = std::move(other.Value());
    }
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace
} // namespace quillery
