// Runs the Windows machine's processor, NetBIOS, SNMP, printer, display and sound answers
// against the system itself (Windows, or Wine in the Wine suite) and checks what must hold on any
// computer. Prints one line per failed check and ends with status 1 when one failed.
#include "engine/platform/win32/Win32Machine.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace quillery;

namespace {

// Command codes of the Windows NetBIOS interface. An adapter has to be reset before its status is
// asked for.
constexpr std::uint8_t NetbiosReset = 0x32;
constexpr std::uint8_t NetbiosAdapterStatus = 0x33;
constexpr std::uint8_t NetbiosEnumerate = 0x37;

// The values Windows itself uses for these priority classes and this thread level, compared with
// what the machine reports.
constexpr std::int32_t HighPriorityClass = 0x80;
constexpr std::int32_t RealtimePriorityClass = 0x100;
constexpr std::int32_t TimeCriticalThread = 15;

// Object identifiers from the standard interfaces group. IfType and IfPhysAddress name whole table
// columns; the answer for one interface carries the interface's index as a further number at the
// end.
const std::vector<std::uint32_t> IfNumber = {1, 3, 6, 1, 2, 1, 2, 1};
const std::vector<std::uint32_t> IfType = {1, 3, 6, 1, 2, 1, 2, 2, 1, 3};
const std::vector<std::uint32_t> IfPhysAddress = {1, 3, 6, 1, 2, 1, 2, 2, 1, 6};

// Raised by Expect and turned into the exit status by main.
int Failures = 0;

// A failed check is counted and the run goes on, so a caller must still guard a missing value
// before using it.
void Expect(bool holds, const std::string& what) {
    if (holds)
        return;
    std::printf("FAILED: %s\n", what.c_str());
    ++Failures;
}

void CheckProcessor(Machine& machine) {
    const std::optional<TCpuidRegisters> vendor = machine.Cpuid(0);
    Expect(vendor.has_value(), "CPUID answers leaf 0");
    if (vendor) {
        std::string text;
        // Leaf 0 spreads the vendor string over EBX, EDX and ECX in that order, lowest byte first:
        // a word 0x64636261 would append abcd. Any other register order would scramble the text.
        for (const std::uint32_t word : {vendor->EBX, vendor->EDX, vendor->ECX})
            for (int shift = 0; shift < 32; shift += 8)
                text.push_back(static_cast<char>((word >> shift) & 0xFFu));
        Expect(std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c < 127; }),
               "the vendor string is 12 printable characters: " + text);
    }
    Expect(machine.ProcessorCount() >= 1, "at least one processor");
    Expect(machine.ProcessorType() != 0, "a processor type number");
    // The pause gives the counter time to move, since the comparison below is strict.
    const std::uint64_t before = machine.TimeStampCounter();
    machine.Sleep(20);
    Expect(machine.TimeStampCounter() > before, "the time-stamp counter advances");
}

// Raising works as far as the system allows (without the privilege the real-time class becomes
// the high class), and restoring gives back exactly what was there.
void CheckPriorities(Machine& machine) {
    // Read before anything is raised, because the process goes on to run the remaining checks and
    // must return to these values.
    const TPriorities saved = machine.GetPriorities();
    const TPriorities highest = machine.HighestPriorities();
    Expect(highest.Class == RealtimePriorityClass && highest.Thread == TimeCriticalThread,
           "the highest priorities are the real-time class and the time-critical level");
    // Judged by reading the priorities back, as the system may grant less than was asked.
    machine.SetPriorities(highest);
    const TPriorities raised = machine.GetPriorities();
    Expect(raised.Class == RealtimePriorityClass || raised.Class == HighPriorityClass,
           "the class is raised, got " + std::to_string(raised.Class));
    Expect(raised.Thread == TimeCriticalThread,
           "the thread is raised, got " + std::to_string(raised.Thread));
    machine.SetPriorities(saved);
    const TPriorities restored = machine.GetPriorities();
    Expect(restored.Class == saved.Class && restored.Thread == saved.Thread,
           "the priorities are restored");
}

// Builds a request with a zeroed buffer of the given size. An adapter status also needs a name of
// 16 bytes: an asterisk, 14 spaces and a zero byte, 1 + 14 + 1, which asks about the local
// adapter.
TNetbiosRequest Request(std::uint8_t command, std::uint8_t lana, std::size_t bufferSize) {
    TNetbiosRequest request;
    request.Command = command;
    request.LanaNumber = lana;
    request.Buffer.assign(bufferSize, '\0');
    if (command == NetbiosAdapterStatus)
        request.CallName = "*" + std::string(14, ' ') + std::string(1, '\0');
    return request;
}

