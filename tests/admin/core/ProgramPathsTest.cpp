/*
 * Pins down how a name becomes a full path and how a full path is shortened again. A relative name
 * lands in the program folder, an absolute one stays, a name with a drive letter moves to the home
 * folder and an FTP address passes through untouched. The fixture reads both folders before each
 * test, so the tables build their expected texts from them. The last test measures file sizes in
 * the same folder.
 */
#include "engine/files/ProgramPaths.h"

#include "admin/core/FileSize.h"
#include "engine/platform/io/Paths.h"
#include "support/ProgramHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quillery {
namespace {

// A program folder of its own under the temporary folder.
class ProgramPaths : public ::testing::Test {
protected:
    void SetUp() override {
        Program = ProgramFolder();
        Home = HomeFolder();
    }

    // Must stay declared before Root, which is initialised from it. Both are ready before SetUp
    // asks for the program folder.
    const test_support::TProgramHome Folder;
    const std::filesystem::path Root = Folder.Path();
    std::string Program;
    std::string Home;
};

// The tables append names straight to Program, which is right only while it ends in one separator.
TEST_F(ProgramPaths, TheProgramFolderEndsWithASeparator) {
    EXPECT_EQ(Program, Root.string() + "/");
}

TEST_F(ProgramPaths, FileNames) {
    struct TCase {
        std::string Name, Expected;
    };
    // Surrounding blanks are dropped, backslashes become slashes and a doubled one counts once. A
    // blank name gives an empty text, not the program folder.
    for (const TCase& c : {
             TCase{"Templates/Report.htm", Program + "Templates/Report.htm"},
             TCase{"Templates\\Report.htm", Program + "Templates/Report.htm"},
             TCase{"  Inventory.ini  ", Program + "Inventory.ini"},
             TCase{"Inventory\\\\PC1.ini", Program + "Inventory/PC1.ini"},
             TCase{"", ""},
             TCase{"   ", ""},
             TCase{"FTP://server/Report.htm", "FTP://server/Report.htm"},
             TCase{"C:\\Export.txt", Home + "/Export.txt"},
             TCase{"/var/lib/quillery/Inventory.ini", "/var/lib/quillery/Inventory.ini"},
         })
        EXPECT_EQ(ProgramFilePath(c.Name), c.Expected) << c.Name;
}

TEST_F(ProgramPaths, FolderNames) {
    struct TCase {
        std::string Name, Expected;
    };
    // The result ends in one separator whether the name brought one or not. Unlike an empty file
    // name, an empty folder name stands for the program folder itself.
    for (const TCase& c : {
             TCase{"Inventory", Program + "Inventory/"},
             TCase{"Inventory\\", Program + "Inventory/"},
             TCase{"", Program},
             TCase{"/srv/export", "/srv/export/"},
             TCase{"/srv/export/", "/srv/export/"},
             TCase{"C:\\Export", Home + "/Export/"},
         })
        EXPECT_EQ(ProgramFolderPath(c.Name), c.Expected) << c.Name;
}

TEST_F(ProgramPaths, FilesInsideFolders) {
    struct TCase {
        std::string Folder, Name, Expected;
    };
    // A name that is complete by itself wins over the folder, so /tmp/PC1.ini ignores Inventory.
    // An empty name gives an empty text, not the folder.
    for (const TCase& c : {
             TCase{"Inventory", "*.ini", Program + "Inventory/*.ini"},
             TCase{"Inventory", "Old\\PC1.ini", Program + "Inventory/Old/PC1.ini"},
             TCase{"/srv/export", "Index.htm", "/srv/export/Index.htm"},
             TCase{"C:\\Export", "Index.htm", Home + "/Export/Index.htm"},
             TCase{"Inventory", "/tmp/PC1.ini", "/tmp/PC1.ini"},
             TCase{"Inventory", "C:\\PC1.ini", Home + "/PC1.ini"},
             TCase{"Inventory", "ftp://server/PC1.ini", "ftp://server/PC1.ini"},
             TCase{"Inventory", "", ""},
         })
        EXPECT_EQ(FolderFilePath(c.Folder, c.Name), c.Expected) << c.Folder << " " << c.Name;
}

TEST_F(ProgramPaths, PathsRelativeToTheProgram) {
    std::string upper = Program;
    // The cast to unsigned char matters because toupper is undefined for negative values.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct TCase {
        std::string Path, Expected;
    };
    // The prefix is matched without regard to case, but the remainder keeps its spelling. Root
    // alone lacks the closing separator, so it does not match the prefix and comes back unchanged.
    for (const TCase& c : {
             TCase{Program + "Templates/Report.htm", "Templates/Report.htm"},
             TCase{"  " + Program + "Languages/German.lng ", "Languages/German.lng"},
             TCase{upper + "Templates/Report.htm", "Templates/Report.htm"},
             TCase{"/elsewhere/Report.htm", "/elsewhere/Report.htm"},
             TCase{Root.string(), Root.string()},
             TCase{"Report.htm", "Report.htm"},
         })
        EXPECT_EQ(RelativeToProgram(c.Path), c.Expected) << c.Path;
}

TEST_F(ProgramPaths, FileSizes) {
    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // size is read.
    std::ofstream(Root / "five.txt", std::ios::binary) << "12345";
    std::ofstream(Root / "empty.txt", std::ios::binary).flush();
    EXPECT_EQ(FileSizeOf((Root / "five.txt").string()), 5);
    EXPECT_EQ(FileSizeOf((Root / "empty.txt").string()), 0);
    // A folder or a missing file gives -1, which keeps both apart from an empty file with size 0.
    EXPECT_EQ(FileSizeOf(Root.string()), -1);
    EXPECT_EQ(FileSizeOf((Root / "missing.txt").string()), -1);
}

} // namespace
} // namespace quillery
