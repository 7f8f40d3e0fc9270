/*
 * Keeps a list of names sorted and free of empty names and of duplicates by SameText. Add, Remove
 * and Contains share one binary search, which works only while the items stay in CompareText
 * order.
 */
#include "util/SortedNames.h"

#include "util/StringUtils.h"

#include <algorithm>

namespace quillery {

namespace {
bool LessText(const std::string& a, std::string_view b) {
    return CompareText(a, b) < 0;
}
} // namespace

TSortedNames::TSortedNames(std::initializer_list<std::string> names) {
    for (const std::string& name : names)
        Add(name);
}

void TSortedNames::Add(std::string_view name) {
    if (name.empty())
        return;
    // Finds the first item not less than the name: an equal name can only stand here, and a new
    // one inserted here keeps the order.
    auto at = std::lower_bound(Items.begin(), Items.end(), name, LessText);
    if (at != Items.end() && SameText(*at, name))
        return;
    Items.emplace(at, name);
}

bool TSortedNames::Remove(std::string_view name) {
    auto at = std::lower_bound(Items.begin(), Items.end(), name, LessText);
    if (at == Items.end() || !SameText(*at, name))
        return false;
    Items.erase(at);
    return true;
}

bool TSortedNames::Contains(std::string_view name) const {
    auto at = std::lower_bound(Items.begin(), Items.end(), name, LessText);
    return at != Items.end() && SameText(*at, name);
}

} // namespace quillery
