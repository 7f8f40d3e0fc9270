#include "database/departments/AddressListEditor.h"

#include "util/MessageLookup.h"
#include "util/StringUtils.h"
#include "util/UserInteraction.h"

#include <optional>

namespace quillery {

namespace {

// The address prompt pre-filled with the initial text; trimmed, and empty when cancelled.
std::string AskAddress(const std::string& initial) {
    const std::optional<std::string> answer =
        UserInteraction().InputQuery(MessageOr("Address", "Address"), initial);
    return answer ? TrimControls(*answer) : std::string();
}

// Removing entries is never done by default.
bool Confirm(std::string_view key, std::string_view english) {
    return UserInteraction().AskYesNo(MessageOr(key, english), TDefaultAnswer::No);
}

} // namespace

void TAddressListEditor::Select(int index) {
    Selection = index >= 0 && static_cast<std::size_t>(index) < Items.size() ? index : -1;
}

int TAddressListEditor::IndexOf(std::string_view text) const {
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (SameText(Items[i].Text, text))
            return static_cast<int>(i);
    return -1;
}

void TAddressListEditor::Append(std::string_view text, bool checked) {
    Items.push_back({std::string(text), checked});
}

void TAddressListEditor::Add() {
    const std::string answer = AskAddress("");
    if (answer.empty())
        return;
    const int existing = IndexOf(answer);
    if (existing >= 0) {
        Select(existing);
        return;
    }
    Append(answer, true);
    Select(static_cast<int>(Items.size()) - 1);
}

void TAddressListEditor::Edit() {
    if (!HasSelection())
        return;
    const std::string answer = AskAddress(Items[static_cast<std::size_t>(Selection)].Text);
    if (!answer.empty())
        Items[static_cast<std::size_t>(Selection)].Text = answer;
}

void TAddressListEditor::Delete() {
    if (!HasSelection() || !Confirm("DeleteSelectedRecord", "Delete selected record?"))
        return;
    Items.erase(Items.begin() + Selection);
    Select(Selection > 0 ? Selection - 1 : 0);
}

void TAddressListEditor::Clear() {
    if (Items.empty() || !Confirm("ClearAddressesList", "Clear addresses list?"))
        return;
    Items.clear();
    Selection = -1;
}

} // namespace quillery
