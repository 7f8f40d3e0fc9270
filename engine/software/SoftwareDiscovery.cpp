/*
 * Runs the requested software sources in a fixed order into one shared list, whose insertion rule
 * merges entries across the sources.
 */
#include "engine/software/SoftwareDiscovery.h"

#include "engine/software/ShortcutScan.h"
#include "engine/software/SoftwareList.h"
#include "engine/software/SoftwareRegistry.h"

namespace quillery {

void DiscoverSoftware(Machine& machine, std::vector<TSoftware>& software, bool fromRegistry,
                      bool fromStartMenu, bool fromDesktop) {
    TSoftwareList list(software);
    if (fromRegistry)
        ScanUninstallEntries(machine, list);
    if (!fromStartMenu && !fromDesktop)
        return;
    // One scan object serves both folders, so a shortcut name handled in the Start menus is
    // skipped on the desktops.
    TShortcutScan shortcuts(machine, list);
    if (fromStartMenu)
        shortcuts.ScanProfiles(StartMenuFolder, true);
    if (fromDesktop)
        shortcuts.ScanProfiles(DesktopFolder, false);
}

} // namespace quillery
