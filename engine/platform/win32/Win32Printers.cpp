// The printer enumeration: local printers and printer connections at the detail level that
// names server, port and driver.
#include "engine/platform/win32/Win32Machine.h"

#include "engine/platform/win32/Win32Api.h"

#include <winspool.h>
// The printer header brings back the name macro that would rename the method below.
#undef EnumPrinters

namespace quillery {

namespace {

constexpr DWORD InformationLevel = 2;
// The list may grow between the sizing call and the reading call; a few rounds settle it.
constexpr int SizingRounds = 4;

std::string TextOf(const char* text) {
    return text != nullptr ? text : "";
}

} // namespace

// A 64-bit program runs on the NT family only, which lists connections beside local printers.
std::optional<std::vector<TPrinterInfo>> TWin32Machine::EnumPrinters() {
    const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
    std::vector<BYTE> buffer;
    DWORD needed = 0;
    DWORD count = 0;
    bool listed = false;
    for (int round = 0; round < SizingRounds && !listed; ++round) {
        buffer.resize(needed);
        listed = ::EnumPrintersA(flags, nullptr, InformationLevel,
                                 buffer.empty() ? nullptr : buffer.data(),
                                 static_cast<DWORD>(buffer.size()), &needed, &count) != FALSE;
        if (!listed && (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size()))
            return std::nullopt;
    }
    if (!listed)
        return std::nullopt;
    std::vector<TPrinterInfo> printers;
    const auto* entries = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        TPrinterInfo printer;
        printer.ServerName = TextOf(entries[i].pServerName);
        printer.PortName = TextOf(entries[i].pPortName);
        printer.DriverName = TextOf(entries[i].pDriverName);
        printer.Attributes = entries[i].Attributes;
        printers.push_back(std::move(printer));
    }
    return printers;
}

} // namespace quillery
