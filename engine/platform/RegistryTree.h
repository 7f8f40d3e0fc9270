// A registry held in memory: the simulated machine's, loaded from export files or built by
// tests, and the view a host backend builds from its own system.
#pragma once

#include "engine/platform/Machine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillery {

// Key paths are backslash-separated and relative to the root; leading, repeated and trailing
// backslashes are ignored, so an empty path (or "\") names the root itself. Key and value
// names ignore the case of ASCII letters; a key keeps the spelling it was first created with.
// However deep the keys go, the tree is freed without recursion; it is moved, never copied.
class TRegistryTree : public Registry {
public:
    TRegistryTree() = default;
    TRegistryTree(TRegistryTree&&) noexcept = default;
    TRegistryTree& operator=(TRegistryTree&&) noexcept = default;
    TRegistryTree(const TRegistryTree&) = delete;
    TRegistryTree& operator=(const TRegistryTree&) = delete;
    ~TRegistryTree() override = default;

    bool KeyExists(TRegRoot root, const std::string& key) const override;
    // Subkeys in the order they were first created.
    std::vector<std::string> SubKeys(TRegRoot root, const std::string& key) const override;
    std::optional<TRegValue> Value(TRegRoot root, const std::string& key,
                                   const std::string& name) const override;

    // Creates the key together with any missing keys above it.
    void CreateKey(TRegRoot root, const std::string& key);
    // Creates the key when needed and sets the value; the default value has the empty name.
    void SetValue(TRegRoot root, const std::string& key, const std::string& name, TRegValue value);
    void SetString(TRegRoot root, const std::string& key, const std::string& name,
                   const std::string& text);
    void SetExpandString(TRegRoot root, const std::string& key, const std::string& name,
                         const std::string& text);
    // Stored as four bytes, little-endian.
    void SetDWord(TRegRoot root, const std::string& key, const std::string& name,
                  std::uint32_t number);
    void SetBinary(TRegRoot root, const std::string& key, const std::string& name,
                   const std::vector<std::uint8_t>& bytes);
    // Stored as the items separated by zero bytes, without terminators.
    void SetMultiString(TRegRoot root, const std::string& key, const std::string& name,
                        const std::vector<std::string>& items);

    // Removes the key and everything under it; false when it is missing or is a root.
    bool DeleteKey(TRegRoot root, const std::string& key);
    // False when the key or the value is missing.
    bool DeleteValue(TRegRoot root, const std::string& key, const std::string& name);

private:
    struct TKey {
        TKey() = default;
        explicit TKey(std::string name) : Name(std::move(name)) {}
        TKey(TKey&&) noexcept = default;
        TKey& operator=(TKey&&) noexcept = default;
        TKey(const TKey&) = delete;
        TKey& operator=(const TKey&) = delete;
        // Takes the keys below apart level by level, so a deep tree does not exhaust the stack.
        ~TKey();

        // Empty for a root, and for the gap a removed subkey leaves (a key's name never is).
        std::string Name;
        // Creation order, as enumerated, with the gaps of removed keys.
        std::vector<TKey> SubKeys;
        // Position in SubKeys by case-folded name.
        std::map<std::string, std::size_t> SubKeyIndex;
        // How many of SubKeys are gaps; they are squeezed out once they are half of them, so a
        // removal costs no more than a lookup on the whole.
        std::size_t Gaps = 0;
        // By case-folded name.
        std::map<std::string, TRegValue> Values;

        const TKey* Find(const std::string& name) const;
        TKey* Find(const std::string& name);
        TKey& FindOrAdd(const std::string& name);
        bool Remove(const std::string& name);
        void SqueezeGaps();
    };

    const TKey* Find(TRegRoot root, const std::string& key) const;
    TKey* Find(TRegRoot root, const std::string& key);
    TKey* FindOrCreate(TRegRoot root, const std::string& key);

    std::array<TKey, 5> Roots;
};

} // namespace quillery
