/*
 * Implements the list's changes and its search, with one line break mode shared by all lists. The
 * mode is read at each Add, so changing it leaves items already stored as they are.
 */
#include "util/NameList.h"

#include "util/StringUtils.h"

#include <atomic>
#include <stdexcept>

namespace quillery {

namespace {
std::atomic<TLineBreakMode> LineBreakMode{TLineBreakMode::SplitLines};
}

void SetNameListLineBreakMode(TLineBreakMode mode) {
    LineBreakMode = mode;
}
TLineBreakMode NameListLineBreakMode() {
    return LineBreakMode;
}

void TNameList::Add(std::string_view text) {
    if (LineBreakMode == TLineBreakMode::KeepWhole || text.find('\n') == std::string_view::npos) {
        Items.emplace_back(text);
        return;
    }
    std::string line;
    // Line feeds end items and carriage returns are dropped. Empty lines inside the text become
    // empty items, but a final line feed adds none: "a\n\nb\n" gives "a", "" and "b".
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r')
            continue;
        if (c == '\n') {
            Items.push_back(std::move(line));
            // A moved-from string has no certain content, so it is cleared before it collects the
            // next line.
            line.clear();
            continue;
        }
        line += c;
    }
    if (!line.empty())
        Items.push_back(std::move(line));
}

void TNameList::Delete(std::size_t index) {
    if (index >= Items.size())
        throw std::out_of_range("TNameList::Delete");
    Items.erase(Items.begin() + static_cast<std::ptrdiff_t>(index));
}

int TNameList::IndexOf(std::string_view text) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (SameText(Items[i], text))
            return static_cast<int>(i);
    return -1;
}

} // namespace quillery
