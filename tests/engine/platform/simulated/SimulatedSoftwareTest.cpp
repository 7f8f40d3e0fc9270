/*
 * Checks how TSimulatedMachine answers folder listings, special folder lookups and version queries
 * from what a test has put in it. The listing tests share a fixture that adds files by full path
 * alone, so a folder they expect is there only because some path runs through it. List turns the
 * entries into strings, and one comparison then covers names, order and kind.
 */
#include "engine/platform/simulated/SimulatedMachine.h"

#include "engine/platform/VersionResourceBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

using Listing = std::vector<std::string>;

// Each entry as its name, with "\" after a folder's name.
Listing List(TSimulatedMachine& machine, const std::string& folder, const std::string& pattern) {
    Listing names;
    for (const TFolderEntry& entry : machine.ListFolder(folder, pattern)) {
        // The attributes must be exactly folder (0x10) or archive file (0x20); a mix such as 0x30
        // fails here, yet the entry is still listed.
        EXPECT_TRUE(entry.Attributes == 0x10 || entry.Attributes == 0x20) << entry.Name;
        names.push_back(entry.Name + (entry.Attributes & 0x10 ? "\\" : ""));
    }
    return names;
}

class SimulatedListingTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* path :
             {"C:\\Profiles\\Clerk\\Start Menu\\Beta.lnk", "C:\\Profiles\\Clerk\\Start Menu\\a.LNK",
              "C:\\Profiles\\Clerk\\Start Menu\\notes.lnk.txt",
              "C:\\Profiles\\Clerk\\Start Menu\\Programs\\Tools\\Gamma.lnk",
              "C:\\Profiles\\Clerk\\Start Menu\\Old.lnk\\Delta.lnk",
              "C:\\Profiles\\All Users\\Desktop\\Epsilon.lnk", "C:\\Profiles\\desktop.ini",
              "C:\\boot.ini"})
            Machine.AddFile(path, "");
    }

    TSimulatedMachine Machine;
};

TEST_F(SimulatedListingTest, FoldersAreThoseTheFilesImply) {
    EXPECT_EQ(List(Machine, "C:\\Profiles\\", "*"),
              (Listing{".\\", "..\\", "All Users\\", "Clerk\\", "desktop.ini"}));
    // Order ignores case and mixes files with folders: by character code "Beta.lnk" would come
    // before "a.LNK".
    EXPECT_EQ(
        List(Machine, "c:\\PROFILES\\clerk\\start menu", "*"),
        (Listing{".\\", "..\\", "a.LNK", "Beta.lnk", "notes.lnk.txt", "Old.lnk\\", "Programs\\"}));
    // A drive root has no "." and ".." entries.
    EXPECT_EQ(List(Machine, "C:\\", "*"), (Listing{"boot.ini", "Profiles\\"}));
    EXPECT_EQ(List(Machine, "C:\\Missing\\", "*"), Listing{});
    // A file's path names no folder, so not even "." is listed.
    EXPECT_EQ(List(Machine, "C:\\Profiles\\Clerk\\Start Menu\\Beta.lnk\\", "*"), Listing{});
}

TEST_F(SimulatedListingTest, PatternsIgnoreCase) {
    const std::string folder = "C:\\Profiles\\Clerk\\Start Menu\\";
    EXPECT_EQ(List(Machine, folder, "*.lnk"), (Listing{"a.LNK", "Beta.lnk", "Old.lnk\\"}));
    EXPECT_EQ(List(Machine, folder, "?.lnk"), (Listing{"a.LNK"}));
    EXPECT_EQ(List(Machine, folder, "*.LNK.*"), (Listing{"notes.lnk.txt"}));
    EXPECT_EQ(List(Machine, folder, "programs"), (Listing{"Programs\\"}));
    EXPECT_EQ(List(Machine, folder, "*.exe"), Listing{});
}

TEST(SimulatedSoftwareTest, SpecialFoldersAndVersionValues) {
    TSimulatedMachine machine;
    machine.SpecialFolders = {{11, "C:\\Profiles\\Clerk\\Start Menu"}};
    EXPECT_EQ(machine.SpecialFolderPath(11), "C:\\Profiles\\Clerk\\Start Menu");
    EXPECT_EQ(machine.SpecialFolderPath(16), std::nullopt);

    machine.AddFile("C:\\Beta\\beta.exe",
                    builders::Program({0x0409, 0x04E4, {{"ProductName", "Beta"}}}));
    // Both numbers are stored low byte first: 0x0409 gives 09 04 and 0x04E4 gives E4 04.
    EXPECT_EQ(machine.QueryFileVersionValue("c:\\beta\\BETA.EXE", "\\VarFileInfo\\Translation"),
              std::string("\x09\x04\xE4\x04"));
    // The value keeps its closing zero, so the expected string needs the explicit length 5;
    // without it, it would end after "Beta".
    EXPECT_EQ(machine.QueryFileVersionValue("C:\\Beta\\beta.exe",
                                            "\\StringFileInfo\\040904E4\\ProductName"),
              std::string("Beta\0", 5));
    EXPECT_EQ(machine.QueryFileVersionValue("C:\\Beta\\other.exe", "\\"), std::nullopt);
}

} // namespace
} // namespace quillery
