/*
 * Keeps a registry as a tree of keys under a fixed set of roots, each key holding its subkeys in
 * creation order beside an index from folded name to position. Calls split the path into names and
 * walk down from a root, either stopping at a missing key or creating it, then act on the key
 * reached. Removal leaves an empty-named gap that enumeration skips, until a squeeze moves later
 * keys down and rewrites the index. Pointers to subkeys last only until the vector holding them
 * reallocates or is squeezed.
 */
#include "engine/platform/RegistryTree.h"

#include "util/StringUtils.h"

#include <utility>

namespace quillery {

namespace {

// The names along a key path; empty pieces from stray backslashes are dropped.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> names;
    std::string name;
    for (const char c : path) {
        if (c != '\\') {
            name += c;
            continue;
        }
        if (!name.empty())
            names.push_back(std::move(name));
        // A moved-from string has unspecified content, so it is cleared before the next piece
        // starts. The path "\Software\\Run\" gives Software and Run.
        name.clear();
    }
    if (!name.empty())
        names.push_back(std::move(name));
    return names;
}

std::size_t RootIndex(TRegRoot root) {
    return static_cast<std::size_t>(root);
}

// Follows the names down from a key; null as soon as one is missing.
template <typename Key> Key* Walk(Key* from, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (from == nullptr)
            return nullptr;
        from = from->Find(name);
    }
    return from;
}

} // namespace

TRegistryTree::TKey::~TKey() {
    // Ends the nested destructor calls: a key whose subkeys were already taken away returns here
    // at once.
    if (SubKeys.empty())
        return;
    std::vector<std::vector<TKey>> pending(1);
    pending.back().swap(SubKeys);
    while (!pending.empty()) {
        // Moved out before pop_back, since the loop adds to pending while it still walks these
        // keys.
        std::vector<TKey> level = std::move(pending.back());
        pending.pop_back();
        for (TKey& key : level) {
            if (key.SubKeys.empty())
                continue;
            pending.emplace_back();
            pending.back().swap(key.SubKeys);
        }
        // The keys of this level go here, each without subkeys left.
    }
}

const TRegistryTree::TKey* TRegistryTree::TKey::Find(const std::string& name) const {
    const auto found = SubKeyIndex.find(FoldAscii(name));
    return found == SubKeyIndex.end() ? nullptr : &SubKeys[found->second];
}

TRegistryTree::TKey* TRegistryTree::TKey::Find(const std::string& name) {
    const auto found = SubKeyIndex.find(FoldAscii(name));
    return found == SubKeyIndex.end() ? nullptr : &SubKeys[found->second];
}

TRegistryTree::TKey& TRegistryTree::TKey::FindOrAdd(const std::string& name) {
    // The position passed is the current size, which is where emplace_back puts a new key; an
    // existing entry keeps its position and its spelling. Names must not be empty, as an empty one
    // would look like a gap.
    const auto [position, added] = SubKeyIndex.try_emplace(FoldAscii(name), SubKeys.size());
    if (added)
        SubKeys.emplace_back(name);
    return SubKeys[position->second];
}

bool TRegistryTree::TKey::Remove(const std::string& name) {
    const auto found = SubKeyIndex.find(FoldAscii(name));
    if (found == SubKeyIndex.end())
        return false;
    // Overwriting instead of erasing keeps the other positions in the index right, and still frees
    // the whole subtree.
    SubKeys[found->second] = TKey();
    SubKeyIndex.erase(found);
    // With four positions the third gap triggers the squeeze, as 6 exceeds 4. The index entry must
    // be gone by now, or it would be redirected to another key's position.
    if (++Gaps * 2 > SubKeys.size())
        SqueezeGaps();
    return true;
}

void TRegistryTree::TKey::SqueezeGaps() {
    // Where each position moves to once the gaps before it are gone.
    std::vector<std::size_t> moved(SubKeys.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < SubKeys.size(); ++i) {
        // For the keys A, gap, C this gives 0, 1, 1, and C moves from position 2 to 1.
        moved[i] = kept;
        if (SubKeys[i].Name.empty())
            continue;
        if (kept != i)
            SubKeys[kept] = std::move(SubKeys[i]);
        ++kept;
    }
    SubKeys.resize(kept);
    for (auto& entry : SubKeyIndex)
        entry.second = moved[entry.second];
    Gaps = 0;
}

