/*
 * Works on a copy of the addresses, so the original list changes only when Apply is called.
 */
#include "database/departments/AddressesDialog.h"

namespace quillery {

TAddressesDialog::TAddressesDialog(const TAddresses& addresses) {
    for (std::size_t i = 0; i < addresses.Count(); ++i)
        List.Append(addresses.Get(i).Address, true);
    // With no addresses this selects nothing.
    List.Select(0);
}

std::string TAddressesDialog::CopyText() const {
    return List.HasSelection() ? List.Entries()[static_cast<std::size_t>(List.Selected())].Text
                               : std::string();
}

void TAddressesDialog::Apply(TAddresses& addresses) const {
    // Replaces the whole list; check marks play no part here.
    addresses.Clear();
    for (const TAddressEntry& entry : List.Entries())
        addresses.AddAddress(entry.Text);
}

} // namespace quillery
