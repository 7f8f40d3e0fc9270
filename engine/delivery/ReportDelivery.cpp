#include "engine/delivery/ReportDelivery.h"

#include "engine/delivery/IPUtils.h"
#include "engine/files/MyFile.h"

namespace quillery {

void SaveReport(const TInventory& inventory, const std::string& folder, TConsole& console) {
    std::string path = folder;
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    path += inventory.HostName + ".ini";
    switch (SaveFileSafely(path, inventory.RenderReport())) {
    case TSaveResult::Saved:
        break;
    case TSaveResult::CannotCreate:
        console.Indented("Unable to create file \"" + path + "\"");
        break;
    case TSaveResult::CannotWrite:
        console.Indented("Unable to save to the file \"" + path + "\"");
        break;
    }
}

void SendReport(const TInventory& inventory, const std::string& address, std::int32_t timeOut,
                const std::shared_ptr<HostResolver>& resolver, TConsole& console) {
    std::string text = inventory.RenderReport();
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos)
        text.resize(zero);
    if (text.empty())
        return;

    TSocketAddress target;
    if (!ParseAddress(address, DefaultReportPort, timeOut, resolver, target)) {
        console.Indented("Incorrect address: " + address);
        return;
    }
    const TSocketHandle socket = CreateTcpSocket();
    if (socket == InvalidSocket) {
        console.Indented("Unable to create TCP/IP socket");
        return;
    }
    if (!ConnectWithTimeOut(socket, target, timeOut)) {
        CloseSocket(socket);
        console.Indented("Unable to connect to " + address);
        console.Indented("Please, make sure, that Quillbox starter on " + address + ",");
        console.Indented("and the following box is checked on it:");
        console.Indented("\"Inventory Options | Collection | Server | Receive information...\"");
        return;
    }
    if (SendSocket(socket, text.data(), text.size()) != static_cast<long>(text.size()))
        console.Indented("Unable to send data to " + address);
    CloseSocket(socket);
}

} // namespace quillery
