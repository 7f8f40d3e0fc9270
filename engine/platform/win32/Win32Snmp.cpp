// The MIB-II extension agent "inetmib1.dll" with the SNMP utility library "snmpapi.dll", both
// bound at run time. A request's list is built in the utility library's memory, because the
// agent frees and replaces the names and values it answers; the answered list is copied out
// and freed with the same library.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"
#include "engine/platform/win32/Win32Library.h"

#include <snmp.h>

#include <cstring>

namespace quillery {

namespace {

const char* const Agent = "inetmib1.dll";
const char* const Utility = "snmpapi.dll";

using TInit = BOOL(WINAPI*)(DWORD, HANDLE*, AsnObjectIdentifier*);
using TQuery = BOOL(WINAPI*)(BYTE, SnmpVarBindList*, AsnInteger32*, AsnInteger32*);
using TMemAlloc = LPVOID(WINAPI*)(UINT);
using TVarBindListFree = VOID(WINAPI*)(SnmpVarBindList*);

struct TUtility {
    TMemAlloc Alloc = nullptr;
    TVarBindListFree FreeList = nullptr;
};

const TUtility& UtilityFunctions() {
    static const TUtility functions{
        BindFunction<TMemAlloc>(FindLibrary(Utility), "SnmpUtilMemAlloc"),
        BindFunction<TVarBindListFree>(FindLibrary(Utility), "SnmpUtilVarBindListFree"),
    };
    return functions;
}

// The request list in the utility library's memory, each value empty; false when memory runs
// out (what was allocated is then freed).
bool BuildList(const TUtility& utility, const std::vector<TSnmpVarBind>& bindings,
               SnmpVarBindList& list) {
    list = {};
    if (bindings.empty())
        return true;
    const auto count = static_cast<UINT>(bindings.size());
    list.list = static_cast<SnmpVarBind*>(utility.Alloc(count * sizeof(SnmpVarBind)));
    if (list.list == nullptr)
        return false;
    std::memset(list.list, 0, count * sizeof(SnmpVarBind));
    list.len = count;
    for (UINT i = 0; i < count; ++i) {
        const std::vector<std::uint32_t>& name = bindings[i].Name;
        SnmpVarBind& binding = list.list[i];
        binding.value.asnType = ASN_NULL;
        if (name.empty())
            continue;
        const auto size = static_cast<UINT>(name.size() * sizeof(UINT));
        binding.name.ids = static_cast<UINT*>(utility.Alloc(size));
        if (binding.name.ids == nullptr) {
            utility.FreeList(&list);
            list = {};
            return false;
        }
        for (std::size_t j = 0; j < name.size(); ++j)
            binding.name.ids[j] = name[j];
        binding.name.idLength = static_cast<UINT>(name.size());
    }
    return true;
}

std::string OctetsOf(const AsnOctetString& octets) {
    if (octets.stream == nullptr)
        return "";
    return std::string(reinterpret_cast<const char*>(octets.stream), octets.length);
}

std::vector<std::uint32_t> ComponentsOf(const AsnObjectIdentifier& oid) {
    if (oid.ids == nullptr)
        return {};
    return std::vector<std::uint32_t>(oid.ids, oid.ids + oid.idLength);
}

// An object identifier value is held as its dotted text.
std::string DottedText(const AsnObjectIdentifier& oid) {
    std::string text;
    for (const std::uint32_t component : ComponentsOf(oid)) {
        if (!text.empty())
            text += '.';
        text += std::to_string(component);
    }
    return text;
}

TSnmpValue ValueOf(const AsnAny& any) {
    TSnmpValue value;
    switch (any.asnType) {
    case ASN_INTEGER:
        value.Kind = TSnmpValue::KindInteger;
        value.Integer = any.asnValue.number;
        break;
    case ASN_COUNTER32:
    case ASN_GAUGE32:
    case ASN_TIMETICKS:
    case ASN_UINTEGER32:
        value.Kind = TSnmpValue::KindInteger;
        value.Integer = any.asnValue.unsigned32;
        break;
    case ASN_COUNTER64:
        value.Kind = TSnmpValue::KindInteger;
        value.Integer = static_cast<std::int64_t>(any.asnValue.counter64.QuadPart);
        break;
    case ASN_OCTETSTRING:
    case ASN_BITS:
    case ASN_IPADDRESS:
    case ASN_OPAQUE:
    case ASN_SEQUENCE:
        value.Kind = TSnmpValue::KindOctets;
        value.Octets = OctetsOf(any.asnValue.string);
        break;
    case ASN_OBJECTIDENTIFIER:
        value.Kind = TSnmpValue::KindObjectId;
        value.Octets = DottedText(any.asnValue.object);
        break;
    default:
        break;
    }
    return value;
}

} // namespace

bool TWin32Machine::SnmpExtensionInit(std::uint32_t tickCount) {
    static const TInit init = BindFunction<TInit>(FindLibrary(Agent), "SnmpExtensionInit");
    if (init == nullptr)
        return false;
    HANDLE trapEvent = nullptr;
    AsnObjectIdentifier firstRegion{};
    return init(tickCount, &trapEvent, &firstRegion) != FALSE;
}

// A request the agent refuses, or answers with an error status (the end of its view among
// them), fails and leaves the list as it was.
bool TWin32Machine::SnmpGetNext(std::vector<TSnmpVarBind>& list) {
    static const TQuery query = BindFunction<TQuery>(FindLibrary(Agent), "SnmpExtensionQuery");
    const TUtility& utility = UtilityFunctions();
    if (query == nullptr || utility.Alloc == nullptr || utility.FreeList == nullptr)
        return false;
    SnmpVarBindList request{};
    if (!BuildList(utility, list, request))
        return false;
    AsnInteger32 errorStatus = SNMP_ERRORSTATUS_NOERROR;
    AsnInteger32 errorIndex = 0;
    const bool answered = query(SNMP_PDU_GETNEXT, &request, &errorStatus, &errorIndex) != FALSE &&
                          errorStatus == SNMP_ERRORSTATUS_NOERROR && request.len == list.size();
    if (answered) {
        for (UINT i = 0; i < request.len; ++i) {
            list[i].Name = ComponentsOf(request.list[i].name);
            list[i].Value = ValueOf(request.list[i].value);
        }
    }
    utility.FreeList(&request);
    return answered;
}

} // namespace quillery
