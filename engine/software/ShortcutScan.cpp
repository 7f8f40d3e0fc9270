/*
 * Finds program shortcuts in one special folder of each user profile and passes them through a
 * chain of filters into the software list. ScanProfiles derives the folders from the current
 * user's path, ScanFolder walks them and HandleShortcut decides on each file. The set of names
 * seen lasts as long as the object, so the order of the calls decides which of several shortcuts
 * with the same name is examined.
 */
#include "engine/software/ShortcutScan.h"

#include "engine/software/ShortcutTarget.h"
#include "engine/software/VersionInfo.h"
#include "util/StringUtils.h"

#include <optional>

namespace quillery {

namespace {

constexpr std::uint32_t DirectoryAttribute = 0x10;

bool IsSelfOrParent(const std::string& name) {
    return name == "." || name == "..";
}

// The extension with its dot, after the last folder or drive separator; empty without one.
std::string Extension(const std::string& path) {
    // Searching for separators as well keeps a dot in a folder name from counting: "C:\a.b\run"
    // stops at the backslash and has no extension.
    const std::size_t dot = path.find_last_of(".\\:");
    return dot != std::string::npos && path[dot] == '.' ? path.substr(dot) : "";
}

} // namespace

TShortcutScan::TShortcutScan(Machine& machine, TSoftwareList& software)
    : Host(machine), Software(software), WindowsFolderText(LowerCase(machine.WindowsFolder())) {
    // The closing backslash makes the prefix test in HandleShortcut stop at a folder boundary;
    // without it "c:\windows2\app.exe" would count as inside "c:\windows".
    if (WindowsFolderText.empty() || WindowsFolderText.back() != '\\')
        WindowsFolderText += '\\';
}

void TShortcutScan::ScanProfiles(int folderId, bool withSubfolders) {
    const std::optional<std::string> found = Host.SpecialFolderPath(folderId);
    if (!found)
        return;
    std::string path = *found;
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    // "...\Profiles\Clerk\Start Menu": the tail "\Start Menu", the profiles root "...\Profiles\".
    const std::size_t tailAt = path.rfind('\\');
    if (tailAt == std::string::npos)
        return;
    const std::string profile = path.substr(0, tailAt);
    const std::size_t profileAt = profile.rfind('\\');
    if (profileAt == std::string::npos)
        return;
    const std::string tail = path.substr(tailAt);
    const std::string profilesRoot = profile.substr(0, profileAt + 1);
    // For "C:\Windows\Desktop" the root is "C:\", three characters long; its other folders are not
    // profiles, so they are not searched.
    if (profilesRoot.size() <= 3) {
        ScanFolder(path + "\\", withSubfolders);
        return;
    }
    for (const TFolderEntry& entry : Host.ListFolder(profilesRoot, "*"))
        if (!IsSelfOrParent(entry.Name))
            ScanFolder(profilesRoot + entry.Name + tail + "\\", withSubfolders);
}

void TShortcutScan::ScanFolder(const std::string& folder, bool withSubfolders) {
    // Shortcuts of the folder itself are handled before its subfolders, so on equal names the
    // upper one is examined.
    for (const TFolderEntry& entry : Host.ListFolder(folder, "*.lnk"))
        if ((entry.Attributes & DirectoryAttribute) == 0)
            HandleShortcut(folder, entry.Name);
    if (!withSubfolders)
        return;
    for (const TFolderEntry& entry : Host.ListFolder(folder, "*"))
        if ((entry.Attributes & DirectoryAttribute) != 0 && !IsSelfOrParent(entry.Name))
            ScanFolder(folder + entry.Name + "\\", withSubfolders);
}

void TShortcutScan::HandleShortcut(const std::string& folder, const std::string& fileName) {
    // The name is recorded before the target is checked, so a shortcut rejected below also rules
    // out later ones of that name.
    if (!Seen.insert(LowerCase(fileName)).second)
        return;
    const std::string target = ReadShortcutTarget(Host, folder + fileName);
    if (target.empty() || LowerCase(Extension(target)) != ".exe")
        return;
    if (LowerCase(target).compare(0, WindowsFolderText.size(), WindowsFolderText) == 0)
        return;
    TFileVersionInfo info;
    if (!ReadVersionInfo(Host, target, info) || ContainsText(info.ProductName, "windows"))
        return;
    InsertSoftware(Software, {info.ProductName, info.ProductVersion, info.CompanyName, fileName});
}

} // namespace quillery
