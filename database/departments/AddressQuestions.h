// What the address dialogs ask the user: the administrator's program answers with an input box
// and yes/no boxes titled "Quillery", tests with prepared answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillery {

// Message keys of the prompt and of the two questions.
inline constexpr std::string_view AddressPromptKey = "Address";
inline constexpr std::string_view DeleteSelectedRecordKey = "DeleteSelectedRecord";
inline constexpr std::string_view ClearAddressesListKey = "ClearAddressesList";

class TAddressQuestions {
public:
    virtual ~TAddressQuestions() = default;
    // The address prompt filled with the initial text; none when cancelled.
    virtual std::optional<std::string> AskAddress(const std::string& initial) = 0;
    // A yes/no question with the message of the key; true for yes.
    virtual bool Confirm(std::string_view messageKey) = 0;
};

} // namespace quillery
