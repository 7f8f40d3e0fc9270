/*
 * Brings a translated file up to date with the current English lines through Upgrage, which edits
 * the file's lines in place and returns two counts: keys removed, then keys added. Keys are
 * matched without regard to case, and translated texts are kept. Added lines go to the end below a
 * version marker.
 */
#include "localization/LanguageUpgrade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillery {
namespace {

using Lines = std::vector<std::string>;

// Four of these lines hold keys; the comments and empty lines count as neither missing nor
// obsolete.
const Lines Current = {
    "# Messages",
    "Help        = &Help",
    "OK          = OK",
    "Cancel      = Cancel",
    "",
    "# TInventoryForm",
    "TInventoryForm.btFind.Caption = &Find",
    "",
};

TEST(LanguageUpgradeTest, AFileWithEveryCurrentKeyAndNoOtherStaysAsItIs) {
    const Lines file = {
        "# Messages",
        "help = &Hilfe",
        "OK = OK",
        "CANCEL = Abbrechen",
        "",
        "# my comment",
        "tinventoryform.btfind.caption = &Suchen",
    };
    // Upgrage works on a copy so that the untouched lines remain for the comparison.
    Lines upgraded = file;
    EXPECT_EQ(Upgrage(upgraded, Current), (TUpgradeCounts{0, 0}));
    EXPECT_EQ(upgraded, file);
}

TEST(LanguageUpgradeTest, ObsoleteKeysGoAndNewKeysFollowTheMarker) {
    Lines file = {
        "# Messages", "Help = &Hilfe", "Obsolete = Alt", "Cancel = Abbrechen", "# TInventoryForm",
    };
    // "Obsolete" goes, and "OK" and the button caption are missing, hence 1 and 2. Added lines are
    // copied from the current text with their padding and in its order, but without their section
    // header.
    EXPECT_EQ(Upgrage(file, Current), (TUpgradeCounts{1, 2}));
    EXPECT_EQ(file, (Lines{
                        "# Messages",
                        "Help = &Hilfe",
                        "Cancel = Abbrechen",
                        "# TInventoryForm",
                        "",
                        "# 1.0.1",
                        "",
                        "OK          = OK",
                        "TInventoryForm.btFind.Caption = &Find",
                    }));
}

TEST(LanguageUpgradeTest, AFileEndingInAnEmptyLineGetsNoSecondOne) {
    Lines file = {"Help = &Hilfe", "Cancel = Abbrechen", "Gone = Weg", ""};
    const Lines current = {"Help = &Help", "Cancel = Cancel", "OK = OK", "Days = days"};
    EXPECT_EQ(Upgrage(file, current), (TUpgradeCounts{1, 2}));
    // The file's own last empty line already separates the marker from the keys, so none is put
    // before it.
    EXPECT_EQ(file, (Lines{"Help = &Hilfe", "Cancel = Abbrechen", "", "# 1.0.1", "", "OK = OK",
                           "Days = days"}));
}

// An empty key line of the current text is a message without a text; it still belongs to the
// program and is neither an obsolete nor a missing key.
TEST(LanguageUpgradeTest, KeysCountWhetherOrNotTheyHaveAText) {
    Lines file = {"Help =", "Stale ="};
    const Lines current = {"Help = &Help", "Empty = ", "# Not a key = x", "no key line"};
    // "Stale" is removed and "Empty" added. The comment containing "=" and the line without "="
    // are not taken for keys.
    EXPECT_EQ(Upgrage(file, current), (TUpgradeCounts{1, 1}));
    EXPECT_EQ(file, (Lines{"Help =", "", "# 1.0.1", "", "Empty = "}));
}

TEST(LanguageUpgradeTest, AnEmptyFileTakesTheMarkerAndEveryKey) {
    Lines file;
    EXPECT_EQ(Upgrage(file, {"Help = &Help"}), (TUpgradeCounts{0, 1}));
    // With nothing above it, the marker needs no empty line before it.
    EXPECT_EQ(file, (Lines{"# 1.0.1", "", "Help = &Help"}));
}

} // namespace
} // namespace quillery
