/*
 * Returns an empty text for both kinds of address, whatever the machine.
 */
#include "engine/NetworkIdentity.h"

namespace quillery {

std::string GetIPAddresses(Machine&) {
    return "";
}
std::string GetMACAddresses(Machine&) {
    return "";
}

} // namespace quillery
