/*
 * Tests the store that maps message keys to texts. Texts enter by RegisterMessage, Add or
 * LoadLines, lookups ignore the case of the key, and Fill writes the registered messages out as
 * lines. Registration matters beyond lookup: keys that arrive only through Add or a file can be
 * found, but do not appear in RegisteredKeys or in what Fill writes.
 */
#include "localization/StrHolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quillery {
namespace {

TEST(StrHolderTest, KeysAreFoundIgnoringCase) {
    TStrHolder holder;
    holder.RegisterMessage("Help", "&Help");
    holder.RegisterMessage("OK", "OK");
    for (const char* key : {"Help", "help", "HELP", "hElP"})
        EXPECT_EQ(holder.GetItem(key), "&Help") << key;
    // Neither a beginning of a key nor a key with something added may match. GetItem answers an
    // unknown key with an empty text, while Find returns a null pointer.
    EXPECT_EQ(holder.GetItem("Hel"), "");
    EXPECT_EQ(holder.GetItem("Helpx"), "");
    EXPECT_EQ(holder.Find("Unknown"), nullptr);
}

TEST(StrHolderTest, AddReplacesTheTextOfAKnownKeyInAnyCase) {
    TStrHolder holder;
    holder.RegisterMessage("Cancel", "Cancel");
    holder.Add("CANCEL", "Abbrechen");
    EXPECT_EQ(holder.GetItem("Cancel"), "Abbrechen");
    // The registered spelling survives, and the replacement adds no second entry.
    EXPECT_EQ(holder.RegisteredKeys(), std::vector<std::string>{"Cancel"});
}

// Keys arriving in any order, in either case, must all stay reachable through the sorted index
// and keep their own texts when slots are appended out of key order.
TEST(StrHolderTest, EveryKeyStaysReachableWhateverTheOrderOfArrival) {
    std::vector<std::string> keys;
    // 7919 and 1000 share no factor, so the 300 numbers all differ and no Add overwrites an
    // earlier text. The two prefixes mix letter case, for example "KEY_0" and then "Key919".
    for (int i = 0; i < 300; ++i)
        keys.push_back((i % 2 ? "Key" : "KEY_") + std::to_string(i * 7919 % 1000));
    // The fixed seed lets a failing order be repeated on the next run.
    std::shuffle(keys.begin(), keys.end(), std::mt19937(42));
    TStrHolder holder;
    for (const std::string& key : keys)
        holder.Add(key, "text of " + key);
    for (const std::string& key : keys) {
        std::string lower = key;
        // Passing a negative char to tolower is undefined, hence the unsigned parameter.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(holder.GetItem(lower), "text of " + key);
    }
}

TEST(StrHolderTest, LaterLinesWinAndLinesWithoutATextChangeNothing) {
    TStrHolder holder;
    holder.RegisterMessage("Help", "&Help");
    holder.RegisterMessage("TXTComputer", "Computer");
    holder.RegisterMessage("Hardware name", "Hardware name");
    // Spaces around key and text are trimmed, so the second "help" line yields "Hilfe!". The lines
    // after it lack a text, a key or an "=", or are comments, and must not disturb "Computer". The
    // space inside "Hardware name" belongs to the key.
    holder.LoadLines({
        "# Messages",
        "Help = &Hilfe",
        "  help   =   Hilfe!  ",
        "TXTComputer =",
        "TXTComputer = ",
        "TXTComputer",
        "= Rechner",
        "#TXTComputer = Rechner",
        "",
        "Hardware name = Gerätename",
    });
    EXPECT_EQ(holder.GetItem("Help"), "Hilfe!");
    EXPECT_EQ(holder.GetItem("TXTComputer"), "Computer");
    EXPECT_EQ(holder.GetItem("Hardware name"), "Gerätename");
}

// Keys the store did not know before the file: repeated in one file, the last line with a text
// wins, whatever the case of its key; the first spelling stays the key's.
TEST(StrHolderTest, RepeatedNewKeysInOneFileTakeTheirLastText) {
    // The interleaved rows put other keys between the repeats, so a repeat cannot be recognised
    // merely by being next to its twin. In the "B", "a", "b", "A", "c" row, "b" ends as "3" and
    // "a" as "4".
    const struct {
        std::vector<std::string> Lines;
        const char* Key;
        const char* Text;
    } cases[] = {
        {{"New = one", "New = two"}, "new", "two"},
        {{"New = one", "NEW = two", "new = three"}, "New", "three"},
        {{"New = one", "Other = x", "new = two", "Another = y"}, "NEW", "two"},
        {{"New = one", "New =", "New"}, "New", "one"},
        {{"B = 1", "a = 2", "b = 3", "A = 4", "c = 5"}, "b", "3"},
        {{"B = 1", "a = 2", "b = 3", "A = 4", "c = 5"}, "a", "4"},
        {{"Multi = a|b", "multi = c|d"}, "Multi", "c\r\nd"},
    };
    // Each case gets a fresh store, so no text carries over from the row before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        TStrHolder holder;
        holder.RegisterMessage("OK", "OK");
        holder.LoadLines(c.Lines);
        EXPECT_EQ(holder.GetItem(c.Key), c.Text);
        EXPECT_EQ(holder.GetItem("OK"), "OK");
        EXPECT_EQ(holder.RegisteredKeys(), std::vector<std::string>{"OK"});
    }
}

