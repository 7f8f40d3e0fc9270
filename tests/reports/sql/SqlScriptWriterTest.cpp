/*
 * Pins down the exact text that rows become in an SQL script, byte for byte. One test keeps the
 * options fixed and walks through rows of different tables; the other keeps the row fixed and
 * walks through separators, checking along the way that ApplyTerminator gives ready-made schema
 * text the same statement endings. Both get their options from one helper with a stand-alone date
 * formatter, so no expected string depends on the date syntax of a real database.
 */
#include "reports/sql/SqlScriptWriter.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

// The formatter returns its own quotes and the expected scripts show them once, so the writer has
// to insert its result unchanged. The cast drops the time of day: 37975.5 becomes 'day 37975'.
TSqlScriptOptions Options(bool custom, std::string separator) {
    TSqlScriptOptions options;
    options.FormatDateTime = [](double value) {
        return "'day " + std::to_string(static_cast<long>(value)) + "'";
    };
    options.CustomSeparator = custom;
    options.Separator = std::move(separator);
    return options;
}

// AppendInsertStatement adds to the string it is given, so starting from an empty one leaves
// exactly one statement to compare.
std::string Script(const TSqlRow& row, const TSqlScriptOptions& options) {
    std::string script;
    AppendInsertStatement(script, row, options);
    return script;
}

TEST(SqlScriptWriter, LaysOutEachTableAsWritten) {
    // A separator is set here but switched off; the expected scripts end in a semicolon, so the
    // flag decides and not the text.
    const TSqlScriptOptions semicolon = Options(false, "/");
    // A monostate becomes NULL while an empty string stays ''. An apostrophe is doubled, and a
    // line break inside a value is joined in through CHR calls, so no literal spans two lines. The
    // number of values on the first line depends on the table: HISTORY puts ID and COMPUTER_NAME
    // there and then gives each value a line, HARDWARE keeps all four together.
    const struct {
        TSqlRow Row;
        const char* Expected;
    } cases[] = {
        {{TSqlTable::Departments, {std::int64_t{1}, std::string("O'Neil's")}},
         "\r\nINSERT INTO DEPARTMENTS (ID, DEPARTMENT_NAME) VALUES (\r\n"
         "  1, 'O''Neil''s');\r\n"},
        {{TSqlTable::Computers,
          {std::string("pc-1"), std::monostate{}, std::string("ann"), std::string("10.0.0.1"),
           std::string(""), std::string("Win"), std::string("SP1"), std::int64_t{2048},
           std::int64_t{1024}, std::monostate{}, std::monostate{}, std::int64_t{0},
           TSqlDateTime{37975.5}}},
         "\r\nINSERT INTO COMPUTERS (COMPUTER_NAME, DEPARTMENT_ID, USER_NAME, IP_ADDRESSES, "
         "MAC_ADDRESSES, WINDOWS_NAME, WINDOWS_SP, DISK_TOTAL, DISK_FREE, PROCESSOR_COUNT, "
         "PROCESSOR_SPEED, MEMORY_SIZE, COLLECT_TIME) VALUES (\r\n"
         "  'pc-1',\r\n  NULL,\r\n  'ann',\r\n  '10.0.0.1',\r\n  '',\r\n  'Win',\r\n  'SP1',\r\n"
         "  2048,\r\n  1024,\r\n  NULL,\r\n  NULL,\r\n  0,\r\n  'day 37975');\r\n"},
        {{TSqlTable::Hardware,
          {std::int64_t{3}, std::string("pc-1"), std::string("Monitor"), std::string("Wide")}},
         "\r\nINSERT INTO HARDWARE (ID, COMPUTER_NAME, CLASS_NAME, HARDWARE_NAME) VALUES (\r\n"
         "  3, 'pc-1', 'Monitor', 'Wide');\r\n"},
        {{TSqlTable::History,
          {std::int64_t{1}, std::string("pc-1"), TSqlDateTime{2.0}, std::string("Hardware"),
           std::string("Monitor"), std::monostate{}, std::string("Wide")}},
         "\r\nINSERT INTO HISTORY (ID, COMPUTER_NAME, EVENT_TIME, SOURCE_TYPE, CLASS_NAME, "
         "OLD_VALUE, NEW_VALUE) VALUES (\r\n"
         "  1, 'pc-1',\r\n  'day 2',\r\n  'Hardware',\r\n  'Monitor',\r\n  NULL,\r\n"
         "  'Wide');\r\n"},
        {{TSqlTable::UserEditors, {std::int64_t{7}, std::string("Phone")}},
         "\r\nINSERT INTO USER_EDITORS (ID, EDITOR_NAME) VALUES (\r\n  7,\r\n  'Phone');\r\n"},
        {{TSqlTable::JournalValues,
          {std::int64_t{1}, std::string("pc-2"), std::int64_t{4}, std::int64_t{2}, std::int64_t{9},
           std::string("a\r\nb")}},
         "\r\nINSERT INTO JOURNAL_VALUES (ID, COMPUTER_NAME, JOURNAL_ID, RECORD_ID, EDITOR_ID, "
         "CUR_VALUE) VALUES (\r\n"
         "  1, 'pc-2', 4, 2, 9,\r\n  'a' || CHR(13) || CHR(10) || 'b');\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Script(c.Row, semicolon), c.Expected);
}

TEST(SqlScriptWriter, CustomSeparatorEndsStatementsOnItsOwnLineAndSemicolonStaysSemicolon) {
    const TSqlRow row{TSqlTable::Journals, {std::int64_t{2}, std::string("Repair")}};
    // A custom semicolon must give the same text as no custom separator. With any other the
    // semicolon goes and the separator takes a line of its own, as in 'Repair') followed by GO.
    const struct {
        bool Custom;
        const char* Separator;
        const char* Ending;
        const char* Schema;
    } cases[] = {
        {false, "/", "'Repair');\r\n", "drop table A;\r\ncreate table A (X integer);\r\n"},
        {true, ";", "'Repair');\r\n", "drop table A;\r\ncreate table A (X integer);\r\n"},
        {true, "/", "'Repair')\r\n/\r\n",
         "drop table A\r\n/\r\ncreate table A (X integer)\r\n/\r\n"},
        {true, "GO", "'Repair')\r\nGO\r\n",
         "drop table A\r\nGO\r\ncreate table A (X integer)\r\nGO\r\n"},
    };
    for (const auto& c : cases) {
        const TSqlScriptOptions options = Options(c.Custom, c.Separator);
        EXPECT_EQ(
            Script(row, options),
            std::string("\r\nINSERT INTO JOURNALS (ID, JOURNAL_NAME) VALUES (\r\n  2,\r\n  ") +
                c.Ending)
            << c.Separator;
        EXPECT_EQ(ApplyTerminator("drop table A;\r\ncreate table A (X integer);\r\n", options),
                  c.Schema)
            << c.Separator;
    }
}

} // namespace
} // namespace quillery
