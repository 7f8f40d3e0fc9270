/*
 * Holds the one program-wide pointer to the installed definitions, null until set; the installer
 * keeps the object alive.
 */
#include "database/properties/ICPDefinitions.h"

namespace quillery {

namespace {
const TICPDefinitions* InstalledDefinitions = nullptr;
}

void SetICPDefinitions(const TICPDefinitions* definitions) {
    InstalledDefinitions = definitions;
}

const TICPDefinitions* ICPDefinitions() {
    return InstalledDefinitions;
}

} // namespace quillery
