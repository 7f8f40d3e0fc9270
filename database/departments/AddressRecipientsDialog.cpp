/*
 * Merges the current recipients with those known from earlier in the run, and on confirmation
 * writes both back.
 */
#include "database/departments/AddressRecipientsDialog.h"

#include "database/departments/Addresses.h"

namespace quillery {

TRecipientsDialog::TRecipientsDialog(std::string_view recipients) {
    for (const std::string& entry : SplitList(recipients))
        List.Append(entry, true);
    for (const std::string& known : KnownRecipients())
        if (List.IndexOf(known) < 0)
            List.Append(known, false);
}

std::string TRecipientsDialog::Apply() const {
    std::string checked;
    bool first = true;
    TNameList& known = KnownRecipients();
    // Rebuilt from the dialog's list, so an address deleted there is not offered again.
    known.Clear();
    for (const TAddressEntry& entry : List.Entries()) {
        known.Add(entry.Text);
        if (!entry.Checked)
            continue;
        // Unchecked entries are skipped, so a flag places the separators: checked a, unchecked b,
        // checked c give "a; c".
        if (!first)
            checked += "; ";
        checked += entry.Text;
        first = false;
    }
    return checked;
}

} // namespace quillery
