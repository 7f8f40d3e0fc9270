// Ordered lists of texts with a case-insensitive IndexOf, used throughout the collection engine.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// How Add treats a text with line feeds: the agent keeps every item on one line, the
// administrator's program keeps the text whole.
enum class TLineBreakMode { SplitLines, KeepWhole };
void SetNameListLineBreakMode(TLineBreakMode mode);
TLineBreakMode NameListLineBreakMode();

class TNameList {
public:
    TNameList() = default;
    TNameList(std::initializer_list<std::string> items) : Items(items) {}

    std::size_t Count() const { return Items.size(); }
    bool Empty() const { return Items.empty(); }
    const std::string& Get(std::size_t index) const { return Items.at(index); }
    const std::string& operator[](std::size_t index) const { return Items.at(index); }
    void Put(std::size_t index, std::string text) { Items.at(index) = std::move(text); }
    // Appends at the end; see TLineBreakMode for texts with line feeds.
    void Add(std::string_view text);
    void Delete(std::size_t index);
    void Clear() { Items.clear(); }
    // First index equal to the text ignoring case, or -1.
    int IndexOf(std::string_view text) const;

    const std::vector<std::string>& All() const { return Items; }
    auto begin() const { return Items.begin(); }
    auto end() const { return Items.end(); }
    bool operator==(const TNameList&) const = default;

private:
    std::vector<std::string> Items;
};

} // namespace quillery
