// The "&Computer" sub-menu of the report menu as data: the computer-report templates of the
// "Templates" folder with their captions, images and files, without the templates other
// reports and exports use.
#pragma once

#include <string>
#include <vector>

namespace quillery {

struct TTemplateItem {
    // "&", the file name without its extension, "...".
    std::string Caption;
    // The file's own name, kept as it is spelled on disk.
    std::string FileName;
    // imgHtmlTemplate for "*.htm", imgWordTemplate for the word processor's "*.fodt" and
    // "*.dot".
    int ImageIndex = 0;
};

// From the names of the folder's files: every "*.htm" (the extension in any letter case) in
// the shared case-insensitive order, then every "*.fodt", then every "*.dot" the same way; the
// names other parts reserve ("Report.htm", "List.htm" ...) are left out in any letter case.
std::vector<TTemplateItem> ComputerReportTemplates(const std::vector<std::string>& fileNames);

// The same for the regular files of a folder; none when the folder cannot be read.
std::vector<TTemplateItem> ListComputerReportTemplates(const std::string& folder);

} // namespace quillery
