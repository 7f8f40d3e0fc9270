/*
 * Decides whether two typed host names mean the same computer. Init stores the local name and
 * address, Canonical folds the local spellings into one loopback text, and Compare checks the
 * folded texts. Init has to run before the computer's own name or address can be recognised.
 */
#include "admin/core/HostNames.h"

#include "engine/platform/io/Socket.h"
#include "util/StringUtils.h"

namespace quillery {

namespace {

constexpr std::string_view Loopback = "127.0.0.1";

} // namespace

void THostNames::Init(Machine& machine) {
    HostName.clear();
    IPAddress.clear();
    machine.StartSocketLayer(1, 1);
    const TNamedResult local = machine.LocalHostName();
    // Both texts are already cleared, so a failed lookup leaves no names from an earlier Init.
    if (!local.Ok)
        return;
    HostName = local.Name;
    const TResolveResult resolved = machine.Resolver()->Resolve(HostName);
    if (resolved.Error == 0 && !resolved.Addresses.empty())
        IPAddress = DottedAddress(resolved.Addresses.front());
}

void THostNames::Done() {
    HostName.clear();
    IPAddress.clear();
}

std::string THostNames::Get(std::string_view name) {
    const std::uint32_t address = ParseDottedAddress(name);
    return address != NoAddress ? DottedAddress(address) : std::string(name);
}

std::string THostNames::Canonical(std::string_view name) const {
    std::string text = Get(name);
    if (text == IPAddress || SameText(text, "localhost") ||
        (!HostName.empty() && SameText(text, HostName)))
        return std::string(Loopback);
    return text;
}

bool THostNames::Compare(std::string_view a, std::string_view b) const {
    // This also keeps an empty name from matching an IPAddress left empty by Init.
    if (a.empty() || b.empty())
        return false;
    return SameText(Canonical(a), Canonical(b));
}

THostNames& HostNames() {
    static THostNames names;
    return names;
}

} // namespace quillery
