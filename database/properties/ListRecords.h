// The choices of a "String from list" property. Each entry has an identifier of its own, and a
// stored value names its entry by that identifier, so values survive changes of the texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

struct TListRecord {
    std::int32_t ID = 0;
    std::string Text;
};

class TListRecords {
public:
    std::size_t Count() const { return Entries.size(); }
    TListRecord& Get(std::size_t index) { return Entries.at(index); }
    const TListRecord& Get(std::size_t index) const { return Entries.at(index); }
    // The entry's index.
    std::size_t Add(TListRecord entry);
    void Clear() { Entries.clear(); }
    // A copy keeping the identifiers.
    void Assign(const TListRecords& other) { Entries = other.Entries; }
    // A new entry with a fresh identifier; its index.
    std::size_t AddNew(std::string_view text);
    // Index of the first entry with the identifier, or -1.
    int GetItemIndexByID(std::int32_t id) const;

    // One line per entry: "[", the identifier, "]", the text.
    std::vector<std::string> ToStringList() const;
    // Replaces the entries by those of the lines. A line counts when it begins with "[" and its
    // first "]" leaves at least one character between the brackets that reads as an integer
    // other than 0; the rest of the line is the text. Other lines are dropped. The identifier
    // counter is raised past every identifier read.
    void FromStringList(const std::vector<std::string>& lines);

    auto begin() const { return Entries.begin(); }
    auto end() const { return Entries.end(); }

private:
    std::vector<TListRecord> Entries;
};

} // namespace quillery
