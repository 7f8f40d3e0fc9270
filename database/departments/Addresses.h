// Address lists of the options: the servers that receive the agent's reports and the e-mail
// recipients of change notifications; and the one rule for ";"-separated list texts.
#pragma once

#include "util/NameList.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// Blanks are dropped wherever they stand, the rest is cut at every ";", and empty entries and
// entries equal (ignoring case) to one already taken are skipped.
TNameList SplitList(std::string_view text);

struct TAddress {
    std::string Address;
};

class TAddresses {
public:
    std::size_t Count() const { return Items.size(); }
    TAddress& Get(std::size_t index) { return *Items.at(index); }
    const TAddress& Get(std::size_t index) const { return *Items.at(index); }
    TAddress& Add(std::unique_ptr<TAddress> address);
    TAddress& AddAddress(std::string_view text);
    void Clear() { Items.clear(); }

    // The addresses in order, joined with "; ".
    std::string GetAddressesAsStr() const;
    // Clears the list and appends the entries of SplitList(text) in order.
    void SetAddressesFromStr(std::string_view text);

private:
    std::vector<std::unique_ptr<TAddress>> Items;
};

// Recipients the recipients dialog offers besides the checked ones: empty at start, kept for
// the program's run only.
TNameList& KnownRecipients();

} // namespace quillery