// An adapter number the enumeration does not list is refused with a code, never answered as a
// good return.
void CheckNetbios(Machine& machine) {
    TNetbiosRequest enumerate = Request(NetbiosEnumerate, 0, 256);
    // A system without NetBIOS has nothing to check here, which is no failure.
    if (!machine.Netbios(enumerate) || enumerate.CompletionCode != 0)
        return;
    // The first byte holds the count and the adapter numbers follow it. The cast keeps counts
    // above 127 from turning negative. Even a count of 255 ends at index 255, the last of the 256
    // bytes.
    const std::size_t count = static_cast<unsigned char>(enumerate.Buffer[0]);
    Expect(count < 255, "the adapter list fits its buffer");
    std::vector<std::uint8_t> listed;
    for (std::size_t i = 1; i <= count; ++i)
        listed.push_back(static_cast<std::uint8_t>(enumerate.Buffer[i]));
    // Searches downwards for a number that is not in use: with 254 and 253 listed it stops at 252.
    // The list holds at most 255 entries against 256 possible values, so a free one exists.
    std::uint8_t unlisted = 254;
    while (std::find(listed.begin(), listed.end(), unlisted) != listed.end())
        --unlisted;
    for (const std::uint8_t command : {NetbiosReset, NetbiosAdapterStatus}) {
        TNetbiosRequest request = Request(command, unlisted, 64);
        Expect(machine.Netbios(request) && request.CompletionCode != 0,
               "an unlisted adapter number is refused (command " + std::to_string(command) + ")");
    }
    for (const std::uint8_t lana : listed) {
        // The reset comes first because the status call depends on it. An adapter that refuses
        // either call is passed over; the size is checked after a good answer.
        TNetbiosRequest reset = Request(NetbiosReset, lana, 0);
        TNetbiosRequest status = Request(NetbiosAdapterStatus, lana, 4650);
        if (machine.Netbios(reset) && reset.CompletionCode == 0 && machine.Netbios(status) &&
            status.CompletionCode == 0)
            Expect(status.Buffer.size() == 4650, "the status buffer keeps its size");
    }
}

// Every answer of a get-next request names an object after the one asked for.
void CheckSnmp(Machine& machine) {
    // Without an agent a get-next request must fail as well, and the rest of the check has nothing
    // to ask.
    if (!machine.SnmpExtensionInit(machine.TickCount())) {
        std::vector<TSnmpVarBind> list(1);
        list[0].Name = IfNumber;
        Expect(!machine.SnmpGetNext(list), "no answers without the agent");
        return;
    }
    std::vector<TSnmpVarBind> list(1);
    list[0].Name = IfNumber;
    Expect(machine.SnmpGetNext(list), "the agent answers the interface count");
    // Vectors compare number by number, and a longer name with the same beginning is the greater
    // one, so 1.3.6.1.2.1.2.1.0 follows 1.3.6.1.2.1.2.1.
    Expect(list.size() == 1 && list[0].Name > IfNumber, "the answer follows ifNumber");

    list.assign(2, TSnmpVarBind{});
    list[0].Name = IfType;
    list[1].Name = IfPhysAddress;
    // The answers overwrite the names in the list, so passing it back asks for the next row. The
    // limit of 64 ends the walk even if the agent keeps answering.
    for (int row = 0; row < 64 && machine.SnmpGetNext(list); ++row) {
        Expect(list.size() == 2, "two bindings answered");
        // The length is tested before std::equal, which reads as many numbers from the answer as
        // IfType has. A name outside the column means the table is finished.
        if (list.size() != 2 || list[0].Name.size() < IfType.size() ||
            !std::equal(IfType.begin(), IfType.end(), list[0].Name.begin()))
            break;
        Expect(list[0].Value.Kind == TSnmpValue::KindInteger, "an interface type is a number");
    }

    // A binding with an empty name. The call has to return, and its result is left unjudged.
    std::vector<TSnmpVarBind> nameless(1);
    machine.SnmpGetNext(nameless);
}

void CheckPrinters(Machine& machine) {
    if (const std::optional<std::vector<TPrinterInfo>> printers = machine.EnumPrinters())
        for (const TPrinterInfo& printer : *printers)
            Expect(!printer.DriverName.empty(), "a printer names its driver");
}

void CheckDisplay(Machine& machine) {
    TDisplayDevice device;
    std::uint32_t adapters = 0;
    // The first refused index ends the enumeration, so adapters then holds the count. The bound of
    // 64 stops one that would not end.
    while (adapters < 64 && machine.EnumDisplayDevices("", adapters, device))
        ++adapters;
    Expect(adapters < 64, "the adapter enumeration ends");
    Expect(!machine.EnumDisplayDevices("\\\\.\\NoSuchDisplay", 0, device),
           "an unknown adapter has no monitors");
    if (adapters > 0) {
        // The calls above ended with refused ones, so the first adapter is asked for again before
        // its name is read.
        machine.EnumDisplayDevices("", 0, device);
        Expect(!device.DeviceName.empty(), "the first adapter has a device name");
    }
    const std::optional<TDisplayMode> caps = machine.DisplayDeviceCaps();
    const std::optional<TDisplayMode> settings = machine.EnumDisplaySettings();
    if (caps && settings)
        Expect(caps->Width == settings->Width && caps->Height == settings->Height,
               "both ways give the same current resolution");
}

void CheckSound(Machine& machine) {
    const std::uint32_t count = machine.WaveOutCount();
    // Devices are numbered from 0 to count - 1, which makes count itself the first invalid number.
    Expect(!machine.WaveOutProductName(count).has_value(), "no device past the last one");
    for (std::uint32_t device = 0; device < count; ++device)
        if (const std::optional<std::string> name = machine.WaveOutProductName(device))
            Expect(name->size() < 32, "a product name fits its field");
}

} // namespace

int main() {
    TWin32Machine machine;
    // Run in this order on one machine object. The priority check puts back what it changed before
    // the next one starts.
    const std::vector<std::function<void(Machine&)>> checks = {
        CheckProcessor, CheckPriorities, CheckNetbios, CheckSnmp,
        CheckPrinters,  CheckDisplay,    CheckSound,
    };
    for (const auto& check : checks)
        check(machine);
    Expect(!machine.ReadBiosMemory(0xFE061, 2).has_value(), "no BIOS memory on the NT family");
    std::printf("%s\n", Failures == 0 ? "hardware checks passed" : "hardware checks failed");
    return Failures == 0 ? 0 : 1;
}
