// Software from program shortcuts in the Start menus and on the desktops of all user profiles.
// A shortcut counts when it points to a program on a fixed disk, outside the Windows folder,
// with version information that does not name Windows as its product.
#pragma once

#include "engine/platform/Machine.h"
#include "engine/software/SoftwareList.h"

#include <set>
#include <string>

namespace quillery {

// Special folders of the current user.
constexpr int StartMenuFolder = 11;
constexpr int DesktopFolder = 16;

// One scan over one or more special folders; a shortcut file name handled once is not handled
// again in another folder or profile.
class TShortcutScan {
public:
    TShortcutScan(Machine& machine, TSoftwareList& software);

    // The current user's special folder and its namesakes in every other profile beside the
    // current user's; on a machine without profiles (the folder lies at a drive root's first
    // level) the special folder alone.
    void ScanProfiles(int folderId, bool withSubfolders);

private:
    void ScanFolder(const std::string& folder, bool withSubfolders);
    void HandleShortcut(const std::string& folder, const std::string& fileName);

    Machine& Host;
    TSoftwareList& Software;
    // The Windows folder, lowercased, ending with a backslash.
    std::string WindowsFolderText;
    // File names of the shortcuts handled, lowercased.
    std::set<std::string> Seen;
};

} // namespace quillery
