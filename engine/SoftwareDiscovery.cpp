/*
 * Leaves the software list as it was passed in, whichever sources are chosen.
 */
#include "engine/SoftwareDiscovery.h"

namespace quillery {

void DiscoverSoftware(Machine&, std::vector<TSoftware>&, bool, bool, bool) {}

} // namespace quillery
