// The logic of the recipients dialog: the recipients of change notifications checked, the
// other addresses known in this run offered unchecked, and the text that confirming gives.
#pragma once

#include "database/departments/AddressListEditor.h"

#include <string>
#include <string_view>

namespace quillery {

class TRecipientsDialog {
public:
    // The entries of SplitList(recipients) checked, then the known recipients not yet listed
    // (ignoring case) unchecked; nothing selected.
    explicit TRecipientsDialog(std::string_view recipients);

    TAddressListEditor List;

    // On confirmation: the known recipients become every entry of the list, checked or not,
    // and the result is the checked entries in order joined with "; ".
    std::string Apply() const;
};

} // namespace quillery
