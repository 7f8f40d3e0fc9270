// A set of names kept in case-insensitive order and searched ignoring case, as the history's
// device exceptions and the departments' host names are kept.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

class TSortedNames {
public:
    TSortedNames() = default;
    TSortedNames(std::initializer_list<std::string> names);

    std::size_t Count() const { return Items.size(); }
    const std::string& Get(std::size_t index) const { return Items.at(index); }
    // Inserts in order; an empty name, or one already present (ignoring case), is not added.
    void Add(std::string_view name);
    // Removes the entry equal to the name ignoring case; false when there is none.
    bool Remove(std::string_view name);
    bool Contains(std::string_view name) const;
    void Clear() { Items.clear(); }

    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }

private:
    std::vector<std::string> Items;
};

} // namespace quillery
