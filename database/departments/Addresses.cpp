/*
 * Converts between address lists and their ";"-separated text, and keeps the recipients known
 * during the run.
 */
#include "database/departments/Addresses.h"

#include "util/StringUtils.h"

namespace quillery {

TNameList SplitList(std::string_view text) {
    // "s1; s2 ;s1" loses its blanks, is cut into s1, s2 and s1, and yields s1 and s2; the first
    // occurrence fixes the order.
    TNameList entries;
    for (const std::string& entry : SplitText(RemoveBlanks(text), ';'))
        if (entries.IndexOf(entry) < 0)
            entries.Add(entry);
    return entries;
}

TAddress& TAddresses::Add(std::unique_ptr<TAddress> address) {
    Items.push_back(std::move(address));
    return *Items.back();
}

TAddress& TAddresses::AddAddress(std::string_view text) {
    return Add(std::make_unique<TAddress>(TAddress{std::string(text)}));
}

std::string TAddresses::GetAddressesAsStr() const {
    std::string text;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        // The blank in the separator is harmless on reading back, since SplitList removes blanks.
        if (i > 0)
            text += "; ";
        text += Items[i]->Address;
    }
    return text;
}

void TAddresses::SetAddressesFromStr(std::string_view text) {
    Clear();
    for (const std::string& entry : SplitList(text))
        AddAddress(entry);
}

TNameList& KnownRecipients() {
    // Callers get a reference to this one list, so their changes are shared.
    static TNameList recipients;
    return recipients;
}

} // namespace quillery
