/*
 * Asks the message lookup again at each call, keeping no copy.
 */
#include "database/properties/ICPMessages.h"

#include "util/MessageLookup.h"

namespace quillery {

std::string NameMessage() {
    return MessageOr("Name", "Name");
}

} // namespace quillery
