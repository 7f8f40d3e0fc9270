// The software list of an inventory while it is being filled, and the one insertion rule that
// keeps a product and its updates or additions (names that begin with its name) as one entry.
#pragma once

#include "engine/Inventory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quillery {

// Wraps the list it fills. The names are indexed letter by letter (case ignored), so one
// insertion costs time in the length of the name, not in the length of the list.
class TSoftwareList {
public:
    // The entries already in the list take part in the rule as they stand.
    explicit TSoftwareList(std::vector<TSoftware>& software);
    TSoftwareList(const TSoftwareList&) = delete;
    TSoftwareList& operator=(const TSoftwareList&) = delete;

private:
    friend void InsertSoftware(TSoftwareList& software, TSoftware entry);

    static constexpr std::uint32_t None = UINT32_MAX;

    // One letter of the index. Own is the smallest list position of a name that ends at this
    // node, SubtreeMin the smallest of a name that ends here or below.
    struct TNode {
        std::uint32_t FirstChild = None;
        std::uint32_t NextSibling = None;
        std::uint32_t Own = None;
        std::uint32_t SubtreeMin = None;
        char Letter = 0;
    };

    std::uint32_t Child(std::uint32_t node, char letter) const;
    std::uint32_t AddChild(std::uint32_t node, char letter);
    void Index(const std::string& name, std::uint32_t position);
    void Replace(std::uint32_t node, std::uint32_t position, TSoftware entry);

    std::vector<TSoftware>& Software;
    std::vector<TNode> Nodes;
};

// Takes the entry into the list as the walk over its elements from the first one decides: at
// the first element whose name (case ignored) is the beginning of the entry's name, or equal to
// it, the entry is dropped; at the first whose name begins with the entry's name, the entry
// takes its place; when there is none, the entry is appended. So of two names where one is the
// beginning of the other the shorter stays, at the earlier position of the two.
void InsertSoftware(TSoftwareList& software, TSoftware entry);

} // namespace quillery
