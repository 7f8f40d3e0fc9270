#include "engine/software/SoftwareList.h"

#include "util/StringUtils.h"

#include <algorithm>
#include <utility>

namespace quillery {

TSoftwareList::TSoftwareList(std::vector<TSoftware>& software) : Software(software), Nodes(1) {
    for (std::size_t i = 0; i < Software.size(); ++i)
        Index(LowerCase(Software[i].Name), static_cast<std::uint32_t>(i));
}

std::uint32_t TSoftwareList::Child(std::uint32_t node, char letter) const {
    for (std::uint32_t child = Nodes[node].FirstChild; child != None;
         child = Nodes[child].NextSibling)
        if (Nodes[child].Letter == letter)
            return child;
    return None;
}

std::uint32_t TSoftwareList::AddChild(std::uint32_t node, char letter) {
    const auto child = static_cast<std::uint32_t>(Nodes.size());
    Nodes.emplace_back();
    Nodes[child].Letter = letter;
    Nodes[child].NextSibling = Nodes[node].FirstChild;
    Nodes[node].FirstChild = child;
    return child;
}

// Records a name at a list position after every position already indexed.
void TSoftwareList::Index(const std::string& name, std::uint32_t position) {
    std::uint32_t node = 0;
    Nodes[0].SubtreeMin = std::min(Nodes[0].SubtreeMin, position);
    for (const char letter : name) {
        std::uint32_t next = Child(node, letter);
        if (next == None)
            next = AddChild(node, letter);
        node = next;
        Nodes[node].SubtreeMin = std::min(Nodes[node].SubtreeMin, position);
    }
    Nodes[node].Own = std::min(Nodes[node].Own, position);
}

// The entry whose name ends at the node takes the place of the element at the position, the
// first of the longer names below the node. The index below the node is left as it is: the node
// now holds the smallest position of everything under it, so every later name that reaches below
// it meets the node first and is dropped; the positions counted above it are unchanged.
void TSoftwareList::Replace(std::uint32_t node, std::uint32_t position, TSoftware entry) {
    Nodes[node].Own = position;
    Software[position] = std::move(entry);
}

void InsertSoftware(TSoftwareList& software, TSoftware entry) {
    using TNode = TSoftwareList::TNode;
    const std::string name = LowerCase(entry.Name);
    const std::vector<TNode>& nodes = software.Nodes;
    // The first element whose name is the beginning of the new name (or equal to it) ...
    std::uint32_t firstPrefix = TSoftwareList::None;
    std::uint32_t node = 0;
    std::size_t depth = 0;
    for (;;) {
        firstPrefix = std::min(firstPrefix, nodes[node].Own);
        if (depth == name.size())
            break;
        const std::uint32_t next = software.Child(node, name[depth]);
        if (next == TSoftwareList::None)
            break;
        node = next;
        ++depth;
    }
    // ... and the first whose name begins with the new name; the earlier of the two decides.
    const std::uint32_t firstLonger =
        depth == name.size() ? nodes[node].SubtreeMin : TSoftwareList::None;
    if (firstPrefix != TSoftwareList::None && firstPrefix <= firstLonger)
        return;
    if (firstLonger != TSoftwareList::None) {
        software.Replace(node, firstLonger, std::move(entry));
        return;
    }
    software.Index(name, static_cast<std::uint32_t>(software.Software.size()));
    software.Software.push_back(std::move(entry));
}

} // namespace quillery
