/*
 * Keeps the ordered table of device classes and searches it from the front. RegisterDeviceClass
 * appends entries, and the lookups hand out pointers or references into the table, so callers
 * change flags such as Enabled in place. The two Find methods return null on a miss, while Get
 * needs the exact identifier, case included, and throws.
 */
#include "engine/DeviceClasses.h"

#include "util/StringUtils.h"

#include <stdexcept>

namespace quillery {

void TDeviceClassTable::RegisterDeviceClass(std::string_view identifier, std::string_view caption,
                                            std::int32_t imageIndex, bool updateOnly,
                                            std::string_view aliases) {
    // An update touches the caption alone; an unknown name is ignored and adds no entry.
    if (updateOnly) {
        if (TDeviceClass* entry = FindClassByName(identifier))
            entry->Caption = caption;
        return;
    }
    TDeviceClass entry;
    // Taken before the push, so the first entry gets 0 and Position equals the index.
    entry.Position = static_cast<std::int32_t>(Entries.size());
    entry.Identifier = identifier;
    entry.Caption = caption;
    entry.ImageIndex = imageIndex;
    entry.Aliases = aliases;
    Entries.push_back(std::move(entry));
}

TDeviceClass* TDeviceClassTable::FindClassByName(std::string_view name) {
    // Every alias text contains the empty text; an empty name names no class.
    if (name.empty())
        return nullptr;
    const std::string lowered = LowerCase(name);
    for (TDeviceClass& entry : Entries) {
        if (SameText(entry.Identifier, name))
            return &entry;
        // The name may be any part of the alias text: with the aliases "Ports;COM", "com" matches.
        // Entries are tried in table order, so an earlier entry's alias wins over a later entry's
        // identifier.
        if (!entry.Aliases.empty() && LowerCase(entry.Aliases).find(lowered) != std::string::npos)
            return &entry;
    }
    return nullptr;
}

TDeviceClass* TDeviceClassTable::FindClassByKey(std::string_view key) {
    if (key.empty())
        return nullptr;
    const std::string lowered = LowerCase(key);
    for (TDeviceClass& entry : Entries) {
        if (SameText(entry.ClassKey, key))
            return &entry;
        if (!entry.OtherClassKeys.empty() &&
            LowerCase(entry.OtherClassKeys).find(lowered) != std::string::npos)
            return &entry;
    }
    return nullptr;
}

TDeviceClass& TDeviceClassTable::Get(std::string_view identifier) {
    for (TDeviceClass& entry : Entries)
        if (entry.Identifier == identifier)
            return entry;
    throw std::logic_error("device class not registered: " + std::string(identifier));
}

bool TDeviceClassTable::IsEnabled(std::string_view identifier) {
    return Get(identifier).Enabled;
}

TDeviceClassTable& DeviceClassTable() {
    static TDeviceClassTable table;
    return table;
}

void RegisterAgentDeviceClasses(TDeviceClassTable& table) {
    for (std::string_view identifier : DeviceClassIdentifiers)
        table.RegisterDeviceClass(identifier, "", -1, false, "");
}

} // namespace quillery
