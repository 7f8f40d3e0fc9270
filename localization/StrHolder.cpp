/*
 * Keeps texts in a vector and finds them through a sorted index from key to slot. Registration
 * sets the defaults and the list of keys to write; loading a language file then replaces texts
 * through the same Add, and Fill writes the current texts back out.
 */
#include "localization/StrHolder.h"

#include "localization/LanguageFile.h"
#include "localization/LanguageLines.h"
#include "util/StringUtils.h"

#include <algorithm>

namespace quillery {

bool TStrHolder::TKeyLess::operator()(std::string_view a, std::string_view b) const {
    return CompareText(a, b) < 0;
}

void TStrHolder::RegisterMessage(std::string_view key, std::string_view text) {
    Add(key, text);
    Registered.emplace_back(key);
}

void TStrHolder::Add(std::string_view key, std::string_view text) {
    if (const auto found = Index.find(key); found != Index.end()) {
        // The slot and the first spelling of the key stay; only the text changes.
        Values[found->second] = text;
        return;
    }
    // The size before the append is the new text's slot, so the index entry has to come first.
    Index.emplace(std::string(key), Values.size());
    Values.emplace_back(text);
}

// The pointer leads into Values, so adding a new key may invalidate it; use it before the next
// Add.
const std::string* TStrHolder::Find(std::string_view key) const {
    const auto found = Index.find(key);
    return found == Index.end() ? nullptr : &Values[found->second];
}

std::string TStrHolder::GetItem(std::string_view key) const {
    const std::string* text = Find(key);
    return text ? *text : std::string();
}

bool TStrHolder::Load(std::string_view languageName) {
    const auto lines = ReadLanguageFile(LanguageFilePath(languageName));
    if (!lines)
        return false;
    LoadLines(*lines);
    return true;
}

void TStrHolder::LoadLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const auto parsed = ParseKeyLine(line);
        // A key without a text is passed over, so an untranslated line keeps the English default
        // instead of blanking it.
        if (parsed && !parsed->Text.empty())
            Add(parsed->Key, Unmerge(parsed->Text));
    }
}

void TStrHolder::Fill(std::vector<std::string>& lines) const {
    lines.emplace_back("# Messages");
    std::size_t width = 0;
    for (const std::string& key : Registered)
        width = std::max(width, key.size());
    for (const std::string& key : Registered)
        lines.push_back(KeyLine(key, width, Merge(GetItem(key))));
    lines.emplace_back();
}

} // namespace quillery
