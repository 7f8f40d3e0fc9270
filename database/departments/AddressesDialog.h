// The logic of the addresses dialog (the servers that receive the agent's reports): the list
// it shows, which commands are enabled, and what confirming writes back.
#pragma once

#include "database/departments/AddressListEditor.h"
#include "database/departments/Addresses.h"

#include <string>

namespace quillery {

class TAddressesDialog {
public:
    // The addresses in order, the first selected.
    explicit TAddressesDialog(const TAddresses& addresses);

    TAddressListEditor List;

    // "&Delete", "&Edit" and "&Copy" need a selection.
    bool CanChangeSelected() const { return List.HasSelection(); }
    // "&Clear" and the list itself need entries.
    bool CanClear() const { return !List.Empty(); }
    // What "&Copy" puts on the clipboard: the selected entry, or nothing.
    std::string CopyText() const;
    // On confirmation: the addresses become the list's entries in order.
    void Apply(TAddresses& addresses) const;
};

} // namespace quillery
