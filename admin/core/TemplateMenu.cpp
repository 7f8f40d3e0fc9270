/*
 * Turns file names into menu entries. ListComputerReportTemplates collects a folder's regular
 * files and passes their names to ComputerReportTemplates, which runs AppendKind once per
 * extension on one growing list. The order of those calls is therefore the order of the kinds in
 * the menu, and sorting happens within a kind.
 */
#include "admin/core/TemplateMenu.h"

#include "admin/core/ImageCatalogue.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace quillery {

namespace {

// Templates the lists, the history mail and the web export take by name.
constexpr std::array<std::string_view, 6> ReservedNames = {
    "report.htm", "list.htm", "events.htm", "index.htm", "computers.htm", "vorlen.htm"};

bool HasExtension(const std::string& name, std::string_view extension) {
    // A name that is nothing but the extension is refused, as its caption would have no text; the
    // test also keeps the subtraction below from wrapping.
    return name.size() > extension.size() &&
           SameText(std::string_view(name).substr(name.size() - extension.size()), extension);
}

bool IsReserved(const std::string& name) {
    // The comparison is exact after lowering, so entries of ReservedNames must be in lower case.
    const std::string lower = LowerCase(name);
    return std::find(ReservedNames.begin(), ReservedNames.end(), lower) != ReservedNames.end();
}

void AppendKind(const std::vector<std::string>& fileNames, std::string_view extension,
                int imageIndex, std::vector<TTemplateItem>& items) {
    std::vector<std::string> names;
    for (const std::string& name : fileNames)
        if (HasExtension(name, extension) && !IsReserved(name))
            names.push_back(name);
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareText(a, b) < 0;
    });
    for (std::string& name : names) {
        // Built before the name is moved away: "Office.htm" gives "&Office...".
        std::string caption = "&" + name.substr(0, name.size() - extension.size()) + "...";
        items.push_back({std::move(caption), std::move(name), imageIndex});
    }
}

} // namespace

std::vector<TTemplateItem> ComputerReportTemplates(const std::vector<std::string>& fileNames) {
    std::vector<TTemplateItem> items;
    AppendKind(fileNames, ".htm", imgHtmlTemplate, items);
    AppendKind(fileNames, ".fodt", imgWordTemplate, items);
    AppendKind(fileNames, ".dot", imgWordTemplate, items);
    return items;
}

std::vector<TTemplateItem> ListComputerReportTemplates(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        // A separate code, so that an entry whose kind cannot be read is skipped without ending
        // the loop.
        std::error_code kindError;
        if (it->is_regular_file(kindError))
            names.push_back(it->path().filename().string());
    }
    return ComputerReportTemplates(names);
}

} // namespace quillery
