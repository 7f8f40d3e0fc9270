/*
 * Finds the page of a help topic. SetHelpLanguage stores the folder in one process-wide string,
 * and HelpPagePath looks there first, so the language has to be set before pages are looked up.
 */
#include "admin/core/HelpPages.h"

#include "engine/files/ProgramPaths.h"

#include <filesystem>

namespace quillery {

namespace {

std::string& CurrentHelpFolder() {
    static std::string folder(DefaultHelpFolder);
    return folder;
}

} // namespace

THelpPage HelpTopicPage(std::string_view topic) {
    const std::size_t hash = topic.find('#');
    // The first "#" divides the topic: "A#b#c" gives "A.htm" and the anchor "b#c".
    if (hash == std::string_view::npos)
        return {std::string(topic) + ".htm", {}};
    return {std::string(topic.substr(0, hash)) + ".htm", std::string(topic.substr(hash + 1))};
}

void SetHelpLanguage(std::string_view language) {
    std::string folder(DefaultHelpFolder);
    if (!language.empty()) {
        const std::string own = "Languages/" + std::string(language) + "/Help";
        std::error_code error;
        // With the error argument a failed check does not throw and counts as no folder, leaving
        // the default.
        if (std::filesystem::is_directory(ProgramFilePath(own), error))
            folder = own;
    }
    CurrentHelpFolder() = folder;
}

const std::string& HelpFolder() {
    return CurrentHelpFolder();
}

std::string HelpPagePath(std::string_view file, const TFileExists& exists) {
    const std::string page = HelpFolder() + "/" + std::string(file);
    if (exists(ProgramFilePath(page)))
        return page;
    const std::string fallback = std::string(DefaultHelpFolder) + "/" + std::string(file);
    // The second look is skipped when the default folder was the one already searched.
    if (HelpFolder() != DefaultHelpFolder && exists(ProgramFilePath(fallback)))
        return fallback;
    return page;
}

} // namespace quillery
