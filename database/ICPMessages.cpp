/*
 * Fetches the caption "Name" by its message key, passing the English word as fallback.
 */
#include "database/ICPMessages.h"

#include "database/MessageLookup.h"

namespace quillery {

std::string NameMessage() {
    return MessageOr("Name", "Name");
}

} // namespace quillery
