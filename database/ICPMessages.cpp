#include "database/ICPMessages.h"

namespace quillery {

namespace {
TMessageLookup InstalledLookup = nullptr;
}

void SetICPMessageLookup(TMessageLookup lookup) {
    InstalledLookup = lookup;
}

std::string NameMessage() {
    std::string text = InstalledLookup ? InstalledLookup("Name") : std::string();
    return text.empty() ? std::string("Name") : text;
}

} // namespace quillery
