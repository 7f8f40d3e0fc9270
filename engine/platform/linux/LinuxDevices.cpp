// This host's device tree as the registry's class keys and device instances.
#include "engine/platform/linux/LinuxRegistryView.h"

namespace quillery {

void AddDeviceKeys(TRegistryTree&) {}

} // namespace quillery
