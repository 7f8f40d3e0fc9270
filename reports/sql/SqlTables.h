// The fifteen tables the inventory is exported into: their names, columns and widths, in the
// order the exports write them, and the typed values of one row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillery {

enum class TSqlTable : std::uint8_t {
    Departments,
    Computers,
    Classes,
    Hardware,
    Software,
    History,
    AdditionalEditors,
    AdditionalValues,
    UserEditors,
    Users,
    UserValues,
    Journals,
    JournalEditors,
    JournalRecords,
    JournalValues,
};
inline constexpr std::size_t SqlTableCount = 15;

enum class TSqlColumnType : std::uint8_t { Integer, Text, DateTime };

struct TSqlColumn {
    std::string_view Name;
    TSqlColumnType Type;
    // The width in characters of a text column; 0 for the others.
    std::size_t Width;
};

struct TSqlTableDef {
    std::string_view Name;
    std::vector<TSqlColumn> Columns;
    // How many leading values the script writes together on the first value line; each later
    // value has a line of its own.
    std::size_t FirstLineValues;
};

// Every table, in the order of TSqlTable, which is the order they are written in.
const std::array<TSqlTableDef, SqlTableCount>& SqlTables();
const TSqlTableDef& SqlTableDef(TSqlTable table);

// A date-time value: days since 1899-12-30, local time.
struct TSqlDateTime {
    double Value = 0;
    bool operator==(const TSqlDateTime&) const = default;
};

// One typed value; std::monostate is NULL.
using TSqlValue = std::variant<std::monostate, std::int64_t, std::string, TSqlDateTime>;

struct TSqlRow {
    TSqlTable Table;
    std::vector<TSqlValue> Values;
};

// The text cut to at most width characters, never inside a UTF-8 sequence.
std::string CutToCharacters(std::string_view text, std::size_t width);

// A text value cut to the width of its column; a text longer than its column would be refused
// by a database, losing the whole row.
TSqlValue SqlText(TSqlTable table, std::size_t column, std::string_view text);

// The memory size in megabytes from the collector's text "<number> Mb": the text without its
// last three characters read as a whole number; 0 when that is no number or the text is shorter.
std::int64_t MemorySizeFromText(std::string_view text);

} // namespace quillery
