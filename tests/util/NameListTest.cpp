/*
 * Checks case-insensitive lookup and the splitting of added text into lines.
 */
#include "util/NameList.h"

#include <gtest/gtest.h>

using namespace quillery;

TEST(NameList, IndexOfIgnoresCaseAndFindsTheFirst) {
    TNameList list{"Alpha", "beta", "BETA"};
    EXPECT_EQ(list.IndexOf("BETA"), 1);
    EXPECT_EQ(list.IndexOf("alpha"), 0);
    EXPECT_EQ(list.IndexOf("gamma"), -1);
    // Removing "beta" moves "BETA" down to index 1.
    list.Delete(1);
    EXPECT_EQ(list.IndexOf("beta"), 1);
}

TEST(NameList, AddKeepsEveryItemOnOneLineUnlessTextIsKeptWhole) {
    TNameList split;
    split.Add("first\r\nsecond\n\nfourth\n");
    EXPECT_EQ(split, (TNameList{"first", "second", "", "fourth"}));

    // The mode is not set per list, so it is put back before the check and before other tests.
    SetNameListLineBreakMode(TLineBreakMode::KeepWhole);
    TNameList whole;
    whole.Add("first\r\nsecond");
    SetNameListLineBreakMode(TLineBreakMode::SplitLines);
    EXPECT_EQ(whole, (TNameList{"first\r\nsecond"}));
}
