// The process-wide message registry and its start-up, and the lookup every other part of the
// administrator's program fetches its texts through.
#pragma once

#include "localization/StrHolder.h"

#include <string>
#include <string_view>

namespace quillery {

// The one store; it lives until the program ends.
TStrHolder& StrHolder();

// Runs once at start-up, before any window is translated: registers the message table and
// hands the store's lookup to the parts below the registry.
void InitLocalization();

// The current text of a message of the process-wide store; empty for an unknown key.
std::string MessageText(std::string_view key);

} // namespace quillery
