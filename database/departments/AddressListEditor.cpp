/*
 * Edits a list of checked entries with a single selection. The commands ask through the questions
 * object first and change the list only after a usable answer. The selection is kept at -1 or at a
 * valid index, which lets the commands index the list without further checks.
 */
#include "database/departments/AddressListEditor.h"

#include "util/StringUtils.h"

#include <optional>

namespace quillery {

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

void TAddressListEditor::Add(TAddressQuestions& questions) {
    // A cancelled prompt and an empty answer become the same empty text.
    const std::string answer = TrimControls(questions.AskAddress("").value_or(""));
    if (answer.empty())
        return;
    // An address already listed is selected instead of added twice, and its check mark stays as it
    // was.
    const int existing = IndexOf(answer);
    if (existing >= 0) {
        Select(existing);
        return;
    }
    Append(answer, true);
    Select(static_cast<int>(Items.size()) - 1);
}

void TAddressListEditor::Edit(TAddressQuestions& questions) {
    if (!HasSelection())
        return;
    const std::string answer = TrimControls(
        questions.AskAddress(Items[static_cast<std::size_t>(Selection)].Text).value_or(""));
    if (!answer.empty())
        Items[static_cast<std::size_t>(Selection)].Text = answer;
}

void TAddressListEditor::Delete(TAddressQuestions& questions) {
    if (!HasSelection() || !questions.Confirm(DeleteSelectedRecordKey))
        return;
    Items.erase(Items.begin() + Selection);
    // Runs after the erase, against the shortened list: removing index 2 selects 1, removing index
    // 0 selects the new first entry, and removing the last remaining entry leaves -1.
    Select(Selection > 0 ? Selection - 1 : 0);
}

void TAddressListEditor::Clear(TAddressQuestions& questions) {
    if (Items.empty() || !questions.Confirm(ClearAddressesListKey))
        return;
    Items.clear();
    Selection = -1;
}

} // namespace quillery
