// The text of the indented text file: one block per computer with its general data, hardware,
// software, history, additional properties, users and journals, under the captions of the
// language.
#pragma once

#include "reports/sql/SqlRows.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

// Appends one line ending with CR LF: 2 × level blanks, then with a caption the caption and
// ":" padded with blanks to 23 characters at level 0 and to 11 at the other levels (a longer
// caption is never cut), then the value. Nothing is appended for an empty value.
void AppendTextLine(std::string& text, int level, std::string_view caption, std::string_view value);

// "+" for an added item, "-" for a removed one, "*" for a change.
const char* HistoryEventSign(std::int32_t eventType);

// The whole file, every line ending with CR LF. Only the history that passes the source's
// filter, when it has one.
std::string InventoryTextFileText(const TSqlRowSource& source);

} // namespace quillery
