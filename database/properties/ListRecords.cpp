/*
 * Keeps list entries with their identifiers and converts them to and from bracketed lines. Reading
 * lines raises the same counter that AddNew draws from, so the two must stay linked to keep
 * identifiers distinct.
 */
#include "database/properties/ListRecords.h"

#include "database/properties/ICPIdentifiers.h"
#include "util/StringUtils.h"

namespace quillery {

std::size_t TListRecords::Add(TListRecord entry) {
    Entries.push_back(std::move(entry));
    return Entries.size() - 1;
}

std::size_t TListRecords::AddNew(std::string_view text) {
    return Add({NextID(), std::string(text)});
}

int TListRecords::GetItemIndexByID(std::int32_t id) const {
    for (std::size_t i = 0; i < Entries.size(); ++i)
        if (Entries[i].ID == id)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::string> TListRecords::ToStringList() const {
    std::vector<std::string> lines;
    lines.reserve(Entries.size());
    for (const TListRecord& entry : Entries)
        lines.push_back("[" + std::to_string(entry.ID) + "]" + entry.Text);
    return lines;
}

void TListRecords::FromStringList(const std::vector<std::string>& lines) {
    Entries.clear();
    for (const std::string& line : lines) {
        // The first "]" ends the identifier, so "[12]a]b" gives 12 and the text "a]b".
        const std::size_t close = line.find(']');
        // In "[]" the closing bracket is at 1, hence the limit of 2.
        if (line.empty() || line.front() != '[' || close == std::string::npos || close < 2)
            continue;
        std::int32_t id = 0;
        if (!TryParseInt(std::string_view(line).substr(1, close - 1), id) || id == 0)
            continue;
        // Otherwise a later AddNew could reuse an identifier that stored values refer to.
        RaiseNextID(id);
        Entries.push_back({id, line.substr(close + 1)});
    }
}

} // namespace quillery
