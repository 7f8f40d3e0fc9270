// The texts of the tab-separated files: which files there are, in writing order, with the
// names they are written under, and the header and lines of each.
#pragma once

#include "reports/sql/SqlRows.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TICPEditors;

enum class TTabFileKind { Computers, Hardware, Software, History, Users, Journal };

struct TTabFile {
    TTabFileKind Kind = TTabFileKind::Computers;
    // The file's name without ".txt"; a journal's file lies in the "Journals" folder.
    std::string Name;
    // The journal of a journal's file; else none.
    const TICPEditors* Journal = nullptr;
};

// "Computers", "Hardware", "Software", "History", "Users", then one file per journal in
// definition order, named after the journal. A journal named like an earlier one (letter case
// aside, as the files of Windows are) is named "<name> (<journal ID>)" instead.
std::vector<TTabFile> TabFiles(const TJournals& journals);

// Whether the name, with ".txt" appended, names a file in the folder itself on Linux and on
// Windows alike: a usable host file name (no separator, drive colon, wildcard or control
// character, not "." or "..", not a device name such as CON, NUL, COM1 or LPT1 whatever
// follows it after a dot) that does not end with a blank or a dot, which Windows drops.
bool IsUsableFileName(std::string_view name);

// The header line and one line per item, fields separated by tabs, every line ending with
// CR LF. Values stand as they are.
std::string TabFileText(const TSqlRowSource& source, const TTabFile& file);

} // namespace quillery
