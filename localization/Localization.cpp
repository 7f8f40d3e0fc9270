/*
 * Keeps one message store, created on the first call of StrHolder, which InitLocalization must
 * fill before MessageText can find anything.
 */
#include "localization/Localization.h"

#include "localization/MessageTable.h"
#include "util/MessageLookup.h"

namespace quillery {

TStrHolder& StrHolder() {
    static TStrHolder holder;
    return holder;
}

void InitLocalization() {
    RegisterMessages(StrHolder());
    SetMessageLookup(&MessageText);
}

std::string MessageText(std::string_view key) {
    return StrHolder().GetItem(key);
}

} // namespace quillery
