/*
 * Turns the registry's uninstall entries into software list entries. Each subkey must have a
 * display name and then either the installer mark or a command that passes
 * IsUninstallCommandValid; InsertSoftware decides whether it becomes an entry of its own.
 */
#include "engine/software/SoftwareRegistry.h"

#include "engine/MyRegistryUnit.h"
#include "engine/software/UninstallCommand.h"
#include "util/StringUtils.h"

#include <exception>

namespace quillery {

namespace {

constexpr TRegRoot Root = TRegRoot::LocalMachine;
const char* const UninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::string ReadText(const Registry& registry, const std::string& key, const char* name) {
    std::string text;
    ReadRegistryString(registry, Root, key, name, text);
    // Trimming here makes a display name of blanks count as empty, so its entry is skipped.
    return TrimBlanks(text);
}

} // namespace

void ScanUninstallEntries(Machine& machine, TSoftwareList& software) {
    const Registry& registry = machine.GetRegistry();
    try {
        if (!registry.KeyExists(Root, UninstallKey))
            return;
        for (const std::string& name : registry.SubKeys(Root, UninstallKey)) {
            const std::string key = std::string(UninstallKey) + "\\" + name;
            if (!registry.KeyExists(Root, key))
                continue;
            std::string displayName = ReadText(registry, key, "DisplayName");
            if (displayName.empty())
                continue;
            // The presence of the value is enough, whatever its data; the uninstall command is
            // read and checked only for entries without it.
            if (!registry.Value(Root, key, "WindowsInstaller") &&
                !IsUninstallCommandValid(machine, ReadText(registry, key, "UninstallString")))
                continue;
            // The fields are filled by position, so a change in the order of TSoftware's members
            // must be repeated here.
            InsertSoftware(software,
                           {std::move(displayName), ReadText(registry, key, "DisplayVersion"),
                            ReadText(registry, key, "Publisher"),
                            ReadText(registry, key, "URLInfoAbout")});
        }
    } catch (const std::exception&) {
    }
}

} // namespace quillery
