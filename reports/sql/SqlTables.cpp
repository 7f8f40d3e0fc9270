/*
 * Holds the fixed layout of the export tables and fits values to it. MakeTables builds the array
 * once, on the first call of SqlTables, and SqlTableDef picks an entry by the enum's number.
 * SqlText takes a column's width from there and lets CutToCharacters shorten the text, counting
 * characters and not bytes. MemorySizeFromText stands apart from the tables and turns a memory
 * text into a number.
 */
#include "reports/sql/SqlTables.h"

#include <charconv>

namespace quillery {

namespace {

constexpr auto Int = TSqlColumnType::Integer;
constexpr auto Text = TSqlColumnType::Text;
constexpr auto Time = TSqlColumnType::DateTime;

// An integer column has width 0, so a text passed through SqlText for it would come out empty.
TSqlColumn Id(std::string_view name) {
    return {name, Int, 0};
}

TSqlColumn Str(std::string_view name, std::size_t width) {
    return {name, Text, width};
}

const TSqlColumn Host = Str("COMPUTER_NAME", 64);

// The entries must stand in the order of TSqlTable, since SqlTableDef uses the enum value as
// index; a swapped pair would still compile but give each of the two tables the other's columns.
// The last number counts leading values: with 2, SOFTWARE has ID and COMPUTER_NAME on the first
// value line and its other four values on lines of their own.
std::array<TSqlTableDef, SqlTableCount> MakeTables() {
    return {{
        {"DEPARTMENTS", {Id("ID"), Str("DEPARTMENT_NAME", 64)}, 2},
        {"COMPUTERS",
         {Host,
          Id("DEPARTMENT_ID"),
          Str("USER_NAME", 128),
          Str("IP_ADDRESSES", 128),
          Str("MAC_ADDRESSES", 128),
          Str("WINDOWS_NAME", 128),
          Str("WINDOWS_SP", 64),
          Id("DISK_TOTAL"),
          Id("DISK_FREE"),
          Id("PROCESSOR_COUNT"),
          Id("PROCESSOR_SPEED"),
          Id("MEMORY_SIZE"),
          {"COLLECT_TIME", Time, 0}},
         1},
        {"CLASSES", {Str("CLASS_NAME", 16), Str("CLASS_COMMENT", 128)}, 2},
        {"HARDWARE", {Id("ID"), Host, Str("CLASS_NAME", 16), Str("HARDWARE_NAME", 128)}, 4},
        {"SOFTWARE",
         {Id("ID"), Host, Str("SOFTWARE_NAME", 128), Str("VERSION", 128), Str("DEVELOPER", 128),
          Str("HOME_PAGE", 128)},
         2},
        {"HISTORY",
         {Id("ID"),
          Host,
          {"EVENT_TIME", Time, 0},
          Str("SOURCE_TYPE", 8),
          Str("CLASS_NAME", 16),
          Str("OLD_VALUE", 128),
          Str("NEW_VALUE", 128)},
         2},
        {"ADDITIONAL_EDITORS", {Id("ID"), Str("EDITOR_NAME", 128)}, 1},
        {"ADDITIONAL_VALUES", {Id("ID"), Host, Id("EDITOR_ID"), Str("CUR_VALUE", 128)}, 3},
        {"USER_EDITORS", {Id("ID"), Str("EDITOR_NAME", 128)}, 1},
        {"USERS", {Id("ID"), Host, Str("USER_NAME", 128)}, 2},
        {"USER_VALUES", {Id("ID"), Host, Id("EDITOR_ID"), Id("USER_ID"), Str("CUR_VALUE", 128)}, 4},
        {"JOURNALS", {Id("ID"), Str("JOURNAL_NAME", 128)}, 1},
        {"JOURNAL_EDITORS", {Id("ID"), Id("JOURNAL_ID"), Str("EDITOR_NAME", 128)}, 2},
        {"JOURNAL_RECORDS", {Id("ID"), Host, Id("JOURNAL_ID"), Str("RECORD_NAME", 128)}, 3},
        {"JOURNAL_VALUES",
         {Id("ID"), Host, Id("JOURNAL_ID"), Id("RECORD_ID"), Id("EDITOR_ID"),
          Str("CUR_VALUE", 128)},
         5},
    }};
}

// In UTF-8 the bytes after the first of a sequence have the form 10xxxxxx, so the other bytes each
// start a character.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

const std::array<TSqlTableDef, SqlTableCount>& SqlTables() {
    static const std::array<TSqlTableDef, SqlTableCount> tables = MakeTables();
    return tables;
}

const TSqlTableDef& SqlTableDef(TSqlTable table) {
    return SqlTables()[static_cast<std::size_t>(table)];
}

std::string CutToCharacters(std::string_view text, std::size_t width) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i]))
            continue;
        // Tested at a start byte before it is counted, so the cut falls behind the complete last
        // character. For "aéb" and width 2 the "b" at byte 3 ends the loop and the three bytes of
        // "aé" are kept.
        if (characters == width)
            return std::string(text.substr(0, i));
        ++characters;
    }
    return std::string(text);
}

// A column index outside the table makes at() throw std::out_of_range.
TSqlValue SqlText(TSqlTable table, std::size_t column, std::string_view text) {
    return CutToCharacters(text, SqlTableDef(table).Columns.at(column).Width);
}

std::int64_t MemorySizeFromText(std::string_view text) {
    if (text.size() < 3)
        return 0;
    const std::string_view number = text.substr(0, text.size() - 3);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars skips no blanks and stops at the first character that is no digit, so "512 Mb"
    // gives 512, while "1.5 Mb" stops at the dot and gives 0, as does a number too large for 64
    // bits.
    if (error != std::errc() || end != number.data() + number.size())
        return 0;
    return value;
}

} // namespace quillery
