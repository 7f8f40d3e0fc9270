/*
 * Checks the rules that values must meet before they go into the SQL tables, and the table
 * definitions themselves. Text is cut to its column's width in characters, memory sizes are turned
 * from text into numbers, and the last test walks through every definition for consistency.
 */
#include "reports/sql/SqlTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillery {
namespace {

TEST(SqlTables, CutToCharactersCountsCharactersAndKeepsUtf8Whole) {
    // Width counts code points: the last two rows keep a four-byte character whole at width 3 and
    // drop it whole at width 2.
    const struct {
        const char* Text;
        std::size_t Width;
        const char* Expected;
    } cases[] = {
        {"", 3, ""},
        {"abc", 3, "abc"},
        {"abcd", 3, "abc"},
        {"abc", 0, ""},
        // "ü" is two bytes and "€" three, each one character.
        {"\xC3\xBC\xC3\xBC\xC3\xBC", 2, "\xC3\xBC\xC3\xBC"},
        {"a\xE2\x82\xAC"
         "b",
         2, "a\xE2\x82\xAC"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 5, "\xE2\x82\xAC\xE2\x82\xAC"},
        {"ab\xF0\x9F\x98\x80", 3, "ab\xF0\x9F\x98\x80"},
        {"ab\xF0\x9F\x98\x80x", 2, "ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutToCharacters(c.Text, c.Width), c.Expected) << c.Text << " " << c.Width;
}

TEST(SqlTables, TextValuesAreCutToTheirColumnWidth) {
    const std::string longList(300, '1');
    // Column indexes start at zero, so 3 is IP_ADDRESSES in COMPUTERS and SOURCE_TYPE in HISTORY.
    const TSqlValue ips = SqlText(TSqlTable::Computers, 3, longList);
    EXPECT_EQ(std::get<std::string>(ips), std::string(128, '1'));
    const TSqlValue source = SqlText(TSqlTable::History, 3, "Software-and-more");
    EXPECT_EQ(std::get<std::string>(source), "Software");
}

TEST(SqlTables, MemorySizeDropsTheUnitAndIsZeroWhenNoNumberRemains) {
    // The last three characters go whatever they are: "1024Mb" without a blank leaves "102", and
    // "7" leaves nothing. What remains must be a number as a whole, so "12x" gives 0 and not 12.
    const struct {
        const char* Text;
        std::int64_t Expected;
    } cases[] = {
        {"512 Mb", 512}, {"16384 Mb", 16384}, {" Mb", 0},    {"Mb", 0},       {"7", 0},
        {"", 0},         {"many Mb", 0},      {"12x Mb", 0}, {"1024Mb", 102},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemorySizeFromText(c.Text), c.Expected) << c.Text;
}

TEST(SqlTables, FifteenDistinctTablesWithNamedTypedColumns) {
    // A set drops repeated names, so its size reaches SqlTableCount only when no two tables share
    // one.
    std::set<std::string_view> names;
    for (const TSqlTableDef& def : SqlTables()) {
        names.insert(def.Name);
        EXPECT_GE(def.FirstLineValues, 1u) << def.Name;
        EXPECT_LE(def.FirstLineValues, def.Columns.size()) << def.Name;
        // Works in both directions: a text column without a width fails, and so does a width on a
        // column of another type.
        for (const TSqlColumn& column : def.Columns)
            EXPECT_EQ(column.Width > 0, column.Type == TSqlColumnType::Text)
                << def.Name << "." << column.Name;
    }
    EXPECT_EQ(names.size(), SqlTableCount);
    EXPECT_EQ(SqlTableDef(TSqlTable::JournalValues).Name, "JOURNAL_VALUES");
    EXPECT_EQ(SqlTableDef(TSqlTable::Computers).Columns.size(), 13u);
}

} // namespace
} // namespace quillery