const TRegistryTree::TKey* TRegistryTree::Find(TRegRoot root, const std::string& key) const {
    // An enum can hold a number beyond the five roots, so the index is checked before use.
    if (RootIndex(root) >= Roots.size())
        return nullptr;
    return Walk(&Roots[RootIndex(root)], SplitPath(key));
}

TRegistryTree::TKey* TRegistryTree::Find(TRegRoot root, const std::string& key) {
    if (RootIndex(root) >= Roots.size())
        return nullptr;
    return Walk(&Roots[RootIndex(root)], SplitPath(key));
}

TRegistryTree::TKey* TRegistryTree::FindOrCreate(TRegRoot root, const std::string& key) {
    if (RootIndex(root) >= Roots.size())
        return nullptr;
    TKey* current = &Roots[RootIndex(root)];
    // Adding a name can reallocate only the subkeys of current, not the vector that holds current
    // itself, so the pointer stays good on the way down.
    for (const std::string& name : SplitPath(key))
        current = &current->FindOrAdd(name);
    return current;
}

bool TRegistryTree::KeyExists(TRegRoot root, const std::string& key) const {
    return Find(root, key) != nullptr;
}

std::vector<std::string> TRegistryTree::SubKeys(TRegRoot root, const std::string& key) const {
    std::vector<std::string> names;
    if (const TKey* found = Find(root, key))
        for (const TKey& sub : found->SubKeys)
            if (!sub.Name.empty())
                names.push_back(sub.Name);
    return names;
}

std::optional<TRegValue> TRegistryTree::Value(TRegRoot root, const std::string& key,
                                              const std::string& name) const {
    const TKey* found = Find(root, key);
    if (found == nullptr)
        return std::nullopt;
    const auto value = found->Values.find(FoldAscii(name));
    if (value == found->Values.end())
        return std::nullopt;
    return value->second;
}

void TRegistryTree::CreateKey(TRegRoot root, const std::string& key) {
    FindOrCreate(root, key);
}

void TRegistryTree::SetValue(TRegRoot root, const std::string& key, const std::string& name,
                             TRegValue value) {
    // A root out of range drops the value silently. An existing value is replaced with its type
    // and data together.
    if (TKey* found = FindOrCreate(root, key))
        found->Values[FoldAscii(name)] = std::move(value);
}

void TRegistryTree::SetString(TRegRoot root, const std::string& key, const std::string& name,
                              const std::string& text) {
    SetValue(root, key, name, {TRegType::String, text});
}

void TRegistryTree::SetExpandString(TRegRoot root, const std::string& key, const std::string& name,
                                    const std::string& text) {
    SetValue(root, key, name, {TRegType::ExpandString, text});
}

void TRegistryTree::SetDWord(TRegRoot root, const std::string& key, const std::string& name,
                             std::uint32_t number) {
    std::string bytes;
    // Lowest byte first: 0x12345678 is stored as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((number >> shift) & 0xFFu);
    SetValue(root, key, name, {TRegType::DWord, bytes});
}

void TRegistryTree::SetBinary(TRegRoot root, const std::string& key, const std::string& name,
                              const std::vector<std::uint8_t>& bytes) {
    SetValue(root, key, name, {TRegType::Binary, std::string(bytes.begin(), bytes.end())});
}

void TRegistryTree::SetMultiString(TRegRoot root, const std::string& key, const std::string& name,
                                   const std::vector<std::string>& items) {
    std::string data;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The items "a" and "b" give three bytes; an empty list and a single empty item both give
        // none.
        if (i > 0)
            data += '\0';
        data += items[i];
    }
    SetValue(root, key, name, {TRegType::MultiString, data});
}

bool TRegistryTree::DeleteKey(TRegRoot root, const std::string& key) {
    std::vector<std::string> names = SplitPath(key);
    // No names means the path is a root, which has no parent to be removed from.
    if (names.empty() || RootIndex(root) >= Roots.size())
        return false;
    const std::string last = std::move(names.back());
    names.pop_back();
    TKey* parent = Walk(&Roots[RootIndex(root)], names);
    return parent != nullptr && parent->Remove(last);
}

bool TRegistryTree::DeleteValue(TRegRoot root, const std::string& key, const std::string& name) {
    TKey* found = Find(root, key);
    return found != nullptr && found->Values.erase(FoldAscii(name)) > 0;
}

} // namespace quillery
