/*
 * Answers an SNMP get-next request from a set of interface rows. Each call lays the group out as
 * one flat list of names and values in ascending name order, then searches it once per requested
 * binding. No state is kept between calls.
 */
#include "engine/platform/InterfaceTable.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace quillery {

namespace {

using TOid = std::vector<std::uint32_t>;

const TOid IfNumber = {1, 3, 6, 1, 2, 1, 2, 1};
const TOid IfEntry = {1, 3, 6, 1, 2, 1, 2, 2, 1};
constexpr std::uint32_t IfIndexColumn = 1;
constexpr std::uint32_t IfTypeColumn = 3;
constexpr std::uint32_t IfPhysAddressColumn = 6;

TSnmpValue Integer(std::int64_t value) {
    TSnmpValue result;
    result.Kind = TSnmpValue::KindInteger;
    result.Integer = value;
    return result;
}

TSnmpValue Octets(const std::string& value) {
    TSnmpValue result;
    result.Kind = TSnmpValue::KindOctets;
    result.Octets = value;
    return result;
}

TOid Append(TOid oid, std::initializer_list<std::uint32_t> components) {
    oid.insert(oid.end(), components);
    return oid;
}

// Every object of the group, in object-identifier order.
std::vector<TSnmpVarBind> View(std::vector<TInterfaceRow> rows) {
    // Sorts the by-value copy, so the caller's rows keep their order. The index is the last name
    // component, so this makes names ascend within each column.
    std::sort(rows.begin(), rows.end(),
              [](const TInterfaceRow& a, const TInterfaceRow& b) { return a.Index < b.Index; });
    std::vector<TSnmpVarBind> view;
    view.push_back({Append(IfNumber, {0}), Integer(static_cast<std::int64_t>(rows.size()))});
    for (const TInterfaceRow& row : rows)
        view.push_back({Append(IfEntry, {IfIndexColumn, row.Index}), Integer(row.Index)});
    for (const TInterfaceRow& row : rows)
        view.push_back({Append(IfEntry, {IfTypeColumn, row.Index}), Integer(row.Type)});
    for (const TInterfaceRow& row : rows)
        view.push_back(
            {Append(IfEntry, {IfPhysAddressColumn, row.Index}), Octets(row.PhysAddress)});
    return view;
}

} // namespace

bool InterfacesGetNext(const std::vector<TInterfaceRow>& rows, std::vector<TSnmpVarBind>& list) {
    const std::vector<TSnmpVarBind> view = View(rows);
    std::vector<TSnmpVarBind> answer;
    for (const TSnmpVarBind& binding : list) {
        const auto next =
            std::find_if(view.begin(), view.end(), [&binding](const TSnmpVarBind& object) {
                // Vectors compare component by component and a prefix sorts first: asking for
                // 1.3.6.1.2.1.2.2.1.3 yields the type of the lowest index, and the last index's
                // type leads on to the first physical address.
                return object.Name > binding.Name;
            });
        // Answers gather in a separate list, so leaving here has changed nothing for the caller.
        if (next == view.end())
            return false;
        answer.push_back(*next);
    }
    list = std::move(answer);
    return true;
}

} // namespace quillery