TEST(StrHolderTest, ASecondFileOverTheFirstKeepsWhatItLacks) {
    TStrHolder holder;
    holder.RegisterMessage("Help", "&Help");
    holder.LoadLines({"Help = &Hilfe", "TForm.Caption = Formular", "TForm.lb.Caption = Name"});
    // The empty "help" line does not clear the German text from the first file.
    holder.LoadLines({"tform.caption = Fenster", "help = ", "TOther.Caption = Andere"});
    EXPECT_EQ(holder.GetItem("Help"), "&Hilfe");
    EXPECT_EQ(holder.GetItem("TForm.Caption"), "Fenster");
    EXPECT_EQ(holder.GetItem("TForm.lb.Caption"), "Name");
    EXPECT_EQ(holder.GetItem("TOther.Caption"), "Andere");
}

TEST(StrHolderTest, KeyLinesOfUnregisteredKeysAreStoredButNotRegistered) {
    TStrHolder holder;
    holder.RegisterMessage("OK", "OK");
    // The first "=" ends the key and later ones belong to the text, so "a=b=c" stores "b=c" under
    // "a".
    holder.LoadLines({"TInventoryForm.btFind.Caption = &Suchen", "a=b=c"});
    EXPECT_EQ(holder.GetItem("tinventoryform.btfind.caption"), "&Suchen");
    EXPECT_EQ(holder.GetItem("a"), "b=c");
    EXPECT_EQ(holder.RegisteredKeys(), std::vector<std::string>{"OK"});
}

TEST(StrHolderTest, ABarInAFileTextIsALineBreakAndIsWrittenBackAsABar) {
    TStrHolder holder;
    holder.RegisterMessage("Rewrite", "File exists");
    holder.LoadLines({"Rewrite = Datei existiert|Ersetzen?"});
    EXPECT_EQ(holder.GetItem("Rewrite"), "Datei existiert\r\nErsetzen?");

    std::vector<std::string> lines;
    holder.Fill(lines);
    // One registered message makes three lines: the header, the message and the closing empty
    // line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Rewrite = Datei existiert|Ersetzen?");
}

TEST(StrHolderTest, FillPadsEveryRegisteredKeyToTheLongestAndKeepsEmptyTexts) {
    TStrHolder holder;
    holder.RegisterMessage("OK", "OK");
    holder.RegisterMessage("Hardware name", "");
    holder.RegisterMessage("Days", "days");
    // Registering a key again replaces its text but also lists it again, so Fill writes "OK"
    // twice, both times with "Okay".
    holder.RegisterMessage("OK", "Okay");
    holder.Add("NotRegistered", "ignored");

    std::vector<std::string> lines = {"existing"};
    holder.Fill(lines);
    // Fill appends after what is already there. The longest registered key, "Hardware name", has
    // 13 characters, so "OK" is followed by 11 spaces before the " = ".
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "existing",
                         "# Messages",
                         "OK            = Okay",
                         "Hardware name = ",
                         "Days          = days",
                         "OK            = Okay",
                         "",
                     }));
}

} // namespace
} // namespace quillery
