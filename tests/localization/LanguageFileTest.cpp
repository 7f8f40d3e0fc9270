/*
 * Checks how a language file gets from disk into a TStrHolder and back to disk. The fixture
 * registers three English messages, and the loading tests put their .lng files into the
 * "Languages" folder, where Load finds them by language name alone. The saving tests bypass the
 * store: they compare the raw bytes written by SaveLanguageFile. SplitLines is checked by itself
 * on plain strings.
 */
#include "localization/LanguageFile.h"
#include "localization/StrHolder.h"
#include "support/ProgramHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace quillery {
namespace {

// A program folder of the test's own with an empty "Languages" folder.
class LanguageFileTest : public testing::Test {
protected:
    // These English texts are what a lookup falls back on when a loaded file has no text for the
    // key.
    LanguageFileTest() {
        Holder.RegisterMessage("Help", "&Help");
        Holder.RegisterMessage("TXTComputer", "Computer");
        Holder.RegisterMessage("Total", "Total");
    }

    // The bytes carry their own line ends, since those are part of what the tests vary.
    void WriteLanguage(const std::string& name, const std::string& bytes) const {
        test_support::WriteFile(Root / "Languages" / (name + ".lng"), bytes);
    }
    static std::string ReadBytes(const std::filesystem::path& path) {
        return test_support::ReadFile(path);
    }

    // Home has to stay above Root: members are initialised in declaration order, and Root is taken
    // from Home.
    const test_support::TProgramHome Home{"Languages"};
    const std::filesystem::path Root = Home.Path();
    TStrHolder Holder;
};

TEST_F(LanguageFileTest, TheFileLiesInTheProgramsLanguagesFolder) {
    EXPECT_EQ(LanguageFilePath("German"), (Root / "Languages" / "German.lng").string());
}

TEST_F(LanguageFileTest, LoadReadsTheLanguagesFileOverTheStore) {
    // "Help" and "Total" come twice and the later line wins, with or without spaces around "=".
    // The empty "TXTComputer" line leaves the English text. The byte \xE4 alone is not valid UTF-8
    // and must come through unconverted.
    WriteLanguage("German", "# Messages\r\nHelp = &Hilfe\r\nTotal = Summe\r\n"
                            "Help = H&ilfe\r\nTXTComputer = \r\nTotal=Ges\xE4mt\r\n");
    EXPECT_TRUE(Holder.Load("German"));
    EXPECT_EQ(Holder.GetItem("help"), "H&ilfe");
    EXPECT_EQ(Holder.GetItem("TXTComputer"), "Computer");
    EXPECT_EQ(Holder.GetItem("Total"), "Ges\xE4mt");
}

TEST_F(LanguageFileTest, LinesEndingInLineFeedsOrCarriageReturnsAloneAreReadToo) {
    // The last line has no line end at all and still counts.
    WriteLanguage("Mixed", "Help = A\nTotal = B\rTXTComputer = C");
    EXPECT_TRUE(Holder.Load("Mixed"));
    EXPECT_EQ(Holder.GetItem("Help"), "A");
    EXPECT_EQ(Holder.GetItem("Total"), "B");
    EXPECT_EQ(Holder.GetItem("TXTComputer"), "C");
}

TEST_F(LanguageFileTest, AMissingFileChangesNothing) {
    EXPECT_FALSE(Holder.Load("Klingon"));
    EXPECT_EQ(Holder.GetItem("Help"), "&Help");
}

TEST_F(LanguageFileTest, AKeyNoLaterFileHasKeepsTheTextOfTheLastFileThatHadIt) {
    WriteLanguage("German", "Help = &Hilfe\r\nTotal = Summe\r\n");
    WriteLanguage("French", "Help = &Aide\r\n");
    EXPECT_TRUE(Holder.Load("German"));
    // Loading does not reset the store, so "Total" keeps the German text that the French file
    // lacks.
    EXPECT_TRUE(Holder.Load("French"));
    EXPECT_EQ(Holder.GetItem("Help"), "&Aide");
    EXPECT_EQ(Holder.GetItem("Total"), "Summe");
    EXPECT_EQ(Holder.GetItem("TXTComputer"), "Computer");
}

TEST_F(LanguageFileTest, SavedLinesEachEndInCarriageReturnLineFeedAndReadBackWhole) {
    const std::string path = LanguageFilePath("Saved");
    const std::vector<std::string> lines = {"# Messages", "Help = &Hilfe", "", "Total = Ges\xE4mt"};
    ASSERT_TRUE(SaveLanguageFile(path, lines));
    EXPECT_EQ(ReadBytes(path), "# Messages\r\nHelp = &Hilfe\r\n\r\nTotal = Ges\xE4mt\r\n");
    EXPECT_EQ(ReadLanguageFile(path), lines);

    // A shorter second save must leave none of the longer first content behind.
    ASSERT_TRUE(SaveLanguageFile(path, {"Help = X"}));
    EXPECT_EQ(ReadBytes(path), "Help = X\r\n");
}

TEST_F(LanguageFileTest, ASaveIntoAMissingFolderFailsAndLeavesNoFile) {
    const std::string path = (Root / "Missing" / "German.lng").string();
    EXPECT_FALSE(SaveLanguageFile(path, {"Help = X"}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SplitLinesTest, BreaksAtEachKindOfLineEnd) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(SplitLines(""), Lines{});
    EXPECT_EQ(SplitLines("a"), Lines{"a"});
    EXPECT_EQ(SplitLines("a\r\n"), Lines{"a"});
    // "\r\n" is one break, so two in a row enclose one empty line. A break at the very end adds no
    // further line.
    EXPECT_EQ(SplitLines("a\r\n\r\nb"), (Lines{"a", "", "b"}));
    // In the order "\n\r" the two characters are separate breaks, which gives the empty line
    // between "a" and "b".
    EXPECT_EQ(SplitLines("a\n\rb\r"), (Lines{"a", "", "b"}));
}

} // namespace
} // namespace quillery
