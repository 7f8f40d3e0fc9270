/*
 * Both readers share one lookup that normalises the key, then check the stored type before they
 * touch the data. The output is cleared first, so each early return leaves it in its not-found
 * state.
 */
#include "engine/MyRegistryUnit.h"

#include <optional>

namespace quillery {

namespace {

std::optional<TRegValue> ReadValue(const Registry& registry, TRegRoot root, const std::string& key,
                                   const std::string& name) {
    // The empty check must come first, as front() on an empty string is undefined. Only one
    // backslash is dropped: "\Software\X" looks up "Software\X".
    const bool rooted = !key.empty() && key.front() == '\\';
    return registry.Value(root, rooted ? key.substr(1) : key, name);
}

} // namespace

bool ReadRegistryString(const Registry& registry, TRegRoot root, const std::string& key,
                        const std::string& name, std::string& text) {
    text.clear();
    const std::optional<TRegValue> value = ReadValue(registry, root, key, name);
    if (!value || (value->Type != TRegType::String && value->Type != TRegType::ExpandString))
        return false;
    text = value->Data;
    return true;
}

bool ReadRegistryInteger(const Registry& registry, TRegRoot root, const std::string& key,
                         const std::string& name, std::uint32_t& value) {
    value = 0;
    const std::optional<TRegValue> found = ReadValue(registry, root, key, name);
    if (!found || found->Type != TRegType::DWord || found->Data.size() != 4)
        return false;
    // The data is little-endian, so the loop runs from the last byte to the first: 10 27 00 00
    // gives 0x2710, which is 10000. The unsigned cast stops bytes above 127 from sign-extending
    // into the higher bits.
    for (std::size_t i = 4; i-- > 0;)
        value = (value << 8) | static_cast<unsigned char>(found->Data[i]);
    return true;
}

} // namespace quillery
