/*
 * Checks a set of names kept in order without regard to case. Adding, searching and removing must
 * all agree on that order, so names are looked up in another case than they were added in.
 */
#include "util/SortedNames.h"

#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillery {
namespace {

std::vector<std::string> Names(const TSortedNames& names) {
    return {names.begin(), names.end()};
}

TEST(SortedNamesTest, KeptInCaseInsensitiveOrderAndSearchedIgnoringCase) {
    TSortedNames names;
    // "ALPHA" repeats "Alpha" and the empty name is not taken, so four of the six remain.
    for (const char* name : {"beta", "Alpha", "gamma", "ALPHA", "", "Delta"})
        names.Add(name);
    EXPECT_EQ(Names(names), (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));
    EXPECT_TRUE(names.Contains("GAMMA"));
    EXPECT_FALSE(names.Contains("gamm"));
    EXPECT_FALSE(names.Contains(""));
    EXPECT_TRUE(names.Remove("DELTA"));
    EXPECT_FALSE(names.Remove("Delta"));
    EXPECT_EQ(names.Count(), 3u);
}

TEST(SortedNamesTest, TheListGivenAtConstructionIsSortedAndKeepsTheFirstSpelling) {
    // Digits compare as characters, not as numbers, so "pc10" comes before "PC2".
    const TSortedNames names{"PC2", "pc10", "", "Pc1", "PC1", "pc2"};
    EXPECT_EQ(Names(names), (std::vector<std::string>{"Pc1", "pc10", "PC2"}));
    EXPECT_EQ(names.Get(1), "pc10");
}

// The search must ask the same order the insertion kept, whatever the case of the names.
TEST(SortedNamesTest, EveryNameOfALongMixedCaseSetIsFoundRemovedAndNotFoundAgain) {
    std::vector<std::string> hosts;
    // Multiples of 7 keep all 60 names distinct even when case is ignored.
    for (int i = 0; i < 60; ++i)
        hosts.push_back((i % 3 == 0 ? "WS-" : i % 3 == 1 ? "ws-" : "Srv") + std::to_string(i * 7));
    std::reverse(hosts.begin(), hosts.end());
    TSortedNames names;
    for (const std::string& host : hosts)
        names.Add(host);
    ASSERT_EQ(names.Count(), hosts.size());
    for (const std::string& given : hosts) {
        // Searching in upper case means that names stored as "ws-" or "Srv" never match by exact
        // spelling.
        const std::string host = UpperAscii(given);
        EXPECT_TRUE(names.Contains(host)) << host;
        EXPECT_TRUE(names.Remove(host)) << host;
        EXPECT_FALSE(names.Contains(host)) << host;
    }
    EXPECT_EQ(names.Count(), 0u);
}

} // namespace
} // namespace quillery
