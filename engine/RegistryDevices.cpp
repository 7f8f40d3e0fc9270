/*
 * Leaves the inventory and the class table unchanged, whichever flag is passed.
 */
#include "engine/RegistryDevices.h"

namespace quillery {

void EnumerateRegistryDevices(Machine&, TInventory&, TDeviceClassTable&, bool) {}

} // namespace quillery
