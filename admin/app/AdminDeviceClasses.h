// The device class table as the administrator's program holds it: every class with its caption
// from the message registry, its image and its aliases.
#pragma once

#include "engine/DeviceClasses.h"

namespace quillery {

// Empties the table and registers the 29 classes in their fixed order. With updateOnly the
// entries stay and only their captions are fetched anew (after a language change).
void RegisterAdminDeviceClasses(TDeviceClassTable& table, bool updateOnly = false);

} // namespace quillery
