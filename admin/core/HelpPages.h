// Where the pages of a help topic are: one HTML page per topic in the program's "Help" folder,
// or in the current language's own help folder, "Languages/<language>/Help", when it has one.
// A page the language's folder lacks is taken from "Help", so a partial translation still helps.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quillery {

inline constexpr std::string_view DefaultHelpFolder = "Help";
inline constexpr std::string_view HelpFileNotFound = "Help file not found (\"%s\")";

// A topic's page file and the anchor within it: "Inventory" is "Inventory.htm"; "Inventory#Tray"
// is "Inventory.htm" and the anchor "Tray".
struct THelpPage {
    std::string File;
    std::string Anchor;
};
THelpPage HelpTopicPage(std::string_view topic);

// Chooses the help folder for a language: its own folder when that folder exists, else the
// program's; an empty language (the internal English) has the program's.
void SetHelpLanguage(std::string_view language);
// The help folder chosen last, relative to the program's folder.
const std::string& HelpFolder();

using TFileExists = std::function<bool(const std::string& path)>;

// The page of a topic, relative to the program's folder ("Help/Inventory.htm"): in the help
// folder when it is there, else in the program's help folder; when neither holds it, the path
// in the help folder, for the error that names it.
std::string HelpPagePath(std::string_view file, const TFileExists& exists);

} // namespace quillery
