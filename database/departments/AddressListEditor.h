// The list that both address dialogs edit: entries with check marks and one selection, changed
// through the dialogs' "&Add", "&Edit", "&Delete" and "&Clear" commands, which ask the user
// through the installed interaction.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

struct TAddressEntry {
    std::string Text;
    bool Checked = true;

    bool operator==(const TAddressEntry&) const = default;
};

class TAddressListEditor {
public:
    const std::vector<TAddressEntry>& Entries() const { return Items; }
    bool Empty() const { return Items.empty(); }
    // The selected index, or -1.
    int Selected() const { return Selection; }
    bool HasSelection() const { return Selection >= 0; }
    // An index outside the list selects nothing.
    void Select(int index);
    void SetChecked(std::size_t index, bool checked) { Items.at(index).Checked = checked; }
    // First index equal to the text ignoring case, or -1.
    int IndexOf(std::string_view text) const;
    void Append(std::string_view text, bool checked);

    // Asks for an address; a trimmed answer already listed is only selected, a new one is
    // appended checked and selected; an empty answer does nothing.
    void Add();
    // Asks with the selected entry; a trimmed non-empty answer replaces its text.
    void Edit();
    // Removes the selected entry when confirmed; the entry before it is selected next (the new
    // first entry when the first was removed).
    void Delete();
    // Empties the list when confirmed.
    void Clear();

private:
    std::vector<TAddressEntry> Items;
    int Selection = -1;
};

} // namespace quillery
