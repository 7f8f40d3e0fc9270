/*
 * Feeds text and single writes to TMyIniFile and checks what it keeps, finds and renders. Text
 * goes in through SetText or Load, SelectSection or NewSection sets the section that later reads
 * and writes work on, and GetText or Save gives the normalised form back. Table-driven suites
 * cover parsing, lookup, lists, multi-line text and file names, and a fixture with a program
 * folder covers the disk. The last test plays one list of writes into the store and into
 * TMyIniWriter and requires identical text from both.
 */
#include "database/store/MyIniFile.h"
#include "database/store/MyIniWriter.h"

#include "database/DatabaseTestSupport.h"
#include "engine/platform/io/File.h"
#include "support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillery {
namespace {

using test::TProgramFolder;

// Parses into an empty store and renders at once, so a single comparison shows both which lines
// were dropped and how the kept ones were laid out.
std::string Parsed(const std::string& text) {
    TMyIniFile store;
    store.SetText(text);
    return store.GetText();
}

// Text is a std::string, not a C string, so that a case can carry a zero byte. Kept is the whole
// rendered result, not an excerpt.
struct TParseCase {
    const char* Name;
    std::string Text;
    std::string Kept;
};

class MyIniFileParse : public ::testing::TestWithParam<TParseCase> {};

TEST_P(MyIniFileParse, KeepsWhatTheRulesKeep) {
    EXPECT_EQ(Parsed(GetParam().Text), GetParam().Kept);
}

// SectionOrder shows how names compare: ignoring case, History precedes HW because i sorts before
// w, while a plain byte comparison would put HW first. Digits compare as characters, so HW10
// precedes HW2. Repeated names stay separate and keep their order of arrival, so [S], [T], [s]
// becomes [S], [s], [T]. An unindented entry still belongs to the indented header above it and is
// rendered two blanks deep. In NulEndsTheText the explicit length 24 carries the text past the
// embedded zero, where a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Lines, MyIniFileParse,
    ::testing::Values(
        TParseCase{"EqualsInValue", "[S]\r\n Key=a=b\r\n", "[S]\r\n Key=a=b\r\n"},
        TParseCase{"LinesWithoutKeyOrEquals", "[S]\r\n =v\r\n no equals\r\n Key=\r\n",
                   "[S]\r\n Key=\r\n"},
        TParseCase{"BlanksInsideBrackets", "[ General ]\r\n A=1\r\n", "[General]\r\n A=1\r\n"},
        TParseCase{"EntriesBeforeAnySection", "A=1\r\n[S]\r\n B=2\r\n", "[S]\r\n B=2\r\n"},
        TParseCase{"IndentedHeaderBeforeAnySection", " [Sub]\r\n A=1\r\n[S]\r\n B=2\r\n",
                   "[S]\r\n B=2\r\n"},
        TParseCase{"UnindentedLineAfterIndentedHeader", "[S]\r\n [List]\r\nA=1\r\n",
                   "[S]\r\n [List]\r\n  A=1\r\n"},
        TParseCase{"EmptyHeaderChangesNothing", "[S]\r\n A=1\r\n[ ]\r\n B=2\r\n",
                   "[S]\r\n A=1\r\n B=2\r\n"},
        TParseCase{"TabDoesNotIndent", "[S]\r\n\t[Sub]\r\n A=1\r\n", "[S]\r\n[Sub]\r\n A=1\r\n"},
        TParseCase{"KeyTrimmedValueKeepsLeadingBlanks", "[S]\r\n\tKey =  v  \r\n",
                   "[S]\r\n Key=  v\r\n"},
        TParseCase{"OneCharacterLinesSkipped", "[S]\r\n=\r\nA\r\n B=1\r\n", "[S]\r\n B=1\r\n"},
        TParseCase{"AllLineBreaks", "[S]\rA=1\nB=2\r\nC=3", "[S]\r\n A=1\r\n B=2\r\n C=3\r\n"},
        TParseCase{"NulEndsTheText", std::string("[S]\r\n A=1\r\n\0[T]\r\n B=2\r\n", 24),
                   "[S]\r\n A=1\r\n"},
        TParseCase{"SectionOrder", "[HW2]\r\n[HW10]\r\n[History1]\r\n[History0_0]\r\n",
                   "[History0_0]\r\n[History1]\r\n[HW10]\r\n[HW2]\r\n"},
        TParseCase{"RepeatedSectionKept", "[S]\r\n A=1\r\n[T]\r\n[s]\r\n A=2\r\n",
                   "[S]\r\n A=1\r\n[s]\r\n A=2\r\n[T]\r\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A Value of nullopt means that the lookup must fail, either because the section is missing or
// because it has no such key of its own.
struct TLookupCase {
    const char* Name;
    std::string Text;
    std::string Section;
    std::string Key;
    std::optional<std::string> Value;
};

class MyIniFileLookup : public ::testing::TestWithParam<TLookupCase> {};

TEST_P(MyIniFileLookup, FindsTheFirstMatchIgnoringCase) {
    TMyIniFile store;
    store.SetText(GetParam().Text);
    const bool found = store.SelectSection(GetParam().Section);
    if (!GetParam().Value) {
        // Absence has two forms, a section that cannot be selected and a section without the key.
        // The && accepts both and skips ValueExists when there is no section.
        EXPECT_FALSE(found && store.ValueExists(GetParam().Key));
        EXPECT_EQ(store.ReadString(GetParam().Key, "default"), "default");
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(store.ReadString(GetParam().Key, "default"), *GetParam().Value);
}

// Of two equal keys or sections the earlier wins, so K=1 is read and K=2 stays out of reach. An
// entry inside [Sub] is not visible from S.
INSTANTIATE_TEST_SUITE_P(
    Keys, MyIniFileLookup,
    ::testing::Values(
        TLookupCase{"KeyCase", "[General]\r\n hostname=X\r\n", "General", "HostName", "X"},
        TLookupCase{"SectionCase", "[general]\r\n HostName=X\r\n", "General", "HostName", "X"},
        TLookupCase{"FirstOfTwoKeys", "[S]\r\n K=1\r\n K=2\r\n", "S", "K", "1"},
        TLookupCase{"FirstOfTwoSections", "[S]\r\n K=1\r\n[T]\r\n[S]\r\n K=2\r\n", "S", "K", "1"},
        TLookupCase{"SubsectionNotSearched", "[S]\r\n [Sub]\r\n  K=1\r\n", "S", "K", std::nullopt},
        TLookupCase{"MissingSection", "[S]\r\n K=1\r\n", "T", "K", std::nullopt},
        TLookupCase{"AmongManySections",
                    "[A]\r\n[B]\r\n[C]\r\n[D]\r\n K=d\r\n[E]\r\n[F]\r\n[G]\r\n", "d", "k", "d"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Big is 10 times 2^32, so its low 32 bits are zero: cutting it to 32 bits would give 0, whereas
// the expected 7 shows that an out-of-range number counts as malformed and yields the default.
TEST(MyIniFile, ReadsNumbersAndSwitchesOnlyWhenWellFormed) {
    TMyIniFile store;
    store.SetText("[S]\r\n N=-42\r\n Big=42949672960\r\n Empty=\r\n Word=x1\r\n Frac=1.5\r\n"
                  " One=1\r\n Zero=0\r\n True=true\r\n");
    ASSERT_TRUE(store.SelectSection("S"));
    EXPECT_EQ(store.ReadInteger("N", 7), -42);
    EXPECT_EQ(store.ReadInteger("Big", 7), 7);
    EXPECT_EQ(store.ReadInt64("Big", 7), 42949672960);
    // An empty value, a word, a fraction and a missing key all end in the default. Frac must not
    // be read as 1, the digits before its point.
    for (const char* key : {"Empty", "Word", "Frac", "Missing"}) {
        EXPECT_EQ(store.ReadInteger(key, 7), 7) << key;
        EXPECT_EQ(store.ReadBool(key, true), true) << key;
    }
    EXPECT_TRUE(store.ReadBool("One", false));
    EXPECT_FALSE(store.ReadBool("Zero", true));
    // Reading with both defaults proves that the word "true" is not understood as a switch: the
    // result follows the default each time.
    EXPECT_TRUE(store.ReadBool("True", true));
    EXPECT_FALSE(store.ReadBool("True", false));
}

// A write needs a current section. Without one it is dropped silently, and a failed SelectSection
// neither creates the section nor makes later writes land anywhere.
TEST(MyIniFile, WritesWithoutCurrentSectionDoNothing) {
    TMyIniFile store;
    store.WriteString("A", "1");
    store.WriteText("B", "x\ny");
    EXPECT_FALSE(store.SelectSection("General"));
    store.WriteInteger("C", 3);
    EXPECT_EQ(store.GetText(), "");
}

// Sections are rendered sorted, so HW10 comes out before HW2 although it was added later, while
// entries inside a section keep the order in which they were written.
TEST(MyIniFile, WritesGoToTheSectionsInSortedOrder) {
    TMyIniFile store;
    store.NewSection("HW2");
    store.WriteString("Name", "second");
    store.NewSection("HW10");
    store.WriteInteger("Size", -5);
    store.WriteBool("On", true);
    // The IfChanged forms write the first value only if it differs from the second: Same is left
    // out, and Changed is stored as 0, the first value.
    store.WriteBoolIfChanged("Same", false, false);
    store.WriteBoolIfChanged("Changed", false, true);
    // The comparison of strings respects case, unlike that of keys and sections, so "a" against
    // "A" counts as a change.
    store.WriteStringIfChanged("Kept", "a", "A");
    store.WriteStringIfChanged("Dropped", "a", "a");
    store.WriteString("Empty", "");
    EXPECT_EQ(store.GetText(), "[HW10]\r\n Size=-5\r\n On=1\r\n Changed=0\r\n Kept=a\r\n"
                               " Empty=\r\n[HW2]\r\n Name=second\r\n");
}

// NewSection does not reopen a section whose name matches. It adds another one behind it and makes
// that one current, which is why K=2 lands there.
TEST(MyIniFile, NewSectionWithATakenNameComesAfterTheExistingOnes) {
    TMyIniFile store;
    store.SetText("[S]\r\n K=1\r\n");
    store.NewSection("s");
    store.WriteString("K", "2");
    EXPECT_EQ(store.GetText(), "[S]\r\n K=1\r\n[s]\r\n K=2\r\n");
    // Selecting by name goes back to the first section, so the newer [s] can be written right
    // after NewSection but is not found by name later.
    ASSERT_TRUE(store.SelectSection("S"));
    EXPECT_EQ(store.ReadString("K", ""), "1");
}

// A second SetText neither clears the store nor merges equal sections: the new [B] is placed
// behind the old one with its own K. Start from a fresh store to replace the contents.
TEST(MyIniFile, SetTextAddsToWhatIsThere) {
    TMyIniFile store;
    store.SetText("[B]\r\n K=1\r\n");
    store.SetText("[A]\r\n[B]\r\n K=2\r\n");
    EXPECT_EQ(store.GetText(), "[A]\r\n[B]\r\n K=1\r\n[B]\r\n K=2\r\n");
}

TEST(MyIniFile, ReadsTheListOfTheExample) {
    TMyIniFile store;
    store.SetText("[Config]\r\n Port=9997\r\n [Addresses]\r\n  Count=1\r\n  Item0=server1\r\n");
    ASSERT_TRUE(store.SelectSection("Config"));
    // The old element shows that ReadStrings replaces the vector's contents instead of appending
    // to them.
    std::vector<std::string> lines{"left over"};
    EXPECT_TRUE(store.ReadStrings("Addresses", lines));
    EXPECT_EQ(lines, std::vector<std::string>{"server1"});
    // Reading a subsection must leave Config as the current section, otherwise Port would fall
    // back to 0.
    EXPECT_EQ(store.ReadInteger("Port", 0), 9997);
}

// Subsection holds the lines below the [List] header, and Lines is the complete vector expected
// after the call, empty when Result is false.
struct TListCase {
    const char* Name;
    std::string Subsection;
    bool Result;
    std::vector<std::string> Lines;
};

class MyIniFileReadStrings : public ::testing::TestWithParam<TListCase> {};

TEST_P(MyIniFileReadStrings, ReadsCountItems) {
    TMyIniFile store;
    store.SetText("[S]\r\n [List]\r\n" + GetParam().Subsection);
    ASSERT_TRUE(store.SelectSection("S"));
    std::vector<std::string> lines{"left over"};
    // The lower-case name shows that subsections, like sections, are found regardless of case.
    EXPECT_EQ(store.ReadStrings("list", lines), GetParam().Result);
    EXPECT_EQ(lines, GetParam().Lines);
}

// Count is an upper bound and not a promise. With Count=3 and only Item0 the result has one line,
// while Item0 and Item2 give three with an empty one between them. Item3 is beyond a Count of 3,
// Item01 is not taken for Item1, and the first of two equal items wins. Item2000000000 lies below
// its Count yet is ignored, since filling the gap before it would take two billion empty lines.
INSTANTIATE_TEST_SUITE_P(
    Lists, MyIniFileReadStrings,
    ::testing::Values(
        TListCase{"CountZero", "  Count=0\r\n  Item0=x\r\n", false, {}},
        TListCase{"CountMissing", "  Item0=x\r\n", false, {}},
        TListCase{"CountNotANumber", "  Count=two\r\n  Item0=x\r\n", false, {}},
        TListCase{"CountNegative", "  Count=-1\r\n", false, {}},
        TListCase{
            "MissingItemsAfterTheLastAreNotMadeUp", "  Count=3\r\n  Item0=x\r\n", true, {"x"}},
        TListCase{"GapBeforeTheLastItemIsEmpty",
                  "  Count=3\r\n  Item2=c\r\n  Item0=a\r\n",
                  true,
                  {"a", "", "c"}},
        TListCase{"GapsWiderThanTheEntriesAreEmptyLines",
                  "  Count=5\r\n  Item3=d\r\n",
                  true,
                  {"", "", "", "d"}},
        TListCase{"NoItemThereIsNoList", "  Count=2\r\n", false, {}},
        TListCase{"HugeCountReadsTheItemsThere",
                  "  Count=2147483647\r\n  Item0=a\r\n  Item1=b\r\n",
                  true,
                  {"a", "b"}},
        TListCase{"HugeItemNumberIsIgnored",
                  "  Count=2147483647\r\n  Item0=a\r\n  Item2000000000=z\r\n",
                  true,
                  {"a"}},
        TListCase{"ItemsInAnyOrderFirstWins",
                  "  Count=3\r\n  item2=c\r\n  Item0=a\r\n  Item2=z\r\n  Item01=no\r\n"
                  "  Item3=beyond\r\n  Item1=b\r\n",
                  true,
                  {"a", "b", "c"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Failure has two causes here: first no section is selected, then List exists only as a plain
// entry, not as a subsection. The vector is emptied in both.
TEST(MyIniFile, ReadStringsWithoutSectionOrSubsectionIsFalse) {
    TMyIniFile store;
    store.SetText("[S]\r\n List=plain\r\n");
    std::vector<std::string> lines{"left over"};
    EXPECT_FALSE(store.ReadStrings("List", lines));
    EXPECT_TRUE(lines.empty());
    ASSERT_TRUE(store.SelectSection("S"));
    // Refilled because the first call has already emptied it; without this the second check would
    // prove nothing.
    lines = {"left over"};
    EXPECT_FALSE(store.ReadStrings("List", lines));
    EXPECT_TRUE(lines.empty());
}

// Read differs from Written wherever the round trip normalises line breaks or drops the end of the
// text.
struct TTextCase {
    const char* Name;
    std::string Written;
    std::string Read;
};

class MyIniFileText : public ::testing::TestWithParam<TTextCase> {};

// Through the rendered text, as a file would carry it.
TEST_P(MyIniFileText, RoundTripsThroughTheRenderedText) {
    TMyIniFile written;
    written.NewSection("S");
    written.WriteText("Value", GetParam().Written);
    // An entry written after the text checks that a multi-line value neither swallows its
    // neighbour nor spills into it when the result is parsed again.
    written.WriteString("After", "1");
    TMyIniFile read;
    read.SetText(written.GetText());
    ASSERT_TRUE(read.SelectSection("S"));
    EXPECT_EQ(read.ReadText("Value", "default"), GetParam().Read);
    EXPECT_EQ(read.ReadString("After", ""), "1");
}

// Each kind of line break comes back as CR LF, so "a\rb\nc" reads as three lines. Blanks and
// breaks at the very end are lost, but an empty line in the middle stays. Empty text cannot be
// told from a missing value and gives the default. Lines that look like a header or an entry
// survive with their leading blank.
INSTANTIATE_TEST_SUITE_P(
    Values, MyIniFileText,
    ::testing::Values(TTextCase{"Plain", "one line", "one line"}, TTextCase{"Empty", "", "default"},
                      TTextCase{"CrLf", "first\r\nsecond", "first\r\nsecond"},
                      TTextCase{"LfOnly", "first\nsecond\n", "first\r\nsecond"},
                      TTextCase{"MixedBreaks", "a\rb\nc", "a\r\nb\r\nc"},
                      TTextCase{"TrailingBlanksAndBreaks", "first\r\n\r\nthird  \r\n\r\n",
                                "first\r\n\r\nthird"},
                      TTextCase{"LooksLikeAHeader", "[x]\n y=z", "[x]\r\n y=z"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Only the blank and the line break are cut from the end. A trim that removed control characters
// as well would lose the 0x1f and return "x".
TEST(MyIniFile, ReadTextCutStopsAtUnitSeparator) {
    TMyIniFile store;
    store.NewSection("S");
    store.WriteText("Value", "x\x1f \r\n");
    EXPECT_EQ(store.ReadText("Value", ""), "x\x1f");
}

// Without a selected section the default is returned. Within S the subsection takes precedence
// over the plain entry of the same name, and a list with Count=0 gives empty text, not the
// default.
TEST(MyIniFile, ReadTextOfAnEmptyListIsEmpty) {
    TMyIniFile store;
    store.SetText("[S]\r\n Value=plain\r\n [Value]\r\n  Count=0\r\n");
    EXPECT_EQ(store.ReadText("Value", "default"), "default");
    ASSERT_TRUE(store.SelectSection("S"));
    EXPECT_EQ(store.ReadText("Value", "default"), "");
}

// WriteString puts the value into the text as it is, so the part after the break is parsed as a
// line of its own and becomes the entry "second". Values with line breaks belong in WriteText.
TEST(MyIniFile, WriteStringWithALineBreakSplitsWhenReadBack) {
    TMyIniFile written;
    written.NewSection("S");
    written.WriteString("Value", "first\r\nsecond=part");
    TMyIniFile read;
    read.SetText(written.GetText());
    ASSERT_TRUE(read.SelectSection("S"));
    EXPECT_EQ(read.ReadString("Value", ""), "first");
    EXPECT_EQ(read.ReadString("second", ""), "part");
}

// GoogleTest builds the fixture anew for each test, so neither files nor recorded calls carry over
// from one to the next.
class MyIniFileOnDisk : public ::testing::Test {
protected:
    TProgramFolder Folder;
    test_support::TScriptedInteraction User;
};

// The input uses bare LF and unsorted sections. The file must hold the normalised form, with [b]
// after [B] because their names are equal apart from case.
TEST_F(MyIniFileOnDisk, SaveWritesTheRenderedTextAndLoadReadsItBack) {
    TMyIniFile written("Inventory\\Config.ini");
    written.SetText("[B]\n K=2\n [L]\n  Count=1\n  Item0=x\n[A]\n K=1\n[b]\n K=3\n");
    ASSERT_TRUE(written.Save(true));
    EXPECT_EQ(TProgramFolder::Read(Folder.Inventory() / "Config.ini"),
              "[A]\r\n K=1\r\n[B]\r\n K=2\r\n [L]\r\n  Count=1\r\n  Item0=x\r\n"
              "[b]\r\n K=3\r\n");

    // Written with a backslash and read with a slash: both spellings must lead to the same file.
    TMyIniFile read("Inventory/Config.ini");
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.GetText(), written.GetText());
    EXPECT_TRUE(User.Calls().empty());
    // Exactly one directory entry may remain, so a save must not leave a helper file beside the
    // result.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Inventory()),
                            std::filesystem::directory_iterator()),
              1);
}

// Load reports a missing file by its return value alone, and a failed load must not clear what the
// store already holds.
TEST_F(MyIniFileOnDisk, LoadOfAMissingFileIsFalseAndKeepsTheStore) {
    TMyIniFile store("Missing.ini");
    store.SetText("[S]\r\n K=1\r\n");
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(store.GetText(), "[S]\r\n K=1\r\n");
}

TEST_F(MyIniFileOnDisk, FailedSaveLeavesTheOldFileAndTellsOnlyWhenAsked) {
    const auto path = Folder.Inventory() / "Config.ini";
    // A folder in the file's place, holding a file, makes the save fail.
    std::filesystem::create_directory(path);
    TProgramFolder::Write(path / "Old.ini", "[Old]\r\n K=1\r\n");
    TMyIniFile store("Inventory\\Config.ini");
    store.SetText("[New]\r\n");
    EXPECT_FALSE(store.Save(false));
    EXPECT_TRUE(User.Calls().empty());
    EXPECT_FALSE(store.Save(true));
    // One recorded call after two failed saves: Save(false) stayed silent. The message carries the
    // resolved path from FileName(), not the name given to the constructor.
    EXPECT_EQ(User.Calls(),
              std::vector<std::string>{"error: Unable to write file\r\n" + store.FileName()});
    EXPECT_EQ(TProgramFolder::Read(path / "Old.ini"), "[Old]\r\n K=1\r\n");
}

// Save does not create missing folders. It fails and leaves the disk as it was.
TEST_F(MyIniFileOnDisk, SaveIntoAMissingFolderFails) {
    TMyIniFile store("NoSuchFolder\\Config.ini");
    store.SetText("[S]\r\n");
    EXPECT_FALSE(store.Save(false));
    EXPECT_FALSE(std::filesystem::exists(Folder.Root / "NoSuchFolder"));
}

struct TNameCase {
    const char* Name;
    std::string Given;
    std::string Expected; // "<program>" and "<home>" stand for those folders
};

class MyIniFileName : public ::testing::TestWithParam<TNameCase> {};

TEST_P(MyIniFileName, ResolvesLikeTheProgramDoes) {
    TProgramFolder folder;
    // Falls back to the root folder when HOME is not set, in step with the separator rule below.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "/";
    std::string expected = GetParam().Expected;
    // The 9 is the length of "<program>", as the 6 below is that of "<home>".
    if (expected.rfind("<program>", 0) == 0)
        expected = folder.Root.string() + "/" + expected.substr(9);
    // A home of "/" already ends in a separator, so adding another would expect
    // "//Data/Inventory.ini" instead of "/Data/Inventory.ini".
    if (expected.rfind("<home>", 0) == 0)
        expected = home + (home.back() == '/' ? "" : "/") + expected.substr(6);
    EXPECT_EQ(TMyIniFile(GetParam().Given).FileName(), expected);
}

// Outer blanks are trimmed first, and a name of blanks alone stays empty instead of becoming the
// program folder. A drive path loses its drive and moves below the home folder. Doubled separators
// collapse inside a relative path, but the leading pair of a network path has to stay.
INSTANTIATE_TEST_SUITE_P(
    Names, MyIniFileName,
    ::testing::Values(TNameCase{"Empty", "   ", ""},
                      TNameCase{"Ftp", "  FTP://host/Inventory.ini ", "FTP://host/Inventory.ini"},
                      TNameCase{"DrivePath", "C:\\Data\\Inventory.ini", "<home>Data/Inventory.ini"},
                      TNameCase{"NetworkPath", "\\\\server\\share\\x.ini", "//server/share/x.ini"},
                      TNameCase{"NativeAbsolute", "/srv/quillery/x.ini", "/srv/quillery/x.ini"},
                      TNameCase{"Relative", " Inventory.ini ", "<program>Inventory.ini"},
                      TNameCase{"Backslashes", "Inventory\\PC1.ini", "<program>Inventory/PC1.ini"},
                      TNameCase{"Slashes", "Templates/Report.htm", "<program>Templates/Report.htm"},
                      TNameCase{"DoubledSeparators", "Inventory\\\\PC1.ini",
                                "<program>Inventory/PC1.ini"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace quillery

namespace quillery {
namespace {

// One write of a file written whole; applied alike to the store and to the direct writer.
struct TWrite {
    // Kind decides which fields count: Number for Integer, Value for String and Text, and Key
    // alone for Section.
    enum { Section, String, Integer, Text } Kind;
    std::string Key;
    std::string Value;
    std::int64_t Number = 0;
};

// A template, so that the store and the writer need only offer the same method names and no common
// base class.
template <typename TTarget> void Apply(TTarget& target, const std::vector<TWrite>& writes) {
    for (const TWrite& write : writes)
        switch (write.Kind) {
        case TWrite::Section:
            target.NewSection(write.Key);
            break;
        case TWrite::String:
            target.WriteString(write.Key, write.Value);
            break;
        case TWrite::Integer:
            target.WriteInteger(write.Key, write.Number);
            break;
        case TWrite::Text:
            target.WriteText(write.Key, write.Value);
            break;
        }
}

TEST(MyIniWriter, WritesTheTextTheStoreWouldSave) {
    // The list gathers what could tell the two apart: an entry before any section, names equal
    // apart from case, a section that comes twice, an entry following a multi-line text, and a
    // name with non-ASCII letters.
    const std::vector<TWrite> writes = {
        {TWrite::String, "Before", "any section"},
        {TWrite::Section, "General", ""},
        {TWrite::String, "HostName", "WS-017"},
        {TWrite::Section, "SW10", ""},
        {TWrite::Text, "Notes", "first line\r\nsecond line\nthird\r"},
        {TWrite::String, "Name", "after the list"},
        {TWrite::Section, "sw2", ""},
        {TWrite::Integer, "EditorID", "", -12},
        {TWrite::Text, "Empty", ""},
        {TWrite::Text, "Plain", "one line"},
        {TWrite::Section, "SW2", ""},
        {TWrite::String, "Name", "same name, later"},
        {TWrite::Section, "General", ""},
        {TWrite::String, "HostName", "a second General"},
        {TWrite::Section, "DateTime", ""},
        {TWrite::String, "DateTime", "2026-12-20 10:00:00"},
        {TWrite::Section, "Älter", ""},
        {TWrite::Section, "History0_1", ""},
        {TWrite::Integer, "EventType", "", 2},
        {TWrite::Section, "History0", ""},
        {TWrite::String, "Time", "x=y"},
    };
    TMyIniFile store;
    Apply(store, writes);
    TMyIniWriter writer;
    Apply(writer, writes);
    // The expectation is the store's own output rather than a literal, so a change in how the
    // store renders must be matched in the writer.
    EXPECT_EQ(writer.GetText(), store.GetText());
    EXPECT_EQ(TMyIniWriter().GetText(), "");
}

} // namespace
} // namespace quillery
